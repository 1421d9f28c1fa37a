/*
 * Handles two cards of the user-song lists. DIYSongCard shows one song: inside the search window a
 * click on it opens the confirmation window, whose continue event starts the import, while its
 * play button makes the song current directly. DIYSongLoadCard leads to the search window, at once
 * for members and after a rewarded ad for others; both ways end in the permission step of
 * DIYGlobalFunc.
 */
#include "usersongs/DIYSongCards.h"

#include <filesystem>

#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "run/GameManager.h"
#include "screens/HintBoxWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/UIRoot.h"
#include "usersongs/DIYGlobalFunc.h"
#include "usersongs/DIYSearchWnd.h"
#include "usersongs/DIYSongCofirmWnd.h"
#include "ui/UIGlobalFunc.h"

namespace game {

// ---- DIYSongCard ----

bool DIYSongCard::Initialize() {
    if (!UIScrollViewItem::Initialize()) return false;
    engine::GameObject* self = SelfObject();
    m_playBtnGo = screens::Find(self, "PlayBtn");
    m_songName = screens::FindComponent<engine::ui::Text>(self, "songName");
    screens::AddClick(m_playBtnGo.Get(), [this](auto& e) { OnClickPlayBtn(e); });
    screens::AddClick(self, [this](auto& e) { OnClickSelf(e); });
    CheckShowPlayBtn();
    return true;
}

// Only ever hides the button. It tests whether the search window is live at the moment Initialize
// runs.
void DIYSongCard::CheckShowPlayBtn() {
    if (DIYSearchWnd::Live()) screens::SetActive(m_playBtnGo.Get(), false);
}

void DIYSongCard::OnSetTableItem() {
    // An item of another type leaves m_songData null, which makes both click handlers return
    // without effect.
    m_songData = std::dynamic_pointer_cast<SongData>(TableItem());
    if (!m_songData) return;
    screens::SetText(m_songName.Get(), std::filesystem::path(m_songData->Name).stem().string());
}

void DIYSongCard::OnClickSelf(engine::ui::PointerEventData&) {
    if (!DIYSearchWnd::Live() || !m_songData) return;
    // The handler below captures this copy and not the card, so it does not depend on the card
    // still existing or still showing the same song.
    const std::string path = m_songData->Name;
    if (!OpenWnd<DIYSongCofirmWnd>()) return;
    auto wnd = DIYSongCofirmWnd::GetOrCreate();
    wnd->SetChestData(path);
    wnd->continueEvent = [path] {
        DIYGlobalFunc::StartDIY(path);
        // Cleared after StartDIY has taken the path, so the window does not keep a handler that
        // could start the same import again.
        if (auto diySongCofirmWnd = DIYSongCofirmWnd::Live()) diySongCofirmWnd->continueEvent = nullptr;
    };
}

void DIYSongCard::OnClickPlayBtn(engine::ui::PointerEventData&) {
    if (!m_songData) return;
    // Sets the same flag and BPM as the end of loadSong does, on the shared song object itself,
    // before the game manager reads it.
    m_songData->SetIsDIY(true);
    m_songData->BPM = DIYGlobalFunc::kUserSongBPM;
    GameManager::GetOrCreate()->InitCurrentSongData(*m_songData);
}

// ---- DIYSongLoadCard ----

bool DIYSongLoadCard::Initialize() {
    if (!UIScrollViewItem::Initialize()) return false;
    engine::GameObject* self = SelfObject();
    m_adBtnGo = screens::Find(self, "adBtn");
    m_playBtnGo = screens::Find(self, "playBtn");
    screens::AddClick(m_adBtnGo.Get(), [this](auto& e) { OnAdBtn(e); });
    screens::AddClick(m_playBtnGo.Get(), [this](auto& e) { OnPlayBtn(e); });
    CheckBtnActive();
    return true;
}

// Exactly one of the two buttons is active. Membership is read at the time of the call, so a later
// change shows only after another call.
void DIYSongLoadCard::CheckBtnActive() {
    const bool member = MyDataManager::IsVIP();
    screens::SetActive(m_adBtnGo.Get(), !member);
    screens::SetActive(m_playBtnGo.Get(), member);
}

void DIYSongLoadCard::TrackBtnClick() {
    // Stays 0 when there is no game manager or no current song; the click is reported all the
    // same.
    int songId = 0;
    if (GameManager* flow = GameManager::Find())
        if (const SongData* song = flow->GetCurrentSongData()) songId = song->SongId;
    AnalyticHelper::SetButtonClick("700", "SongListWnd", songId);
}

void DIYSongLoadCard::OnPlayBtn(engine::ui::PointerEventData&) {
    TrackBtnClick();
    OpenDIYSearchWnd();
}

void DIYSongLoadCard::OpenDIYSearchWnd() { DIYGlobalFunc::GetPerMissionScanning(); }

void DIYSongLoadCard::OnAdBtn(engine::ui::PointerEventData&) {
    TrackBtnClick();
    AdsManager* ads = AdsManager::GetOrCreate();
    if (!ads) return;
    // Registered before the ad is requested, so the listener is in place when the reward comes. No
    // card is passed with it.
    RewardListenerScope::SetPurchaseReward(&DIYSongLoadCard::OnAdRewarded);
    ads->TryShowRewardAds("songs", "songs", "diy_song");
}

void DIYSongLoadCard::OnAdRewarded() {
    // A missing key reads as 1, so the first reward shows the hint and stores 0; later rewards
    // skip it.
    if (Prefs::GetInt(kFirstLoadKey, 1) == 1) {
        HintBoxWnd::Show(screens::Text("diy_tanchuang"));
        Prefs::SetInt(kFirstLoadKey, 0);
    }
    Prefs::SetInt(kAdWatchedKey, 1);
    // The routine belongs to the UI root, so it does not rely on the card's object. Without a root
    // the permission step runs immediately, with no two-frame wait.
    if (UIRoot* root = UIRoot::Find()) root->StartRoutine(_OpenDIYSearchWnd());
    else OpenDIYSearchWnd();
}

engine::Routine DIYSongLoadCard::_OpenDIYSearchWnd() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    OpenDIYSearchWnd();
}

}  // namespace game
