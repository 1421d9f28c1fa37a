/*
 * Fills reusable song cards and handles what the player does with them: previewing, unlocking,
 * marking as favourite and starting a song. A card collects its template's children once in
 * Initialize; each new row then passes through SetSongData, which refreshes every visible part
 * from the shared SongData. Unlocking by diamonds or by an advert marks the song, reports it and
 * starts it at once. The functions at the end register card makers, row accessors and component
 * fields, which is how list code reaches songs through the general row type.
 */
#include "screens/SongCards.h"

#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/Utils.h"
#include "resources/SoundManager.h"
#include "resources/SpriteManager.h"
#include "run/GameManager.h"
#include "screens/HintBoxWnd.h"
#include "screens/ScreenBinding.h"
#include "screens/SearchWnd.h"
#include "screens/SettlementWnd.h"
#include "screens/SongListWnd.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/EventTriggerListener.h"

namespace game {

namespace {

// Uses Find rather than GetOrCreate, so merely asking for the current song creates no manager.
// Null means no manager or no song.
SongData* CurrentSong() {
    GameManager* flow = GameManager::Find();
    return flow ? flow->GetCurrentSongData() : nullptr;
}

// An unbound part is skipped, which lets callers switch optional template children without testing
// each one.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }

void ReportUnlock(const SongData& song, const char* how) {
    ReportParams params{{"song_id", song.SongId}, {"song_name", song.Name}, {"unlock_type", std::string(how)}};
    AnalyticHelper::FireEvent("unlock_song", params, {FireEventType::ShuShu});
}

void StartSong(const SongData& song) {
    GameManager::GetOrCreate()->InitCurrentSongData(song);
}

// The purchase itself; runs again as the diamond offer's retry.
void BuyWithDiamonds(const std::shared_ptr<SongData>& song) {
    // Takes the price without a test of its own; the click asks IsCanBuy first and the retry
    // compares the balance. The cast comes before the minus sign, so a price of 200 is added as a
    // signed -200.
    SongGlobalFunc::AddDiamond(-static_cast<int64_t>(song->UnlockNum));
    song->SetIsUnLock(true);
    ReportUnlock(*song, "diamond");
    StartSong(*song);
}

}  // namespace

// ---------------------------------------------------------------- preview button

void SongCardPlayBtn::Awake() {
    if (m_progressImg) m_progressImg->SetFillAmount(0.f);
    if (m_button) m_clickSubscription = engine::ui::UIEventSubscription(m_button->onClick, [this] { OnClickStart(); });
    SetShown(m_startGo, true);
    SetShown(m_pauseGo, false);
}

// The pause icon's active flag is the button's state: SetIsPlay and SetNoPlay read it to decide
// whether anything has to change.
bool SongCardPlayBtn::ShowsPause() const { return Shown(m_pauseGo); }

void SongCardPlayBtn::OnClickStart() {
    if (!m_songData) {
        GameLog::Error("SongData==null");
        return;
    }
    SoundManager* sound = SoundManager::GetOrCreate();
    const SongData* current = CurrentSong();
    // Songs are compared by id, not by pointer, since the current song may be another object for
    // the same song. A match that is playing turns the click into a pause; anything else loads and
    // plays.
    if (current && current->SongId == m_songData->SongId && sound && sound->GetIsPlaying()) {
        PauseMusic();
        return;
    }
    // The load can finish after the card has been reused or destroyed. The shared pointer keeps
    // the clicked song alive, while the Ref tests false once the button is gone.
    std::shared_ptr<SongData> song = m_songData;
    engine::Ref<SongCardPlayBtn> self = this;
    auto onProgress = [self, song](float a) {
        // The song records its progress even when the button now shows another song; only the ring
        // is held back then. A progress of 0.25 stores and draws 0.75, so the ring empties as
        // loading advances.
        song->downLoadProgress = 1.f - a;
        if (self && self->m_songData == song) self->OnProgress(1.f - a);
    };
    auto onLoad = [song](int id) {
        GameLog::Error("试听 返回id:" + std::to_string(id));
        // Only -1 tells the player about the network. Other non-zero results end silently, and
        // only 0 goes on to play.
        if (id == -1) {
            HintBoxWnd::Show(screens::Text("network_failed"));
            return;
        }
        if (id != 0) return;
        // Set before any playing starts, because PauseMusic saves the position on the current song
        // and OnClickStart compares against it.
        GameManager::GetOrCreate()->SetCurrentSongData(*song);
        // With a song list live, playback is left to its callback, and the direct PlayMusic call
        // below is not reached.
        if (auto songList = SongListWnd::Live()) {
            songList->m_playCurrentMusicCallback.Invoke();
            if (auto searchWnd = SearchWnd::Live()) searchWnd->SetScrollView();
            return;
        }
        // Resumes from the saved position: a song paused at 12.5 s starts there. The position is
        // then zeroed, so the next preview starts from the beginning unless another pause saves a
        // new one.
        SoundManager::GetOrCreate()->PlayMusic(song->File, song->timeWhilePause, true);
        song->timeWhilePause = 0;
        if (auto settlement = SettlementWnd::Live()) {
            if (settlement->m_setScrollViewPlayBtnCallback) settlement->m_setScrollViewPlayBtnCallback();
        }
    };
    SongDataManager::TryMusicStart(*song, true, song->TryStart, song->TryEnd, std::move(onLoad), std::move(onProgress));
}

void SongCardPlayBtn::OnProgress(float remaining) {
    if (m_progressImg) m_progressImg->SetFillAmount(remaining);
}

void SongCardPlayBtn::PauseMusic() {
    SoundManager* sound = SoundManager::GetOrCreate();
    // The time is read before StopMusic, while the source still holds the playing position. It
    // goes to the current song, which need not be the object this button holds.
    if (SongData* current = CurrentSong(); current && sound && sound->MusicSource())
        current->timeWhilePause = static_cast<float>(sound->MusicSource()->Time());
    if (sound) sound->StopMusic();
    SetNoPlay();
}

bool SongCardPlayBtn::SetIsPlay() {
    // Returns whether the icons changed, so a repeated call is harmless and reports false.
    if (ShowsPause()) return false;
    SetShown(m_pauseGo, true);
    SetShown(m_startGo, false);
    m_isPlay = true;
    return true;
}

bool SongCardPlayBtn::SetNoPlay() {
    // When the start icon is already showing, the method leaves before touching the song, so
    // IsPlay is cleared only on a real change from pause to start.
    if (!ShowsPause()) return false;
    if (m_songData) m_songData->IsPlay = false;
    SetShown(m_startGo, true);
    SetShown(m_pauseGo, false);
    m_isPlay = false;
    return true;
}

// ---------------------------------------------------------------- stars and favourite

void SongCardStarPanel::SetActive(bool active) {
    if (engine::GameObject* go = GetGameObject()) go->SetActive(active);
}

void SongCardStarPanel::SetStarNum(int num) {
    // Out-of-range counts are limited: 5 lights three stars and -1 lights none.
    const int count = std::clamp(num, 0, 3);
    for (size_t i = 0; i < m_starEnableArr.size(); ++i) SetShown(m_starEnableArr[i], static_cast<int>(i) < count);
}

void SongCardLikeState::Start() {
    // The handler holds a Ref instead of a bare pointer, so a click that arrives after this
    // component is gone does nothing.
    engine::Ref<SongCardLikeState> self = this;
    screens::AddClick(GetGameObject(), [self](engine::ui::PointerEventData&) {
        if (self) self->OnClick();
    });
}

void SongCardLikeState::SetActive(bool active) {
    if (engine::GameObject* go = GetGameObject()) go->SetActive(active);
}

void SongCardLikeState::SetLikeState(std::shared_ptr<SongData> song) {
    m_songData = std::move(song);
    Refresh();
}

void SongCardLikeState::Refresh() {
    // Without a song the card shows the "not favourite" icon.
    const bool favourite = m_songData && m_songData->Fevorite();
    SetShown(m_enable, favourite);
    SetShown(m_disable, !favourite);
}

void SongCardLikeState::OnClick() {
    if (!m_songData) {
        GameLog::Error("SongData is null!");
        return;
    }
    // The song is changed first and Refresh reads it back, so the icon follows the stored value.
    m_songData->SetFevorite(!m_songData->Fevorite());
    Refresh();
}

// ---------------------------------------------------------------- layout components

void SongCard::Start() {
    if (!SettlementWnd::Live()) {
        if (SongImg) SongImg->GetTransform()->SetLocalScale({1, 1, 1});
        return;
    }
    if (SongImg) SongImg->GetTransform()->SetLocalScale({0.9f, 0.9f, 1});
    // This shift is relative, so running it twice would move the parts by 50 instead of 25. The
    // lock position below is absolute and can be set repeatedly.
    for (auto& rect : NeedMoveTF)
        if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2(-25, 0));
    if (LockState) LockState->SetAnchoredPosition({-24, 22});
}

void SongCD::Start() {
    m_rts = engine::ui::RectOf(GetGameObject());
    if (m_rts && Utils::IsPad()) m_rts->GetTransform()->SetLocalScale({0.73f, 0.73f, 1});
}

void SongCD::SetSongData(std::shared_ptr<SongData> song) {
    m_songData = std::move(song);
    // No song hides the whole object and leaves the texts and cover as they were.
    if (!m_songData) {
        if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
        return;
    }
    if (m_songName) m_songName->SetText(m_songData->Name);
    if (m_songNameRts) m_songNameRts->SetAnchoredPosition({0, 0});
    if (m_songImg) SpriteManager::GetOrCreate()->SetCoverImage(m_songImg.Get(), m_songData->Cover);
}

void SongCD::SetParticleActive(bool active) {
    for (auto& go : m_particleSystemGos) SetShown(go, active);
}

// ---------------------------------------------------------------- the card

bool NormalSongCard::Initialize() {
    UIScrollViewItem::Initialize();
    engine::GameObject* root = SelfObject();
    // Without an object to search, the card reports failure before any handler or subscription is
    // made.
    if (!root) return false;
    auto plain = [root](const char* name) { return FindChildByName(root, name, false); };
    auto any = [root](const char* name) { return screens::Find(root, name); };

    m_songImg = screens::FindComponent<engine::ui::Image>(root, "SongImg");
    if (engine::GameObject* name = plain("NameTxt")) {
        m_nameTxt = name->GetComponent<engine::ui::Text>();
        m_nameTxtRts = engine::ui::RectOf(name);
    }
    if (engine::GameObject* author = plain("AuthorTxt")) m_authorTxt = author->GetComponent<engine::ui::Text>();
    if (engine::GameObject* stars = any("StarPanel")) m_songCardStarPanel = stars->GetComponent<SongCardStarPanel>();
    if (engine::GameObject* stars = any("StarPanelCombo")) m_songCardStarPanelCombo = stars->GetComponent<SongCardStarPanel>();
    if (engine::GameObject* diff = plain("DiffTxt")) m_diffTxt = diff->GetComponent<engine::ui::Text>();
    m_hotImgGo = plain("hotImg");
    m_newImgGo = plain("newImg");
    if (engine::GameObject* like = plain("LikeState")) m_songCardLikeState = like->GetComponent<SongCardLikeState>();
    if (engine::GameObject* preview = plain("PlayMusicBtn")) m_songCardPlayBtn = preview->GetComponent<SongCardPlayBtn>();
    m_playBtn = any("playBtn");
    m_adBtn = any("adBtn");
    m_diamondBtn = any("diamondBtn");
    if (m_diamondBtn) {
        if (engine::GameObject* text = FindChildByName(m_diamondBtn.Get(), "Text", true))
            m_diamondTxt = text->GetComponent<engine::ui::Text>();
        m_diamondRts = engine::ui::RectOf(m_diamondBtn.Get());
        // Remembers the template position because unlock type 4 moves this button onto the play
        // button's place. A card reused for type 1 needs the original back.
        if (m_diamondRts) m_diamondAnchorOri = m_diamondRts->AnchoredPosition();
    }
    if (m_playBtn) m_playRts = engine::ui::RectOf(m_playBtn.Get());
    // Missing parts are logged once here; binding skips them.
    for (const char* name : {"SongImg", "NameTxt", "AuthorTxt", "DiffTxt", "hotImg", "newImg", "LikeState", "PlayMusicBtn"})
        if (!plain(name)) GameLog::Error(std::string("NormalSongCard: template has no child \"") + name + "\"");

    // The card object outlives no binding of its handlers: the item is closed before it.
    screens::SetClick(m_playBtn.Get(), [this](engine::ui::PointerEventData&) { OnClickPlay(); });
    screens::SetClick(m_adBtn.Get(), [this](engine::ui::PointerEventData&) { OnClickAdBtn(); });
    if (auto* listener = EventTriggerListener::Get(m_adBtn.Get())) listener->SetDelayTime(1.f);
    screens::SetClick(m_diamondBtn.Get(), [this](engine::ui::PointerEventData&) { OnClickDiamondBtn(); });

    if (engine::GameObject* bg = plain("SongImgBg")) {
        m_SongImgBgRts = engine::ui::RectOf(bg);
        // Scales the size in place, so it must run once per object: 200 by 100 at a ratio of 0.5
        // becomes 100 by 50, and a second run would halve it again.
        if (m_SongImgBgRts) m_SongImgBgRts->SetSizeDelta(m_SongImgBgRts->SizeDelta() * m_ratio);
    }
    // Fixed when the card is created; the click reports use it to say which screen the card was
    // on.
    m_pageName = SettlementWnd::Live() ? "SettlementWnd" : "SongListWnd";

    // These three subscriptions capture this card directly, so OnClose has to release them before
    // the card goes away.
    m_languageSub = engine::MessageSubscription(std::string(EMessageType::LanguagleChangeUI),
                                                [this](const auto&) { SetDiffTxt(); });
    m_vipSub =
        engine::MessageSubscription(std::string(EMessageType::VIPRefresh), [this](const auto&) { OnVipRefresh(); });
    m_unlockAllSub = engine::MessageSubscription(std::string(EMessageType::UnlockAllSongsRefresh),
                                                 [this](const auto&) { OnUnlockAllSongs(); });
    return true;
}

bool NormalSongCard::OnClose() {
    // Released before the base class closes, so that no message reaches a card that is half
    // closed.
    m_languageSub.Reset();
    m_vipSub.Reset();
    m_unlockAllSub.Reset();
    return UIScrollViewItem::OnClose();
}

void NormalSongCard::OnSetTableItem() {
    // A row that is not a SongData casts to null. The card then holds no song, the refresh stops
    // early, and the card's own click handlers return without acting.
    auto song = std::dynamic_pointer_cast<SongData>(TableItem());
    SetSongData(std::move(song));
}

void NormalSongCard::SetSongData(std::shared_ptr<SongData> song) {
    m_songData = std::move(song);
    OnSetSongData();
}

void NormalSongCard::OnSetSongData() {
    if (!m_songData) return;
    const SongData& song = *m_songData;
    if (m_nameTxt) m_nameTxt->SetText(song.Name);
    if (m_authorTxt) m_authorTxt->SetText(song.Author);
    // The preview button must have the new song before CheckIsPlay runs. SetNoPlay clears IsPlay
    // on the song the button holds, which would otherwise be the one shown before.
    if (m_songCardPlayBtn) m_songCardPlayBtn->SetSongData(m_songData);

    // Full-combo songs use a separate star panel. A reused card may still show the other one, so
    // that is hidden first.
    const bool combo = song.IsFullCombo();
    SongCardStarPanel* shownStars = combo ? m_songCardStarPanelCombo.Get() : m_songCardStarPanel.Get();
    SongCardStarPanel* hiddenStars = combo ? m_songCardStarPanel.Get() : m_songCardStarPanelCombo.Get();
    if (hiddenStars) hiddenStars->SetActive(false);
    if (shownStars) {
        shownStars->SetActive(true);
        shownStars->SetStarNum(song.StarNum());
    }

    SetSongImage();
    CheckShowBtn();
    CheckDiff();
    CheckNewHot();
    CheckLock();
    if (m_nameTxtRts) m_nameTxtRts->SetAnchoredPosition({0, 0});
    CheckIsPlay();
}

void NormalSongCard::SetSongImage() {
    if (m_songImg && m_songData) SpriteManager::GetOrCreate()->SetCoverImage(m_songImg.Get(), m_songData->Cover);
}

void NormalSongCard::SetUnlock() {
    SetShown(m_playBtn, true);
    SetShown(m_diamondBtn, false);
    SetShown(m_adBtn, false);
    // Also removes the whole-card tap, so a card that was last bound to a type 4 song no longer
    // starts a purchase.
    SetCardTap(false);
}

void NormalSongCard::CheckShowBtn() {
    if (!m_songData) return;
    // Membership counts as unlocked for the buttons, though the song itself stays marked as
    // locked.
    if (m_songData->IsUnLock() || MyDataManager::IsVIP()) {
        SetUnlock();
        return;
    }
    const bool inList = SongListWnd::Live() != nullptr;
    switch (m_songData->UnlockType) {
        case 1: {
            // The diamond button needs a live song list or settlement screen; without either, a
            // type 1 card shows no button at all.
            const bool shown = inList || SettlementWnd::Live();
            SetShown(m_playBtn, false);
            SetShown(m_adBtn, false);
            SetShown(m_diamondBtn, shown);
            if (shown) {
                if (m_diamondTxt) m_diamondTxt->SetText(std::to_string(m_songData->UnlockNum));
                // Undoes the move that a type 4 song may have made on this card.
                if (m_diamondRts) m_diamondRts->SetAnchoredPosition(m_diamondAnchorOri);
            }
            SetCardTap(false);
            break;
        }
        // Type 2 offers only the advert button, whatever screen is live.
        case 2:
            SetShown(m_playBtn, false);
            SetShown(m_adBtn, true);
            SetShown(m_diamondBtn, false);
            SetCardTap(false);
            break;
        case 4:
            SetShown(m_playBtn, false);
            SetShown(m_adBtn, false);
            // Type 4 shows its price only in the song list, in the place of the hidden play
            // button. The tap on the whole card is enabled on any screen and leads to the same
            // purchase.
            SetShown(m_diamondBtn, inList);
            if (inList) {
                if (m_diamondTxt) m_diamondTxt->SetText(std::to_string(m_songData->UnlockNum));
                if (m_diamondRts && m_playRts) m_diamondRts->SetAnchoredPosition(m_playRts->AnchoredPosition());
            }
            SetCardTap(true);
            break;
        default:
            // Membership-only and hidden songs offer no way in: a reused card must not
            // keep the play button of the unlocked song it showed before.
            SetShown(m_playBtn, false);
            SetShown(m_adBtn, false);
            SetShown(m_diamondBtn, false);
            SetCardTap(false);
            break;
    }
}

void NormalSongCard::SetCardTap(bool on) {
    // The flag remembers whether the tap is installed, so rebinding a card of the same sort leaves
    // the listener alone.
    if (on == m_cardTapUnlocks) return;
    m_cardTapUnlocks = on;
    // Turning the tap off only looks for a listener already on the object; if there is none, there
    // is nothing to clear.
    auto* listener = on ? EventTriggerListener::Get(SelfObject())
                        : (SelfObject() ? SelfObject()->GetComponent<EventTriggerListener>() : nullptr);
    if (!listener) return;
    if (on) listener->onPointerClick = [this](engine::ui::PointerEventData&) { OnClickDiamondBtn(); };
    else listener->onPointerClick = nullptr;
}

void NormalSongCard::CheckDiff() {
    if (!m_songData) return;
    // Stays empty for level 0, which clears the key: the label then becomes blank and its colour
    // is left alone.
    std::optional<engine::Color> color;
    switch (m_songData->Hard) {
        case 0: m_diffKey.clear(); break;
        case 1: m_diffKey = "songs_easy"; color = MyDataManager::EasyColor; break;
        case 2: m_diffKey = "songs_normal"; color = MyDataManager::HardColor; break;
        case 3: m_diffKey = "songs_hard"; color = MyDataManager::ExpertColor; break;
        case 4: m_diffKey = "challenge"; color = MyDataManager::ChallengeColor; break;
        default: break;
    }
    if (color && m_diffTxt) m_diffTxt->SetColor(*color);
    SetDiffTxt();
}

// Works from the stored key alone, so the language message can translate the label again without
// rebinding the song.
void NormalSongCard::SetDiffTxt() {
    if (m_diffTxt) m_diffTxt->SetText(m_diffKey.empty() ? std::string() : LanguagesManager::Instance().Name(m_diffKey));
}

void NormalSongCard::CheckNewHot() {
    // Tag 1 shows the hot mark and tag 2 the new mark. Any other value, or no song, hides both, so
    // they never appear together.
    const int tag = m_songData ? m_songData->RightUpTag : 0;
    SetShown(m_hotImgGo, tag == 1);
    SetShown(m_newImgGo, tag == 2);
}

// Overrides the song's own tag until the next binding runs CheckNewHot again.
void NormalSongCard::SetHot() {
    SetShown(m_hotImgGo, true);
    SetShown(m_newImgGo, false);
}

void NormalSongCard::CheckLock() {
    if (!m_songData) return;
    if (m_songCardLikeState) {
        // Tests the song's own unlock state, unlike CheckShowBtn: a member can play a locked song
        // but gets no favourite icon for it.
        const bool unlocked = m_songData->IsUnLock();
        m_songCardLikeState->SetActive(unlocked);
        if (unlocked) m_songCardLikeState->SetLikeState(m_songData);
    }
    // The full-combo test keeps this from showing the plain stars again after OnSetSongData has
    // hidden them.
    if (m_songCardStarPanel && !m_songData->IsFullCombo()) m_songCardStarPanel->SetActive(true);
}

void NormalSongCard::CheckIsPlay() {
    if (!m_songCardPlayBtn || !m_songData) return;
    // Both branches are needed on a reused card, whose icon may still reflect the previous song.
    if (m_songData->IsPlay) m_songCardPlayBtn->SetIsPlay();
    else m_songCardPlayBtn->SetNoPlay();
}

void NormalSongCard::SetIsPlay() {
    if (m_songCardPlayBtn) m_songCardPlayBtn->SetIsPlay();
}

void NormalSongCard::SetNoPlay() {
    if (m_songCardPlayBtn) m_songCardPlayBtn->SetNoPlay();
}

void NormalSongCard::OnClickPlay() {
    EngineLog::Error("OnClickPlay");
    if (!m_songData) return;
    screens::PlaySound("button_2");
    AnalyticHelper::SetButtonClick("000", m_pageName, m_songData->SongId);
    // No unlock test is made here; among these methods, SetUnlock is the only one that shows the
    // play button.
    StartSong(*m_songData);
}

void NormalSongCard::OnClickDiamondBtn() {
    if (!m_songData) return;
    screens::PlaySound("button_2");
    AnalyticHelper::SetButtonClick("002", m_pageName, m_songData->SongId);
    // The purchase keeps its own pointer to the clicked song, because the card may be bound to
    // another one before the retry runs.
    std::shared_ptr<SongData> song = m_songData;
    auto retry = [song] {
        // The balance is tested again because the retry runs later. At a price of 200, a balance
        // of 150 buys nothing, while 230 buys the song and leaves 30.
        if (MyDataManager::DiamondCount() >= song->UnlockNum) BuyWithDiamonds(song);
    };
    if (!GameManager::GetOrCreate()->IsCanBuy(song->UnlockNum, retry)) {
        GameLog::Error("钻石不够, " + std::to_string(song->UnlockNum));
        // Nothing is charged on this path; the purchase can still happen through the retry handed
        // over above.
        return;
    }
    GameLog::Error("钻石解锁");
    BuyWithDiamonds(song);
}

void NormalSongCard::OnClickAdBtn() {
    if (!m_songData) return;
    screens::PlaySound("button_2");
    AnalyticHelper::SetButtonClick("001", m_pageName, m_songData->SongId);
    AdsManager* ads = AdsManager::GetOrCreate();
    if (!ads) return;
    std::shared_ptr<SongData> song = m_songData;
    // The reward is registered before the advert is requested, so it is in place when the advert
    // runs. The unlock happens only inside it; until it is called the song stays locked.
    RewardListenerScope::SetPurchaseReward([song] {
        song->SetIsUnLock(true);
        ReportUnlock(*song, "adv");
        StartSong(*song);
    });
    ads->TryShowRewardAds("songs", "songs", "songs", {}, true);
}

void NormalSongCard::OnVipRefresh() {
    // Acts only when membership is on. If it has ended, the buttons stay as they are until the
    // next binding runs CheckShowBtn.
    if (MyDataManager::IsVIP()) SetUnlock();
}

void NormalSongCard::OnUnlockAllSongs() {
    if (MyDataManager::UnlockAllSongs()) SetUnlock();
}

// ---------------------------------------------------------------- installation

namespace {

SongCardType CardTypeOf(SongCardKind kind) {
    switch (kind) {
        case SongCardKind::DIYSongCard: return SongCardType::DIYSongCard;
        case SongCardKind::DIYSongLoadCard: return SongCardType::DIYSongLoadCard;
        case SongCardKind::FavoritesCard: return SongCardType::FavoritesCard;
        // Kinds without a case of their own, DailySongCard among them, are recorded as normal
        // cards.
        default: return SongCardType::NormalSongCard;
    }
}

template <class Card>
SongCardFactory::Maker MakerOf() {
    // The choice is made at compile time: a card class that can be built from a float receives the
    // ratio, and for any other the ratio is ignored. Null content is passed on as a null parent.
    return [](engine::GameObject* content, float ratio) -> std::unique_ptr<UIScrollViewItem> {
        if constexpr (std::is_constructible_v<Card, float>)
            return UIItem::Create<Card>(content ? content->GetTransform() : nullptr, {}, ratio);
        else
            return UIItem::Create<Card>(content ? content->GetTransform() : nullptr);
    };
}

}  // namespace

// Sets makers for three kinds; the two DIY kinds known to CardTypeOf get none here.
void InstallSongCards() {
    auto& factory = SongCardFactory::Instance();
    factory.Set(SongCardKind::NormalSongCard, MakerOf<NormalSongCard>());
    factory.Set(SongCardKind::DailySongCard, MakerOf<DailySongCard>());
    factory.Set(SongCardKind::FavoritesCard, MakerOf<FavoritesCard>());

    auto& rows = SongRowAccess::Instance();
    rows.isSongRow = [](const ITableItem& row) { return dynamic_cast<const SongData*>(&row) != nullptr; };
    // A row that is not a song answers with its general key, so callers always get an identifier.
    // The two setters below leave such rows unchanged.
    rows.songId = [](const ITableItem& row) {
        const auto* song = dynamic_cast<const SongData*>(&row);
        return song ? song->SongId : row.Key();
    };
    rows.setCardType = [](ITableItem& row, SongCardKind kind) {
        if (auto* song = dynamic_cast<SongData*>(&row)) {
            song->CardType = CardTypeOf(kind);
            song->HasCardType = true;
        }
    };
    rows.setIsPlay = [](ITableItem& row, bool playing) {
        if (auto* song = dynamic_cast<SongData*>(&row)) song->IsPlay = playing;
    };
}

void RegisterSongCardComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // The strings are independent of the C++ names: renaming a member does not change the name its
    // field is registered under.
    r.Register<SongCardPlayBtn>("SongCardPlayBtn")
        .Field("m_startGo", &SongCardPlayBtn::m_startGo)
        .Field("m_pauseGo", &SongCardPlayBtn::m_pauseGo)
        .Field("m_progressImg", &SongCardPlayBtn::m_progressImg)
        .Field("m_button", &SongCardPlayBtn::m_button);
    r.Register<SongCardStarPanel>("SongCardStarPanel").Field("m_starEnableArr", &SongCardStarPanel::m_starEnableArr);
    r.Register<SongCardLikeState>("SongCardLikeState")
        .Field("m_enable", &SongCardLikeState::m_enable)
        .Field("m_disable", &SongCardLikeState::m_disable);
    r.Register<ISongCard>("ISongCard");
    r.Register<SongCard>("SongCard")
        .Field("SongImg", &SongCard::SongImg)
        .Field("NeedMoveTF", &SongCard::NeedMoveTF)
        .Field("LockState", &SongCard::LockState);
    r.Register<SongCD>("SongCD")
        .Field("m_songImg", &SongCD::m_songImg)
        .Field("m_songName", &SongCD::m_songName)
        .Field("m_songNameRts", &SongCD::m_songNameRts)
        .Field("m_particleSystemGos", &SongCD::m_particleSystemGos);
}

}  // namespace game
