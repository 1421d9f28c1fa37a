/*
 * Offers a revive after a death and decides between reviving the runner and reloading the song.
 * OnOpen prepares the digits, buttons and listeners, and OnActive starts a countdown that shares
 * m_time with the button handlers. A reward or a VIP refresh leads to Revive, while the retry
 * button and the countdown's end lead to RetrySong. Both paths set m_Ended, so the first one to
 * arrive settles the offer and later events are ignored. OnClose stops the countdown and drops the
 * listeners.
 */
#include "screens/ReviveWnd.h"

#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "run/GameManager.h"
#include "screens/HintBoxWnd.h"
#include "screens/IngameWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
SongData* Current() {
    GameManager* flow = GameManager::Find();
    return flow ? flow->GetCurrentSongData() : nullptr;
}
// 0 stands for "no song" in the reports.
int CurrentId() {
    const SongData* song = Current();
    return song ? song->SongId : 0;
}
}  // namespace

bool ReviveWnd::OnOpen() {
    engine::GameObject* wnd = WndObject();
    m_winCanvasGroup = wnd->GetComponent<engine::ui::CanvasGroup>();
    // ReStartTiming writes to this group, so one is added when the prefab has none.
    if (!m_winCanvasGroup) m_winCanvasGroup = wnd->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* cont = screens::Find(wnd, "Continue");
    engine::GameObject* cont2 = screens::Find(wnd, "Continue2");
    // Both layouts get the same handler, because just one of them is shown, as chosen further
    // down.
    for (const char* name : {"ContinueBtn", "ContinueBtn2"}) {
        engine::GameObject* go = screens::Find(wnd, name);
        screens::OnButton(go, [this] { OnContinueBtn(); });
        if (go) m_continueBtn = go->GetComponent<engine::ui::Button>();
    }
    m_NoTxtGo = screens::Find(wnd, "RetryBtn");
    screens::OnButton(m_NoTxtGo.Get(), [this] { OnClickNoTxt(); });
    m_timeImg = screens::FindComponent<engine::ui::Image>(wnd, "TimeImg");
    if (auto* ads = AdsManager::Find()) ads->ShowBanner();
    AnalyticHelper::SetPageShow("revive", std::nullopt, 0, "");
    // A VIP refresh revives without an advertisement, provided the player is a VIP by then.
    m_VipListener = engine::MessageSubscription(std::string(EMessageType::VIPRefresh), [this](const auto&) { OnVipRefresh(); });
    m_VipFailListener = engine::MessageSubscription(std::string(EMessageType::VIPFail), [](const auto&) {});
    m_TimeLst.clear();
    for (const char* digit : {"1", "2", "3", "4"}) {
        engine::GameObject* go = screens::Find(wnd, digit);
        screens::SetActive(go, false);
        // An object that was not found still takes its slot, so index 0 remains digit "1" and
        // index 3 digit "4".
        m_TimeLst.emplace_back(go);
    }
    // The digit list must be filled before this call, which returns early on an empty list.
    SetImageCountDount(kStartTime);
    screens::PlaySound("revive_fail");
    // The stored flag is 1 until the first offer is shown, so "Continue2" appears once and
    // "Continue" from then on.
    const bool first = MyDataManager::IsFristShowRevive() == 1;
    if (first) MyDataManager::SetIsFristShowRevive(0);
    screens::SetActive(cont, !first);
    screens::SetActive(cont2, first);
    m_OnLastTime = kNeverPressed;
    return WindowBase::OnOpen();
}

bool ReviveWnd::OnClose() {
    StopCountdown();
    m_VipListener.Reset();
    m_VipFailListener.Reset();
    m_RewardListener.Release();
    if (auto* ads = AdsManager::Find()) ads->HideBanner();
    return WindowBase::OnClose();
}

void ReviveWnd::OnActive() {
    WindowBase::OnActive();
    // Activation may come while a countdown is already running, and a second one would take m_time
    // down twice as fast.
    if (!m_Routine.IsRunning()) StartCountdown();
}

// m_time is kept, so the next activation goes on from the number reached, with a full second
// before the next step.
void ReviveWnd::OnDeactive() { StopCountdown(); }

void ReviveWnd::StartCountdown() {
    // On the UI root, so the countdown does not depend on the window's own activity.
    if (UIRoot* root = UIRoot::Find()) m_Routine = root->StartRoutine(Countdown());
}

// Starting at 4, the number goes 3, 2, 1, 0, -1, one step a second, so the offer ends after five
// seconds if nothing holds it. The ring goes from 1 to 0.75, 0.5, 0.25 and 0 on the way.
engine::Routine ReviveWnd::Countdown() {
    SetImageCountDount(m_time);
    if (auto* ring = m_timeImg.Get()) ring->SetFillAmount(m_time * 0.25f);
    while (true) {
        co_await engine::Seconds(1.f);
        // An advertisement on screen holds the count: the player is watching it.
        while (AdsManager::GetOrCreate() && AdsManager::GetOrCreate()->IsRewardedShowPending()) co_await engine::NextFrame();
        --m_time;
        auto* ring = m_timeImg.Get();
        // The routine runs on the UI root and can outlast the image; it then stops without ending
        // the game.
        if (!ring) co_return;
        ring->SetFillAmount(m_time * 0.25f);
        SetImageCountDount(m_time);
        if (m_time < 0) {
            EndGame();
            co_return;
        }
    }
}

void ReviveWnd::SetImageCountDount(int value) {
    // Values map to digits as 4 to "4", 3 to "3", 2 to "2" and 1 to "1"; 0 and below also show
    // "1", so the last digit stays for the final steps.
    const int k = std::max(value - 1, 0);
    // A value beyond the list leaves the shown digit alone, and the test also covers a list not
    // yet filled.
    if (k >= static_cast<int>(m_TimeLst.size())) return;
    for (auto& digit : m_TimeLst) screens::SetActive(digit.Get(), false);
    screens::SetActive(m_TimeLst[static_cast<size_t>(k)].Get(), true);
}

int ReviveWnd::ShownDigit() const {
    for (size_t i = 0; i < m_TimeLst.size(); ++i)
        if (m_TimeLst[i] && m_TimeLst[i]->ActiveSelf()) return static_cast<int>(i) + 1;
    return 0;
}

float ReviveWnd::RingFill() const { return m_timeImg ? m_timeImg->FillAmount() : 0.f; }

double ReviveWnd::GetOnContinueTime() const {
    // A large answer before the first press lets that press pass the one-second test in
    // OnContinueBtn.
    if (m_OnLastTime == kNeverPressed) return 1e9;
    return engine::Time::RealtimeSinceStartup() - m_OnLastTime;
}

void ReviveWnd::OnContinueBtn() {
    // Presses less than a second after the last accepted one are dropped, so a double tap asks for
    // one advertisement.
    if (m_Ended || GetOnContinueTime() < 1.0) return;
    // Only the number is reset here; the running routine is not restarted, so its next step goes
    // from 4 to 3.
    m_time = kStartTime;
    screens::PlaySound("button_2");
    const SongData* song = Current();
    AnalyticHelper::SetButtonClick("500", "ReviveWnd", CurrentId());
    AnalyticHelper::FireEvent("click_revive", ReportParams{{"song_id", CurrentId()}, {"song_name", song ? song->Name : ""}}, {});
    // Released when the window closes, so a late outcome never reaches a closed offer.
    m_RewardListener.Set([this] { ReviveSuccess(); }, [this] { ReStartTiming(); }, [this] { OnRewardFailed(); });
    if (auto* ads = AdsManager::GetOrCreate())
        ads->TryShowRewardAds("revive", "revive", "revive", m_RewardListener.WhileSet([this] { OnRewardFailed(); }), false);
    m_OnLastTime = engine::Time::RealtimeSinceStartup();
}

void ReviveWnd::OnRewardFailed() {
    // A failure that arrives after the offer is settled neither restarts the countdown nor shows
    // the hint.
    if (m_Ended) return;
    ReStartTiming();
    HintBoxWnd::Show(screens::Text("network_failed"));
}

void ReviveWnd::ReviveSuccess() {
    EngineLog::Error("Revive Success");
    AnalyticHelper::FireEvent("click_revive_success", ReportParams{{"song_id", CurrentId()}}, {FireEventType::ShuShu});
    Revive();
}

void ReviveWnd::Revive() {
    if (m_Ended) return;
    // Set before Close and before the flow is called, so a reward and a VIP refresh arriving
    // together count as one revive.
    m_Ended = true;
    MyDataManager::SetReviveTimes(MyDataManager::ReviveTimes() + 1);
    Close();  // takes back the reward listeners
    if (GameManager* flow = GameManager::Find()) flow->GameRevive();
}

void ReviveWnd::OnVipRefresh() {
    if (MyDataManager::IsVIP()) Revive();
}

void ReviveWnd::ReStartTiming() {
    // Without this test a late outcome could start a countdown for an offer that is already over.
    if (m_Ended) return;
    if (auto* group = m_winCanvasGroup.Get()) {
        group->interactable = true;
        group->alpha = 1.f;
    }
    if (auto* button = m_continueBtn.Get()) button->SetInteractable(true);
    // From the top: the count went on while the advertisement was being waited for.
    m_time = kStartTime;
    // The old routine is stopped before the new one starts, since both would count down the same
    // m_time.
    StopCountdown();
    StartCountdown();
}

void ReviveWnd::ReloadSong() {
    if (SongData* song = Current()) {
        // The play mark is cleared before the in-game window closes; without a current song only
        // the window is closed.
        song->IsPlay = false;
        if (auto ingameWnd = IngameWnd::Live()) ingameWnd->Close();
    } else if (auto ingameWnd = IngameWnd::Live()) {
        ingameWnd->Close();
    }
}

// Passing false leaves out the click report and the button sound, as nobody pressed anything.
void ReviveWnd::EndGame() { RetrySong(false); }

void ReviveWnd::OnClickNoTxt() { RetrySong(true); }

// The countdown's end and the retry press give the run up the same way, in the retry
// press's order: the offer closes before the song loads again, so the loading bar and the
// home window that the load opens come after it.
void ReviveWnd::RetrySong(bool pressed) {
    if (m_Ended) return;
    // Set first, so that nothing triggered by the advertisement or by the closing windows can
    // still revive or retry.
    m_Ended = true;
    if (pressed) AnalyticHelper::SetButtonClick("501", "ReviveWnd", CurrentId());
    if (auto* ads = AdsManager::GetOrCreate()) ads->ShowInterstitialVideo("revive", "revive", "revive", [] {}, [] {}, true);
    if (pressed) screens::PlaySound("button_3");
    ReloadSong();
    Close();
    GameManager* flow = GameManager::Find();
    // The song is looked up again after both windows have closed, and without a flow or a song
    // nothing is loaded.
    if (SongData* song = Current(); flow && song) flow->InitCurrentSongData(*song);
}

}  // namespace game
