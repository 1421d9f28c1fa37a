#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"
#include "services/AdNetwork.h"
#include "services/AdsTypes.h"
#include "services/ListenerList.h"
#include "services/VonkaSdkSettings.h"

namespace game {

// The one place the game asks for advertisements: decides whether one may be shown,
// which interstitial unit to use, what happens while the player waits for a rewarded
// one, which listener runs when it ends and which funnel events describe it.
class AdsManager : public MonoSingleton<AdsManager>, public AdNetworkListener {
public:
    using FailCallback = std::function<void(const std::string&)>;
    using Action = std::function<void()>;

    // Set when the scene is built, before the manager starts.
    void SetNetwork(AdNetwork* network);
    AdNetwork* Network() const { return mAdNetwork.Get(); }
    void SetConfig(const VonkaGameLibs::VonkaSdkData& config) { config_ = config; }
    // Wall-clock seconds; tests move it.
    void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }
    // Holds app-open advertisements back for a number of seconds (0 releases them).
    void SetOpenAdHold(std::function<void(int)> hold) { openAdHold_ = std::move(hold); }

    // Requests from screens.
    void TryShowRewardAds(const std::string& type, const std::string& page, const std::string& event_situation,
                          FailCallback failCallback = {}, bool wait = false);
    void ShowInterstitialVideo(const std::string& type, const std::string& page, const std::string& event_situation,
                               Action succeessCallback = {}, Action failCallback = {}, bool isWait = false);
    // Each replaces the one listener of its outcome (the last request's action wins) and
    // answers its id. Windows bind through a RewardListenerScope member instead.
    using ListenerId = ListenerList<>::Id;
    ListenerId AddRewardedViewCallback(Action action) { return m_onRewardAdDidClose.Replace(std::move(action)); }
    ListenerId AddRewardedViewNoCompleteCallback(Action action) {
        return m_onRewardAdNoCompleteClose.Replace(std::move(action));
    }
    ListenerId AddRewardAdFailCallback(Action action) { return m_onRewardAdFail.Replace(std::move(action)); }
    void RemoveAllRewardListeners();
    void ClearAllAdCallback() { RemoveAllRewardListeners(); }

    void ShowBanner();
    void HideBanner();
    void ShowBannerNotFirst();
    BANNER_STATUS GetBannerStatus() const;
    void CheckAdLoad() { StartRoutine(PrepareVideo(1.f, true)); }
    void FirstLoadPrepareVideo() { CheckAdLoad(); }
    void ShowDebugView();
    bool IsAdVideoAvailable() const;
    bool IsInterstitVideoAvailable() const;
    void SetAdPosition(const std::string& adPos, const std::string& adType);
    // Seconds since the last interstitial was shown (huge before the first).
    float GetShowInterPastTime() const;

    // Handlers the network calls.
    void RewardedVideoAdDidOpen() override;
    void RewardedVideoAdDidGiven(const std::string& msg) override;
    void RewardedVideoAdDidClose() override;
    void RewardedVideoAdShowFailedEvent(const std::string& msg) override;
    void RewardedVideoAdDidClick() override;
    void InterstitialAdShowEvent(const std::string& msg) override;
    void InterstitialAdReadyEvent() override;
    void InterstitialAdClickedEvent(const std::string& msg) override;
    void InterstitialAdDisplayFailEvent() override;
    void InterstitialAdLoadFailedEvent(const std::string& msg) override;
    void InterstitialAdClosedEvent() override;
    void CountLoadResult() override { ++AdLoadedNum; }
    void SetBannerLoaded() override { BannerLoaded = true; }
    LastInterAdShowed GetLastInterAdShowed() const override { return lastInterAdShowed_; }
    void SetLastInterAdShowed(LastInterAdShowed shown) override { lastInterAdShowed_ = shown; }

    void Start() override;
    void Update() override;

    AdPlayState PlayState() const { return mAdPlayState; }
    // True from showing a rewarded advertisement until it closes or fails.
    bool IsRewardedShowPending() const { return rewardShowPending_; }

    // Hooks the app-lifetime object fills at start-up.
    std::function<float()> m_onAdWatingWnd;
    Action m_onAdWatingWndClose;
    std::function<void(bool)> m_onShowBanner;
    ListenerList<> m_onAdNotReady;
    ListenerList<> m_onDayAdvCountUpperlimit;
    // Reward listeners: at most the caller's one action each.
    ListenerList<> m_onRewardAdDidClose;
    ListenerList<> m_onRewardAdNoCompleteClose;
    ListenerList<> m_onRewardAdFail;

    Action ShowIntersAdCallback;
    int Adv_Max = 30;
    int Adi_Max = 20;
    bool BannerLoaded = false;
    int AdLoadedNum = 0;
    bool AdiAvailable = false;
    std::string mRewardType;
    std::string mInterstitialType = "ShowInts";
    std::string currentAdPosition;
    std::string currentAdType;
    std::string event_situation;

private:
    engine::Routine NotAvailableToDo(std::string type, FailCallback failCallback, bool wait);
    engine::Routine RetryRewardAdsAfter(std::string type, float seconds);
    engine::Routine PrepareVideo(float delay, bool isFirstLoad);
    void ShowRewardAds(const std::string& type, bool wait);
    void ShowOldInterAd(const std::string& type, const Action& callback) { ShowInterAd(type, callback, false); }
    void ShowNewInterAd(const std::string& type, const Action& callback) { ShowInterAd(type, callback, true); }
    void ShowInterAd(const std::string& type, const Action& callback, bool secondUnit);
    void HoldOpenAds(int seconds);
    double WallNow() const;

    engine::Ref<AdNetwork> mAdNetwork;
    VonkaGameLibs::VonkaSdkData config_;
    std::function<double()> wallClock_;
    std::function<void(int)> openAdHold_;
    AdPlayState mAdPlayState = AdPlayState::NONE;
    LastInterAdShowed lastInterAdShowed_ = LastInterAdShowed::None;
    double m_LastIntersTime = -1e12;  // the minimum date: long ago
    bool rewardShowPending_ = false;
    bool mIsFirst = true;
    bool mIsFirstInters = true;
};

// The way a screen binds the outcomes of its rewarded advertisement: a member of the
// window, released when it closes and when it goes. Set makes its actions the ones the
// next rewarded advertisement ends in, replacing whoever set them before (an empty action
// clears its outcome); Release takes back only its own, so a scope released after another
// has set theirs leaves those in place.
class RewardListenerScope {
public:
    using Action = AdsManager::Action;

    RewardListenerScope() = default;
    RewardListenerScope(Action onReward, Action onNotCompleted, Action onFail);
    ~RewardListenerScope() { Release(); }
    RewardListenerScope(const RewardListenerScope&) = delete;
    RewardListenerScope& operator=(const RewardListenerScope&) = delete;

    void Set(Action onReward, Action onNotCompleted = {}, Action onFail = {});
    void Release();
    // A reward that pays for a purchase whatever screen is up when the advertisement ends
    // (a song, a skin: the player has watched for it), so no screen releases it; like Set it
    // replaces the earlier actions, and the next binding replaces it. Holds no screen.
    static void SetPurchaseReward(Action onReward);
    // True while the reward action set last is still waiting for its advertisement.
    bool IsRewardSet() const;
    // `action` as a callback that runs only between this scope's Set and its Release: for
    // the request's own failure callback, which the manager may call after the window went.
    AdsManager::FailCallback WhileSet(Action action) const;

private:
    engine::Ref<AdsManager> manager_;
    AdsManager::ListenerId reward_ = 0, notCompleted_ = 0, fail_ = 0;
    std::shared_ptr<int> token_;  // lives from Set to Release
};

}  // namespace game
