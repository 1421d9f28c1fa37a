/*
 * Decides whether a rewarded, interstitial or banner ad may be shown, drives the attached network
 * to load and show it, and turns the network's callbacks into listener calls and funnel events. A
 * rewarded request passes the membership and daily checks, waits in a coroutine until an ad is
 * ready or time runs out, then shows it; the outcome arrives later through the callbacks, which
 * read the page, situation and play state stored on the manager. Interstitials choose between two
 * units and load the next ad after closing. RewardListenerScope, at the end, ties a screen's
 * outcome actions to that screen's lifetime.
 */
#include "services/AdsManager.h"

#include <chrono>

#include "data/Prefs.h"
#include "engine/core/Time.h"
#include "foundation/GameLog.h"
#include "foundation/PlatformCall.h"
#include "services/AdDataStore.h"
#include "services/AnalyticHelper.h"

namespace game {

namespace {

using VonkaGameLibs::DataManager;
const AnalyticHelper::Outlets kF{FireEventType::Firebase};
const AnalyticHelper::Outlets kS{FireEventType::ShuShu};
const AnalyticHelper::Outlets kFA{FireEventType::Firebase, FireEventType::Appflyers};

std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

// Null detaches the network, and the functions below then treat ads as unavailable. A network
// attached before the manager starts gets its init() from Start(), a later one gets it here. The
// listener is set first, so events raised during init() already have a receiver.
void AdsManager::SetNetwork(AdNetwork* network) {
    mAdNetwork = network;
    if (!network) return;
    network->SetListener(this);
    if (HasStarted()) network->init();  // attached late: start it now
}

void AdsManager::Start() {
    if (AdNetwork* network = Network()) network->init();
}

// Fractional seconds since the epoch unless a clock was injected. This is calendar time, so
// changing the device clock shifts the interval measured from it.
double AdsManager::WallNow() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AdsManager::HoldOpenAds(int seconds) {
    if (openAdHold_) return openAdHold_(seconds);
    VonkaGameLibs::Utils::SetOpenAdWaitTime(seconds);
}

// Subtracts in double and narrows only the difference: near 1.7e9 epoch seconds a float moves in
// steps of 128, far too coarse for the 10-second check. Before the first interstitial the stored
// time is -1e12, so the result is about 1e12 and passes that check.
float AdsManager::GetShowInterPastTime() const { return static_cast<float>(WallNow() - m_LastIntersTime); }

// ---- rewarded ----

void AdsManager::TryShowRewardAds(const std::string& type, const std::string& page, const std::string& situation,
                                  FailCallback failCallback, bool wait) {
    DataManager& data = DataManager::Instance();
    if (data.IsVIP()) return m_onRewardAdDidClose.Invoke();  // members are rewarded without an advertisement
    // With Adv_Max at 30, a day count of 30 still passes and 31 is refused. The count grows in
    // RewardedVideoAdDidClose, only for ads watched to the reward.
    if (data.DayAdvCount() > Adv_Max) {
        m_onDayAdvCountUpperlimit.Invoke();
        m_onRewardAdFail.Invoke();
        return;
    }
    // Kept on the manager because the open, close, fail and click handlers report them long after
    // this call has returned.
    currentAdPosition = page;
    event_situation = situation;
    AnalyticHelper::FireEvent("gt_ad_request", ReportParams{{"ad_type", Text("adv")}}, kF);
    StartRoutine(NotAvailableToDo(type, std::move(failCallback), wait));
}

// Parameters are taken by value because the coroutine outlives the caller's strings. If no ad is
// ready it asks for a load and polls once per frame, asking again every 2 seconds. With the
// default wait of 3 seconds that means one load at the start, another just after 2, and giving up
// just after 3.
engine::Routine AdsManager::NotAvailableToDo(std::string type, FailCallback failCallback, bool wait) {
    AdNetwork* network = Network();
    bool ready = network && network->isAdVideoAvailable();
    if (!ready) {
        // The hook opens the waiting window and answers how many seconds to wait; without a hook
        // the wait is 3 seconds.
        const float waitSeconds = m_onAdWatingWnd ? m_onAdWatingWnd() : 3.f;
        if (network) network->cacheAdVideo();
        float elapsed = 0.f;
        float retryMark = 2.f;
        while (true) {
            // Fetched again on each pass, since the network may be replaced or destroyed while the
            // coroutine is suspended.
            network = Network();
            ready = network && network->isAdVideoAvailable();
            // Readiness is sampled before the time check, so an ad that arrives on the very last
            // frame is still shown.
            if (ready || elapsed > waitSeconds) break;
            co_await engine::NextFrame();
            // Unscaled time keeps the wait running while the game's time scale is zero.
            elapsed += engine::Time::UnscaledDeltaTime();
            if (elapsed > retryMark) {
                retryMark += 2.f;
                if (AdNetwork* again = Network()) again->cacheAdVideo();
            }
        }
        // Reached only when the waiting hook had its turn above, so opening and closing stay
        // paired; it also runs before the ad or the failure callback.
        if (m_onAdWatingWndClose) m_onAdWatingWndClose();
    }
    if (ready) {
        AnalyticHelper::FireEvent("gt_ad_send", ReportParams{{"ad_type", Text("adv")}, {"ad_code", Text("ad_available")}}, kF);
        ShowRewardAds(type, wait);
        co_return;
    }
    m_onAdNotReady.Invoke();
    if (failCallback) failCallback("error");
    AnalyticHelper::FireEvent("gt_ad_send", ReportParams{{"ad_type", Text("adv")}, {"ad_code", Text("ad_not_available")}}, kF);
}

// Checks availability again because the retry arrives here after a delay. When nothing is ready it
// asks for a load and, if wait is set, tries once more 3 seconds later; the retry passes wait as
// false, so it can't chain.
void AdsManager::ShowRewardAds(const std::string& type, bool wait) {
    AdNetwork* network = Network();
    if (network && network->isAdVideoAvailable()) {
        // Must be raised before the show call: RewardedVideoAdShowFailedEvent treats a failure
        // that arrives without it as a mere load failure and tells no screen.
        rewardShowPending_ = true;
        network->showAdVideo(type);
        // Keeps app-open ads from appearing on top of or right after this one. The close and fail
        // handlers lift both this hold and the flag below.
        HoldOpenAds(60);
        DataManager::Instance().CanShowOpenAd = false;
        mRewardType = type;
        GameLog::Debug("(GameLog)=>展示奖励视频 {0}", type);
        return;
    }
    GameLog::Debug("(GameLog)=>展示奖励视频失败 {0}", type);
    if (network) network->cacheAdVideo();
    if (wait) StartRoutine(RetryRewardAdsAfter(type, 3.f));
}

engine::Routine AdsManager::RetryRewardAdsAfter(std::string type, float seconds) {
    co_await engine::RealSeconds(seconds);
    ShowRewardAds(type, false);
}

// Counts the view in the saved lifetime total and reports the new total as a user property. The
// Load state set here becomes PLAY at the next Update().
void AdsManager::RewardedVideoAdDidOpen() {
    AnalyticHelper::FireEvent("gt_ad_show",
                              ReportParams{{"ad_type", Text("adv")}, {"ad_position", currentAdPosition},
                                           {"ad_position_type", currentAdType}},
                              kFA);
    const int32_t shown = Prefs::AddClamped("total_adv_show", 1);
    AnalyticHelper::AddUserSet("total_adv_show", ReportParams{{"total_adv_show", shown}});
    mAdPlayState = AdPlayState::Load;
}

// Only records that the reward was earned; it is paid when the ad closes. Update() leaves GIVEN
// alone, so the mark survives however many frames pass before the close.
void AdsManager::RewardedVideoAdDidGiven(const std::string&) { mAdPlayState = AdPlayState::GIVEN; }

void AdsManager::RewardedVideoAdDidClose() {
    HoldOpenAds(0);
    DataManager::Instance().CanShowOpenAd = true;
    rewardShowPending_ = false;
    // Read before any listener runs, because a listener may start another ad and change the play
    // state, while the result event below still needs this outcome.
    const bool given = mAdPlayState == AdPlayState::GIVEN;
    if (given) {
        DataManager& data = DataManager::Instance();
        // Only a rewarded view uses up the daily allowance; a skipped one leaves the count as it
        // was.
        data.SetDayAdvCount(data.DayAdvCount() + 1);
        // Emptied before running, so a listener may register the next request's action.
        ListenerList<> listeners = std::exchange(m_onRewardAdDidClose, {});
        listeners.Invoke();
    } else {
        ListenerList<> listeners = std::exchange(m_onRewardAdNoCompleteClose, {});
        listeners.Invoke();
    }
    AnalyticHelper::FireEvent("gt_ad_show_end",
                              ReportParams{{"ad_type", Text("adv")}, {"ad_position", currentAdPosition},
                                           {"ad_position_type", currentAdType},
                                           {"result", Text(given ? "success" : "skip")}},
                              kF);
    mAdPlayState = AdPlayState::CLOSE;
    const AdNetwork* network = Network();
    AnalyticHelper::FireEvent("adv_show_success",
                              ReportParams{{"page", currentAdPosition}, {"event_situation1", event_situation},
                                           {"ads_type1", Text("adv")},
                                           {"ads_id1", network ? network->RewardedUnitId() : std::string()}},
                              kS);
}

void AdsManager::RewardedVideoAdShowFailedEvent(const std::string& msg) {
    // Load failures also arrive here; only the failure of an advertisement the player
    // is waiting for concerns the screen that asked for it.
    if (!rewardShowPending_) return GameLog::Debug("(GameLog)=>奖励视频加载失败 {0}", msg);
    rewardShowPending_ = false;
    mAdPlayState = AdPlayState::FAIL;
    AnalyticHelper::FireEvent("gt_ad_show_end",
                              ReportParams{{"ad_type", Text("adv")}, {"ad_position", currentAdPosition},
                                           {"ad_position_type", currentAdType}, {"result", Text("fail")}},
                              kF);
    HoldOpenAds(0);
    DataManager::Instance().CanShowOpenAd = true;
    // Runs last, once the pending flag and the app-open hold are cleared, so a listener can
    // request another ad from a settled state.
    m_onRewardAdFail.Invoke();
}

void AdsManager::RewardedVideoAdDidClick() {
    AnalyticHelper::FireEvent("adv_adclick", ReportParams{{"ad_position", currentAdPosition}}, kF);
}

// Clears all three outcomes no matter who set them, unlike RewardListenerScope::Release(), which
// removes only its own.
void AdsManager::RemoveAllRewardListeners() {
    m_onRewardAdFail.Clear();
    m_onRewardAdNoCompleteClose.Clear();
    m_onRewardAdDidClose.Clear();
}

// ---- interstitial ----

void AdsManager::ShowInterstitialVideo(const std::string& type, const std::string& page, const std::string& situation,
                                       Action succeessCallback, Action failCallback, bool) {
    // Refused like every other refusal, so the caller's flow goes on.
    if (GetShowInterPastTime() < 10.f) {
        if (failCallback) failCallback();
        return;
    }
    currentAdPosition = page;
    event_situation = situation;
    DataManager& data = DataManager::Instance();
    // Members and players with interstitials removed get the failure callback, which lets the
    // calling flow carry on without an ad.
    if (data.IsVIP() || data.RemoveInterAd()) {
        if (failCallback) failCallback();
        return;
    }
    if (data.DayAdiCount() > Adi_Max) {
        GameLog::Error("插屏展示大于" + std::to_string(Adi_Max) + "次，不展示");
        if (failCallback) failCallback();
        return;
    }
    // Down while a unit is being chosen; ShowInterAd raises it again after showing, and so does
    // the path below where no unit is ready.
    AdiAvailable = false;
    AnalyticHelper::FireEvent("gt_ad_request", ReportParams{{"ad_type", Text("adi")}}, kF);
    mInterstitialType = type;
    mIsFirst = false;
    mIsFirstInters = false;

    AdNetwork* network = Network();
    const bool firstReady = network && network->isInterstitialVideoAvailable();
    // The result page prefers the first unit and falls back to the second; other pages do the
    // reverse. With both ready, the result page shows the first and any other page the second;
    // with one ready, every page gets that one. With the option off only the first unit is
    // considered.
    if (config_.useInterAdDoubleId) {
        const bool secondReady = network && network->isInterstitialVideoAvailable_New();
        const bool resultPage = page == PageTypeName(PageType::result);
        if (resultPage && firstReady) return ShowOldInterAd(type, succeessCallback);
        if (secondReady) return ShowNewInterAd(type, succeessCallback);
        if (!resultPage && firstReady) return ShowOldInterAd(type, succeessCallback);
    } else if (firstReady) {
        return ShowOldInterAd(type, succeessCallback);
    }
    AdiAvailable = true;
    if (failCallback) failCallback();
    // Loads an interstitial for a later request; this one has already been answered with a
    // failure.
    StartRoutine(PrepareVideo(0.f, false));
    GameLog::Debug("(GameLog)=>展示激励视频失败 {0}", type);
}

// Needs an attached network, which callers ensure by first finding a unit ready on it. The
// callback runs as soon as the show call returns, not when the ad closes; ShowIntersAdCallback is
// the one for closing.
void AdsManager::ShowInterAd(const std::string& type, const Action& callback, bool secondUnit) {
    AdNetwork* network = Network();
    AnalyticHelper::FireEvent("adi_isready", ReportParams{{"ready", int32_t{1}}}, kS);
    const std::string unitId = secondUnit ? network->InterstitialUnitId_New() : network->InterstitialUnitId();
    AnalyticHelper::FireEvent("adi_show_success",
                              ReportParams{{"page", currentAdPosition}, {"event_situation1", event_situation},
                                           {"ads_type1", Text("adi")}, {"ads_id1", unitId}},
                              kS);
    // The 10-second gap between interstitials is measured from the show request, so time spent
    // watching counts towards it.
    m_LastIntersTime = WallNow();
    if (secondUnit) {
        network->showInterstitialVideo_New();
    } else {
        network->showInterstitialVideo();
    }
    HoldOpenAds(60);
    DataManager::Instance().CanShowOpenAd = false;
    if (callback) callback();
    AdiAvailable = true;
    GameLog::Debug("(GameLog)=>展示奖励视频 " + type);
}

void AdsManager::InterstitialAdShowEvent(const std::string&) {
    mAdPlayState = AdPlayState::Load;
    const int32_t shown = Prefs::AddClamped("total_adi_show", 1);
    AnalyticHelper::AddUserSet("total_adi_show", ReportParams{{"total_adi_show", shown}});
}

// Starts loading the next interstitial at once, lifts the app-open hold and runs the closing
// callback. The daily count that ShowInterstitialVideo checks rises here, on closing, rather than
// on showing.
void AdsManager::InterstitialAdClosedEvent() {
    StartRoutine(PrepareVideo(0.f, false));
    mAdPlayState = AdPlayState::CLOSE;
    HoldOpenAds(0);
    DataManager& data = DataManager::Instance();
    data.CanShowOpenAd = true;
    if (ShowIntersAdCallback) ShowIntersAdCallback();
    data.SetDayAdiCount(data.DayAdiCount() + 1);
}

// Runs the same callback as a normal close, so a flow waiting on it continues although nothing was
// displayed.
void AdsManager::InterstitialAdDisplayFailEvent() {
    if (ShowIntersAdCallback) ShowIntersAdCallback();
}

void AdsManager::InterstitialAdClickedEvent(const std::string&) {
    AnalyticHelper::FireEvent("adi_adclick", ReportParams{{"ad_position", currentAdPosition}}, kF);
}

void AdsManager::InterstitialAdReadyEvent() { GameLog::Debug("(GameLog)=>插屏加载成功"); }

void AdsManager::InterstitialAdLoadFailedEvent(const std::string& msg) { GameLog::Debug("(GameLog)=>插屏加载失败 {0}", msg); }

// Gives a network that is missing or not initialized a single 0.1-second grace period, then adds
// the requested delay: CheckAdLoad() passes 1 second, so the load starts after about 1.1. The
// network is fetched again after the waits. Only the first load also requests a rewarded ad, if
// none is ready.
engine::Routine AdsManager::PrepareVideo(float delay, bool isFirstLoad) {
    if (AdNetwork* network = Network(); !network || !network->isInitialized()) co_await engine::RealSeconds(0.1f);
    if (delay > 0.f) co_await engine::RealSeconds(delay);
    AdNetwork* network = Network();
    if (!network) co_return;
    network->cacheInterstitialVideo();
    if (isFirstLoad && !network->isAdVideoAvailable()) network->cacheAdVideo();
}

// ---- banner and the rest ----

void AdsManager::ShowBanner() {
    // Returns before touching the status, so a member's banner status stays as it was.
    // HideBanner() has no such check, so a banner shown before membership can still be taken down.
    if (DataManager::Instance().IsVIP()) return;
    AdNetwork* network = Network();
    if (!network) return;
    network->ShowBannerUnit();
    network->bannerStatus = BANNER_STATUS::SHOWED;
    if (m_onShowBanner) m_onShowBanner(true);
}

void AdsManager::HideBanner() {
    AdNetwork* network = Network();
    if (!network) return;
    network->HideBannerUnit();
    network->bannerStatus = BANNER_STATUS::HIDE;
    if (m_onShowBanner) m_onShowBanner(false);
}

// Holds the banner back until the player has finished at least one game.
void AdsManager::ShowBannerNotFirst() {
    if (DataManager::Instance().FinishGameTimes() > 0) ShowBanner();
}

// Without a network the answer is LOADING, the same value a new network starts with.
BANNER_STATUS AdsManager::GetBannerStatus() const {
    const AdNetwork* network = Network();
    return network ? network->bannerStatus : BANNER_STATUS::LOADING;
}

void AdsManager::ShowDebugView() {
    if (AdNetwork* network = Network()) network->showDebugView();
}

bool AdsManager::IsAdVideoAvailable() const {
    AdNetwork* network = Network();
    return network && network->isAdVideoAvailable();
}

bool AdsManager::IsInterstitVideoAvailable() const {
    AdNetwork* network = Network();
    return network && network->isInterstitialVideoAvailable();
}

void AdsManager::SetAdPosition(const std::string& adPos, const std::string& adType) {
    currentAdPosition = adPos;
    currentAdType = adType;
}

// Makes the event states transient: FAIL and CLOSE fall back to NONE, and Load advances to PLAY,
// at the next update. PLAY and GIVEN stay until another callback changes them. Rewarded and
// interstitial ads share this one state.
void AdsManager::Update() {
    switch (mAdPlayState) {
    case AdPlayState::FAIL:
    case AdPlayState::CLOSE:
        mAdPlayState = AdPlayState::NONE;
        break;
    case AdPlayState::Load:
        mAdPlayState = AdPlayState::PLAY;
        break;
    default:
        break;
    }
}

RewardListenerScope::RewardListenerScope(Action onReward, Action onNotCompleted, Action onFail) {
    Set(std::move(onReward), std::move(onNotCompleted), std::move(onFail));
}

// Drops the scope's earlier binding first, then replaces the manager's action for each outcome and
// keeps the returned ids for Release(). If there is no manager the scope stays unbound, and
// callbacks made by WhileSet() do nothing.
void RewardListenerScope::Set(Action onReward, Action onNotCompleted, Action onFail) {
    Release();
    AdsManager* manager = AdsManager::GetOrCreate();
    if (!manager) return;
    manager_ = manager;
    // A fresh token for each binding: callbacks made under an earlier Set() hold the old one and
    // stay silent.
    token_ = std::make_shared<int>(0);
    reward_ = manager->AddRewardedViewCallback(std::move(onReward));
    notCompleted_ = manager->AddRewardedViewNoCompleteCallback(std::move(onNotCompleted));
    fail_ = manager->AddRewardAdFailCallback(std::move(onFail));
}

// The returned ids are deliberately dropped, so no scope can remove this action by id. The empty
// actions clear whatever the previous screen had bound to the other two outcomes.
void RewardListenerScope::SetPurchaseReward(Action onReward) {
    AdsManager* manager = AdsManager::GetOrCreate();
    if (!manager) return;
    manager->AddRewardedViewCallback(std::move(onReward));
    manager->AddRewardedViewNoCompleteCallback({});
    manager->AddRewardAdFailCallback({});
}

// Expires the token even when the manager is already gone, which silences WhileSet() callbacks
// still held elsewhere. Resetting the manager and ids makes a second call, such as the
// destructor's after an explicit release, do nothing.
void RewardListenerScope::Release() {
    token_.reset();
    if (AdsManager* manager = manager_.Get()) {
        manager->m_onRewardAdDidClose.Remove(reward_);
        manager->m_onRewardAdNoCompleteClose.Remove(notCompleted_);
        manager->m_onRewardAdFail.Remove(fail_);
    }
    manager_ = nullptr;
    reward_ = notCompleted_ = fail_ = 0;
}

// Turns false once the reward has been paid, because closing a rewarded ad empties that list, and
// also when another binding has replaced this one.
bool RewardListenerScope::IsRewardSet() const {
    const AdsManager* manager = manager_.Get();
    return manager && manager->m_onRewardAdDidClose.Contains(reward_);
}

// Holds the token weakly, so the callback doesn't extend the binding. Call it after Set(): it
// captures the token of that moment, and one made before any Set() never runs its action. The
// error text is ignored.
AdsManager::FailCallback RewardListenerScope::WhileSet(Action action) const {
    return [token = std::weak_ptr<int>(token_), action = std::move(action)](const std::string&) {
        if (!token.expired() && action) action();
    };
}

}  // namespace game
