/*
 * Runs the result screen after a song: settles stars, unlocks the next song, shows the ranking and
 * pays the run's diamonds. OnOpen calls Init and then requests an interstitial, after which
 * AfterInterVideo lights the stars. Both reward paths, with and without an advert, meet in
 * PlayDiamondAni, which pays and starts the icon flights and the count-up in Step. Once the
 * count-up time is over and the icons have landed, Step calls PlayNextUnlockSong, which closes the
 * window and loads the next song. m_Paid and m_Leaving keep paying and leaving from happening
 * twice.
 */
#include "screens/SettlementWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"
#include "foundation/Vibration.h"
#include "run/GameManager.h"
#include "run/RunMath.h"
#include "run/RunScreens.h"
#include "screens/ComStar.h"
#include "screens/IngameWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/InfinityList.h"

namespace game {

// The first goal is relative to where the icon stands now, the second is absolute. An icon at (10,
// 20) with offset (100, -50) flies to (110, -30) first and then to `final`.
void MoneyEffect::Init(engine::ui::RectTransform* RT, engine::Vec2 offset, engine::Vec2 final) {
    m_RT = RT;
    m_EndPos1 = (RT ? RT->AnchoredPosition() : engine::Vec2{0.f}) + offset;
    m_EndPos2 = final;
}

void MoneyEffect::Run(EndCallBack cb) {
    auto* rt = m_RT.Get();
    m_IsRun = true;
    m_CB = std::move(cb);
    // Without an icon the callback still runs, at once, so the owner hears from each effect it
    // starts.
    if (!rt) {
        m_IsRun = false;
        if (m_CB) m_CB();
        return;
    }
    rt->GetGameObject()->SetActive(true);
    engine::Random& random = engine::Engine::Instance().GetRandom();
    // The second move goes to the place already reached and so acts as a pause. Burst 0.3 s, pause
    // 0.1 to 0.3 s and flight 0.5 to 0.6 s make an icon land after 0.9 to 1.2 s.
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::AnchoredMove(rt, m_EndPos1, 0.3f))
        .Append(engine::Tweens::AnchoredMove(rt, m_EndPos1, random.Range(0.1f, 0.3f)))
        .Append(engine::Tweens::AnchoredMove(rt, m_EndPos2, random.Range(0.5f, 0.6f)))
        .AppendCallback([this] {
            // The sequence holds this effect by address, so the effect must not be moved or
            // destroyed while it runs. The flag is cleared before m_CB because MoneyTextAdd checks
            // IsRun on the effects.
            m_IsRun = false;
            if (auto* r = m_RT.Get()) r->GetGameObject()->SetActive(false);
            if (m_CB) m_CB();
        });
}

namespace {
GameManager* Flow() { return GameManager::Find(); }
}  // namespace

// The stored star count only rises, and the total grows by the difference: with 1 star stored, a
// 3-star run adds 2 and a repeat adds none. The three-star counter counts repeats too.
void SettlementWnd::SettleStars(const SongData& played, int runStars) {
    if (played.StarNum() < runStars) {
        // Must come before SetStarNum, after which the difference would be 0.
        SongGlobalFunc::AddStar(runStars - played.StarNum());
        played.SetStarNum(runStars);
    }
    if (runStars >= 3) ++MyDataManager::Runtime().GetThreeStarTimes;
}

bool SettlementWnd::OnOpen() {
    GameManager* flow = Flow();
    m_lastPlaySongData = flow ? flow->GetCurrentSongData() : nullptr;
    m_runDiamonds = flow ? flow->m_diamondCount : 0;
    // Must come before the advert request, which can call AfterInterVideo within itself: InitStar
    // needs the star components that Init looks up, and Init would switch off stars lit earlier.
    Init();
    // Both callbacks run inside the request; the close callback is taken back by OnClose.
    if (auto* ads = AdsManager::GetOrCreate())
        ads->ShowInterstitialVideo(
            "result", "result", "result",
            [this, ads] { ads->ShowIntersAdCallback = [this] { AfterInterVideo(); }; },
            [this] { AfterInterVideo(); }, true);
    else
        AfterInterVideo();
    if (auto ingameWnd = IngameWnd::Live()) ingameWnd->Close();
    MyDataManager::SetOpenSettlementWndTimes(MyDataManager::OpenSettlementWndTimes() + 1);
    m_IsUpdate = false;
    engine::GameObject* wnd = WndObject();
    m_EndPos = screens::FindComponent<engine::ui::RectTransform>(wnd, "MoneyEndPos");
    const engine::Vec2 end = m_EndPos ? m_EndPos->AnchoredPosition() : engine::Vec2{0.f};
    engine::Random& random = engine::Engine::Instance().GetRandom();
    int a = random.Range(0, 360);
    m_MoneyEffectLst.assign(20, MoneyEffect{});
    for (int k = 0; k < 20; ++k) {
        const int c = random.Range(-15, 15);
        // The sum is in degrees until the factor pi / 180. Separate radii for x and y scatter the
        // icons, at most 300 units from their start on each axis.
        const float angle = static_cast<float>(18 * k + a + c) * std::numbers::pi_v<float> / 180.f;
        const float r1 = static_cast<float>(random.Range(80, 300));
        const float r2 = static_cast<float>(random.Range(80, 300));
        auto* icon = screens::FindComponent<engine::ui::RectTransform>(wnd, "Money" + std::to_string(k + 1));
        m_MoneyEffectLst[static_cast<size_t>(k)].Init(icon, {std::cos(angle) * r1, std::sin(angle) * r2}, end);
        if (icon) screens::SetActive(icon->GetGameObject(), false);
        a += 18 * k + c;
    }
    m_DiamondValueText = screens::FindComponent<engine::ui::Text>(wnd, "diamondvalue");
    // Both ends start at the balance before the payout, so the number stands still until
    // MoneyTextAdd fetches the new balance.
    m_CurDiamond = m_EndDiamond = MyDataManager::DiamondCount();
    UpdateMoney(m_CurDiamond);
    screens::SetText(m_NoTxtGo.Get(), screens::Text("get") + " " + std::to_string(m_runDiamonds));
    // Shows the threefold amount that PlayDiamondAni pays after an advert: a run with 12 diamonds
    // shows 12 above and 36 here.
    screens::SetText(screens::Find(wnd, "DiamondText"), std::to_string(m_runDiamonds * 3));
    screens::SetClick(m_EndPos ? m_EndPos->GetGameObject() : nullptr, [this](auto&) { OnCheatClick(); });
    m_CheerEffect = screens::Find(wnd, "CheerEffect");
    screens::SetActive(m_CheerEffect.Get(), false);
    RankInit();
    m_BackImage = screens::Find(wnd, "BackImage");
    screens::SetActive(m_BackImage.Get(), false);
    screens::SetActive(m_NoTxtGo.Get(), false);
    // The lambda captures a copy of the reference and not `this`, so it does not depend on the
    // window; OnClose stops it in any case.
    m_NoTxtReveal = screens::After(2.f, [noTxt = m_NoTxtGo] { screens::SetActive(noTxt.Get(), true); });
    return WindowBase::OnOpen();
}

void SettlementWnd::Init() {
    if (MyDataManager::ReviveTimes() == 0) MyDataManager::SetReviveTimes(1);
    engine::GameObject* wnd = WndObject();
    screens::OnButton(screens::Find(wnd, "Adbtn"), [this] { AdBtn(); });
    m_NoTxtGo = screens::Find(wnd, "NoTxt");
    screens::AddClick(m_NoTxtGo.Get(), [this](auto& e) { OnClickNoTxt(e); });
    GameManager* flow = Flow();
    const int runStars = flow ? flow->StarCount() : 0;
    // Settled while the flow still holds the run's stars; OnClose sets that count to 0.
    if (m_lastPlaySongData) SettleStars(*m_lastPlaySongData, runStars);
    engine::GameObject* panel = screens::Find(wnd, "StarPanelCombo");
    screens::SetActive(panel, true);
    for (size_t i = 0; i < 3; ++i) {
        m_comStar[i] = screens::FindComponent<ComStar>(panel, "Star" + std::to_string(i + 1));
        // Stars start unlit; InitStar lights the earned ones after the advert.
        if (auto* star = m_comStar[i].Get()) star->ActiveStar(false);
    }
    m_setScrollViewPlayBtnCallback = [] {};
    // What follows needs a played song. Without one the window still has its buttons and stars.
    if (!m_lastPlaySongData) return;
    screens::SetText(screens::Find(wnd, "SongName"), m_lastPlaySongData->Name);
    m_nextLockSongData = SongDataManager::Instance().GetNextMusic(*m_lastPlaySongData);
    if (m_nextLockSongData) {
        // The unlock happens as the window opens and does not depend on the diamonds being taken.
        m_nextLockSongData->SetIsUnLock(true);
        AnalyticHelper::FireEvent("unlock_song",
                                  ReportParams{{"song_id", m_nextLockSongData->SongId},
                                               {"song_name", m_nextLockSongData->Name},
                                               {"unlock_type", "stars"}},
                                  {FireEventType::ShuShu});
    }
    m_lastPlaySongData->SetIsFullCombo(true);
    ReportParams params{{"song_id", m_lastPlaySongData->SongId},
                        {"song_name", m_lastPlaySongData->Name},
                        {"process", static_cast<double>(m_lastPlaySongData->process)}};
    AnalyticHelper::SetPageShow(m_lastPlaySongData->IsDIY() ? "zidingyi" : "result", params, m_lastPlaySongData->SongId, "");
}

// Besides clearing the run's stars, this takes back what could still call into the closing window:
// the advert callback, the delayed reveal and the reward listener.
bool SettlementWnd::OnClose() {
    if (GameManager* flow = Flow()) flow->SetStarCount(0);
    if (auto* ads = AdsManager::GetOrCreate()) ads->ShowIntersAdCallback = nullptr;
    m_NoTxtReveal.Stop();
    m_RewardListener.Release();
    return WindowBase::OnClose();
}

// Reached from either advert callback, or straight from OnOpen when there is no ads manager, so
// the stars light up on each of these paths.
void SettlementWnd::AfterInterVideo() {
    EngineLog::Error("AfterInterVideo");
    InitStar();
    if (auto* ads = AdsManager::GetOrCreate()) {
        ads->ShowBanner();
        ads->ShowIntersAdCallback = nullptr;
    }
}

void SettlementWnd::InitStar() {
    GameManager* flow = Flow();
    // The cap matches the three star slots; a higher count would index past them.
    const int stars = std::min(flow ? flow->StarCount() : 0, 3);
    for (int i = 0; i < stars; ++i)
        if (auto* star = m_comStar[static_cast<size_t>(i)].Get()) star->ActiveStar(true);
}

void SettlementWnd::AdBtn() {
    AnalyticHelper::SetButtonClick("502", "SettementWnd", m_lastPlaySongData ? m_lastPlaySongData->SongId : 0);
    screens::PlaySound("button_2");
    // Once the diamonds are paid an advert could add nothing, so none is requested. The click is
    // still reported.
    if (m_Paid) return;
    // Set before the request, so that a reward granted within the request already finds its
    // listener.
    m_RewardListener.Set([this] { PlayDiamondAni(true); });
    if (auto* ads = AdsManager::GetOrCreate()) ads->TryShowRewardAds("moreTimes", "result", "result", {}, true);
}

void SettlementWnd::OnClickNoTxt(engine::ui::PointerEventData&) {
    AnalyticHelper::SetButtonClick("503", "SettementWnd", m_lastPlaySongData ? m_lastPlaySongData->SongId : 0);
    PlayDiamondAni(false);
}

void SettlementWnd::PlayDiamondAni(bool IsAd) {
    // The diamonds are paid once: a second press or a late reward finds them taken.
    if (m_Paid) return;
    m_Paid = true;
    screens::SetActive(m_BackImage.Get(), true);
    m_IsUpdate = true;
    m_DiamondTime = 0.f;
    for (auto& icon : m_MoneyEffectLst) icon.Run([this] { MoneyTextAdd(); });
    m_IsMoneyAllHide = false;
    // Widened before the multiplication, so tripling cannot overflow an int. The balance changes
    // here at once; only the displayed number lags behind.
    SongGlobalFunc::AddDiamond(static_cast<int64_t>(m_runDiamonds) * (IsAd ? 3 : 1));
    screens::PlaySound("settlement_money_get");
}

// Runs as each icon lands. The step uses the target from before this call: with 100 shown and 30
// paid, the first landing adds 0 and then raises the target to 130.
void SettlementWnd::MoneyTextAdd() {
    const auto remaining = static_cast<int64_t>(m_EndDiamond) - m_CurDiamond;
    const int64_t step = TruncToInt(m_DiamondTime * static_cast<float>(remaining) / m_DiamondTimeMax);
    // Added in 64 bits and clamped to the int range before narrowing, so the sum cannot wrap.
    m_CurDiamond = static_cast<int>(std::clamp<int64_t>(m_CurDiamond + step, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    m_EndDiamond = MyDataManager::DiamondCount();
    m_IsMoneyAllHide = std::none_of(m_MoneyEffectLst.begin(), m_MoneyEffectLst.end(), [](const auto& m) { return m.IsRun(); });
    Vibration::Vibrate(45);
}

void SettlementWnd::Step(float dt) {
    if (!m_IsUpdate) return;
    m_DiamondTime += dt;
    // After the time limit the number snaps to the target each step, but the window waits for the
    // last icon before it leaves.
    if (m_DiamondTime >= m_DiamondTimeMax) {
        m_CurDiamond = m_EndDiamond;
        UpdateMoney(m_CurDiamond);
        if (m_IsMoneyAllHide) {
            m_IsUpdate = false;
            PlayNextUnlockSong();
        }
        return;
    }
    // The difference in 64 bits and a saturating cast: a balance near the int limit must not wrap.
    const auto remaining = static_cast<int64_t>(m_EndDiamond) - m_CurDiamond;
    // Each step covers a share of what is left, not of the whole way. With a target of 200, a
    // shown 100 at half time becomes 150, and a following step at three quarters gives 187.
    m_CurDiamond = TruncToInt(m_DiamondTime / m_DiamondTimeMax * static_cast<float>(remaining) +
                              static_cast<float>(m_CurDiamond));
    UpdateMoney(m_CurDiamond);
}

void SettlementWnd::UpdateMoney(int value) { screens::SetText(m_DiamondValueText.Get(), GlobalFunc::MoneyToString(value)); }

void SettlementWnd::PlayNextUnlockSong() {
    // Step and GetRewardAndLoadNextSong both lead here; the flag keeps the second arrival from
    // loading another song.
    if (m_Leaving) return;
    m_Leaving = true;
    GameManager* flow = Flow();
    if (!flow) {
        Close();
        return;
    }
    SongData* current = flow->GetCurrentSongData();
    if (current) current->IsPlay = false;
    // A catalogue with no other playable song reloads the song just played.
    const SongData* next = m_nextLockSongData ? m_nextLockSongData : m_lastPlaySongData;
    if (!next) {
        EngineLog::Error("播放歌曲为空");
        Close();
        return;
    }
    // Copied because `next` may point to the very song the flow replaces in the next call. After
    // Close only locals are used, so the load does not read the window's members.
    const SongData song = *next;
    flow->SetCurrentSongData(song);
    Close();
    flow->InitCurrentSongData(song);
}

// Pays no diamonds itself. It looks for a next song only if Init found none, unlocks it if needed
// and leaves through the same guarded path as Step.
void SettlementWnd::GetRewardAndLoadNextSong() {
    GameManager* flow = Flow();
    if (!flow || !flow->GetCurrentSongData()) {
        EngineLog::Error("播放歌曲为空");
        return;
    }
    if (!m_nextLockSongData) m_nextLockSongData = SongDataManager::Instance().GetNextMusic(*flow->GetCurrentSongData());
    if (m_nextLockSongData && !m_nextLockSongData->IsUnLock()) m_nextLockSongData->SetIsUnLock(true);
    PlayNextUnlockSong();
}

// Counts presses at most one second apart; a longer gap starts again at 1. Seven quick presses
// bring the count to 7, and the eighth makes it 8, opens the window and resets the count.
void SettlementWnd::OnCheatClick() {
    const float now = engine::Time::GameTime();
    if (std::abs(now - lastCheatClickTime) > 1.f) {
        cheatNum = 1;
    } else if (++cheatNum > 7) {
        RunScreens::Instance().OpenWnd("CheatWnd2");
        cheatNum = 0;
    }
    lastCheatClickTime = now;
}

// Places the list at the rank stored last time and then scrolls to the new one, so the player sees
// the move.
void SettlementWnd::RankInit() {
    engine::GameObject* content = screens::Find(WndObject(), "Content");
    m_ScrollRender = content ? content->GetComponent<DynamicInfinityListRenderer>() : nullptr;
    m_Board = Leaderboard::Generate(MyDataManager::RankScore(), MyDataManager::MyFlag(), &Leaderboard::GenerateSurname,
                                    &Leaderboard::GetCounrt);
    // Clamped because it serves as a list index below.
    const int last = Leaderboard::ClampLastRank(MyDataManager::LastRank());
    const int now = m_Board.selfIndex;
    if (auto* list = m_ScrollRender.Get()) {
        list->InitRendererList({}, {});
        list->m_Render = [](const ListData& data, engine::GameObject* cell) {
            // The pointer form of any_cast gives null for another type, so such a cell is left as
            // it is instead of throwing.
            if (const auto* row = std::any_cast<RankItem>(&data)) Leaderboard::RenderRow(*row, cell);
        };
        list->SetDataProvider(std::vector<ListData>(m_Board.rows.begin(), m_Board.rows.end()));
        list->RefreshDataProvider();
        list->LocateRenderItemAtIndex2(last, 0.f, {}, {});
        // An unchanged rank cheers at once and a new one cheers when the scroll ends. A changed
        // rank equal to kUnplaced has no row to go to, so the list stays put without a cheer.
        if (now == last)
            MoveEndCallback();
        else if (now != Leaderboard::kUnplaced)
            list->LocateRenderItemAtIndex2(now, 3.5f, [this] { MoveEndCallback(); }, [this] { MoveCallback(); });
    } else if (now == last) {
        MoveEndCallback();
    }
    // Becomes the starting place of the scroll at the next settlement.
    MyDataManager::SetLastRank(now);
}

void SettlementWnd::MoveCallback() {
    const double now = engine::Time::RealtimeSinceStartup();
    // Limits the sound to one per 0.1 s while the list moves: after a sound at 5.00, calls at 5.03
    // and 5.08 stay silent and one at 5.11 plays.
    if (now - m_LastRankSound >= 0.1) {
        m_LastRankSound = now;
        screens::PlaySound("rank");
    }
}

void SettlementWnd::MoveEndCallback() {
    screens::PlaySound("cheer");
    screens::SetActive(m_CheerEffect.Get(), true);
}

}  // namespace game
