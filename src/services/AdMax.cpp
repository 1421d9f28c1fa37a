/*
 * Drives the advertisement SDK for rewarded, interstitial and banner units. init() copies the unit
 * ids, starts the SDK, installs the handlers from Events(), creates the banner and prepares
 * Taichi. From then on the handlers keep the cycle going: a closed or undisplayable advertisement
 * is loaded again at once, a failed load after a delay, and the outcomes are passed to listener_.
 * Apart from init(), the public calls do nothing or answer false without an SDK.
 */
#include "services/AdMax.h"

#include "data/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "foundation/GameLog.h"
#include "services/Taichi.h"

namespace game {

void AdMax::init() {
    if (initialized) return GameLog::Error("[AdManager] AppLovin Is Has Initialized");
    if (!sdk_) return GameLog::Error("[AdManager] no advertisement SDK in this build");
    appKey = config_.appKey;
    // Must come before CreateBanner(), which takes the banner id from here.
    units_ = AdMaxType{config_.rewardAdId, config_.interAdId, config_.interAdId_2, config_.bannerId};
    sdk_->SetSdkKey(appKey);
    sdk_->Initialize();
    sdk_->SetEvents(Events());
    CreateBanner();
    Taichi* taichi = Taichi::GetOrCreate();
    taichi->SetTableUrl(config_.taichiUrl);
    taichi->InitTaichi();
    // The bundled table only fills an empty slot; a table that is already stored stays.
    if (Prefs::GetString("Taichi_Json_Data").empty()) {
        if (auto text = engine::Resources::LoadText("LocalData/Taichi")) Prefs::SetString("Taichi_Json_Data", *text);
    }
}

// The handlers capture this object, so it must outlive the SDK's use of them. They test listener_
// when they run, not when they are built, so a listener may be set or removed after init().
platform::MediationSdkEvents AdMax::Events() {
    platform::MediationSdkEvents events;
    events.interstitialClicked = [this](const platform::AdInfo& info) {
        if (listener_) listener_->InterstitialAdClickedEvent(info.unitId);
        GameLog::Error("InterstitialClicked");
    };
    events.interstitialLoaded = [this](const platform::AdInfo&) {
        GameLog::Error("InterstitialLoaded success");
        retryInterAttempt = 0;
        if (listener_) {
            listener_->CountLoadResult();
            listener_->InterstitialAdReadyEvent();
        }
    };
    // The failure is not counted here; ScheduleInterstitialReload() does that, and only when it
    // really starts a reload.
    events.interstitialLoadFailed = [this](const std::string&, const std::string& error) {
        if (listener_) listener_->InterstitialAdLoadFailedEvent(error);
        ScheduleInterstitialReload();
    };
    events.interstitialDisplayFailed = [this](const platform::AdInfo&, const std::string&) {
        if (listener_) listener_->InterstitialAdDisplayFailEvent();
        cacheInterstitialVideo();
    };
    events.interstitialHidden = [this](const platform::AdInfo&) {
        // Reloading before the listener hears of the close means that the unit is chosen by the
        // advertisement just shown, whatever the listener does in its close handler.
        cacheInterstitialVideo();
        if (listener_) listener_->InterstitialAdClosedEvent();
    };
    // Interstitial revenue is taken on display, rewarded revenue when the reward is given, and
    // banner revenue when the SDK reports it paid.
    events.interstitialDisplayed = [this](const platform::AdInfo& info) { CalRevenue(info.revenue); };

    events.rewardedLoaded = [this](const platform::AdInfo&) {
        // A successful load restarts the retry schedule, so the next failure begins with its first
        // delay.
        rewardRetry_.Reset();
        if (listener_) listener_->CountLoadResult();
    };
    events.rewardedLoadFailed = [this](const std::string&, const std::string& error) {
        ScheduleRewardedReload(rewardRetry_.NextDelay());
        // A failed load is passed on through the same listener call as a failed display.
        if (listener_) {
            listener_->CountLoadResult();
            listener_->RewardedVideoAdShowFailedEvent(error);
        }
    };
    events.rewardedDisplayFailed = [this](const platform::AdInfo&, const std::string& error) {
        cacheAdVideo();
        if (listener_) listener_->RewardedVideoAdShowFailedEvent(error);
    };
    events.rewardedDisplayed = [this](const platform::AdInfo&) {
        if (listener_) listener_->RewardedVideoAdDidOpen();
    };
    events.rewardedClicked = [this](const platform::AdInfo&) {
        if (listener_) listener_->RewardedVideoAdDidClick();
    };
    events.rewardedHidden = [this](const platform::AdInfo&) {
        cacheAdVideo();
        if (listener_) listener_->RewardedVideoAdDidClose();
    };
    // The reward first, then its revenue: an advertisement closed early earns nothing.
    events.rewardedRewardReceived.push_back([this](const platform::AdInfo&) {
        if (listener_) listener_->RewardedVideoAdDidGiven("reward");
    });
    events.rewardedRewardReceived.push_back([this](const platform::AdInfo& info) { CalRevenue(info.revenue); });

    events.bannerLoadFailed = [this](const std::string&, const std::string& error) {
        GameLog::Error("banner load failed : errorCode " + error);
        bannerStatus = BANNER_STATUS::FAILED;
        if (listener_) listener_->CountLoadResult();
        ScheduleBannerReload(bannerRetry_.NextDelay());
    };
    events.bannerLoaded = [this](const platform::AdInfo&) {
        GameLog::Error("banner load success ");
        bannerRetry_.Reset();
        bannerStatus = BANNER_STATUS::LOADED;
        if (listener_) {
            listener_->CountLoadResult();
            listener_->SetBannerLoaded();
        }
    };
    events.bannerRevenuePaid = [this](const platform::AdInfo& info) { CalRevenue(info.revenue); };
    events.sdkInitialized = [this] {
        GameLog::Info("[AdManager] AppLovin SDK is initialized, start loading ads");
        // The only place shown here where the flag turns true; from then on init() stops with an
        // error.
        initialized = true;
    };
    return events;
}

// Also runs on every banner retry, so the colour and width are set again for the newly created
// banner.
void AdMax::CreateBanner() {
    sdk_->CreateBanner(units_.BannerId, platform::BannerPosition::BottomCenter);
    sdk_->SetBannerBackgroundColor(units_.BannerId, 0.f, 0.f, 0.f, 1.f);
    sdk_->SetBannerWidth(units_.BannerId, 320.f);
}

void AdMax::CalRevenue(double revenue) {
    // A sink takes the revenue over completely: while one is set, Taichi receives neither event.
    if (revenueSink_) return revenueSink_(revenue);
    Taichi* taichi = Taichi::GetOrCreate();
    taichi->ImpressionSuccessRevenue001Event(revenue);
    taichi->ImpressionSuccessEvent(revenue);
}

// The action is taken by value so that the coroutine owns a copy; a reference to the caller's
// temporary would dangle after the wait. A delay of 0 or less runs the action without waiting.
engine::Routine AdMax::After(float seconds, std::function<void()> action) {
    if (seconds > 0.f) co_await engine::RealSeconds(seconds);
    action();
}

void AdMax::ScheduleRewardedReload(float delay) {
    StartRoutine(After(delay, [this] { cacheAdVideo(); }));
}

void AdMax::ScheduleInterstitialReload() {
    // Two units can fail close together, but one reload serves both: with failures at 0 and 0.4
    // seconds, the second returns here and a single reload runs 2 seconds after the first.
    if (interstitialReloadPending_) return;
    if (reachable_ && !reachable_()) return;  // offline: the next request or close reloads
    // Set only after the offline check. If it were set before that return, no routine would clear
    // it and every later reload would be blocked.
    interstitialReloadPending_ = true;
    if (listener_) listener_->CountLoadResult();
    StartRoutine(After(2.f, [this] {
        // Cleared before the load, so a failure reported during that call can schedule the next
        // reload.
        interstitialReloadPending_ = false;
        cacheInterstitialVideo();
    }));
}

// A failing banner is created again on the rewarded schedule, not every frame.
void AdMax::ScheduleBannerReload(float delay) {
    StartRoutine(After(delay, [this] { CreateBanner(); }));
}

bool AdMax::isAdVideoAvailable() {
    // Without an SDK this is false, and the unit is never queried.
    const bool ready = sdk_ && sdk_->IsRewardedReady(units_.Reward_Android);
    GameLog::Debug("[AdManager] isAdVideoAvailable " + units_.Reward_Android + " " + (ready ? "true" : "false"));
    return ready;
}

void AdMax::cacheAdVideo() {
    if (!sdk_) return;
    GameLog::Debug("[AdManager] AppLovin SDK is cacheAdVideo" + units_.Reward_Android);
    sdk_->LoadRewarded(units_.Reward_Android);
}

void AdMax::showAdVideo(const std::string& placeId) {
    if (!sdk_) return;
    GameLog::Debug("[AdManager] showAdVideo " + placeId);
    sdk_->ShowRewarded(units_.Reward_Android);  // one rewarded unit whatever the placement
}

bool AdMax::isInterstitialVideoAvailable() { return sdk_ && sdk_->IsInterstitialReady(units_.Interstitial_android); }

bool AdMax::isInterstitialVideoAvailable_New() {
    return sdk_ && sdk_->IsInterstitialReady(units_.Interstitial_android_new);
}

// Picks which unit to load from the placement shown last, because that is the one used up. With
// useInterAdDoubleId off it is always the first unit. With it on, SettlementWnd loads the first
// and OtherWnd the second, while None, which also stands for a missing listener, loads both.
void AdMax::cacheInterstitialVideo() {
    if (!sdk_) return;
    const std::string& first = units_.Interstitial_android;
    const std::string& second = units_.Interstitial_android_new;
    const LastInterAdShowed last = listener_ ? listener_->GetLastInterAdShowed() : LastInterAdShowed::None;
    const std::string prefix = "[AdManager] AppLovin SDK is cacheInterstitialVideo";
    if (!config_.useInterAdDoubleId || last == LastInterAdShowed::SettlementWnd) {
        GameLog::Debug(prefix + first);
        return sdk_->LoadInterstitial(first);
    }
    // For example, after showInterstitialVideo_New() is closed, the last placement is OtherWnd, so
    // with two ids in use only Interstitial_android_new is requested.
    if (last == LastInterAdShowed::OtherWnd) {
        GameLog::Debug(prefix + second);
        return sdk_->LoadInterstitial(second);
    }
    GameLog::Debug(prefix + first + "," + second);
    sdk_->LoadInterstitial(first);
    sdk_->LoadInterstitial(second);
}

void AdMax::showInterstitialVideo() {
    if (!sdk_) return;
    // Recorded before the show call, because the hidden and display-failed handlers reload by this
    // value. Set later, a failure reported during the call would reload by the previous placement.
    if (listener_) listener_->SetLastInterAdShowed(LastInterAdShowed::SettlementWnd);
    sdk_->ShowInterstitial(units_.Interstitial_android);
    // Sent once the show is requested, not once it is on screen; a display failure arrives
    // separately through InterstitialAdDisplayFailEvent().
    if (listener_) listener_->InterstitialAdShowEvent("");
}

// Mirrors showInterstitialVideo() for the second unit. The recorded placement and the unit shown
// must stay paired as cacheInterstitialVideo() expects, or the wrong unit would be reloaded.
void AdMax::showInterstitialVideo_New() {
    if (!sdk_) return;
    if (listener_) listener_->SetLastInterAdShowed(LastInterAdShowed::OtherWnd);
    sdk_->ShowInterstitial(units_.Interstitial_android_new);
    if (listener_) listener_->InterstitialAdShowEvent("");
}

void AdMax::showDebugView() {
    GameLog::Info("[AdManager] AppLovin SDK is showDebugView");
    if (!sdk_) return;
    // Verbose logging stays on after the debugger closes, as nothing here turns it off again.
    sdk_->SetVerboseLogging(true);
    sdk_->ShowMediationDebugger();
}

void AdMax::ShowBannerUnit() {
    if (sdk_) sdk_->ShowBanner(units_.BannerId);
}

void AdMax::HideBannerUnit() {
    if (sdk_) sdk_->HideBanner(units_.BannerId);
}

void AdMax::Update() {
    // Unscaled time keeps the SDK advancing while the game's time scale is 0, as in a pause.
    if (sdk_) sdk_->Pump(engine::Time::UnscaledDeltaTime());
}

}  // namespace game
