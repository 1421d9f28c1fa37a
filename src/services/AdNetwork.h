#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "services/AdsTypes.h"

namespace game {

// What an advertisement network reports to the policy.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;

    virtual void RewardedVideoAdDidOpen() = 0;
    virtual void RewardedVideoAdDidGiven(const std::string& msg) = 0;
    virtual void RewardedVideoAdDidClose() = 0;
    virtual void RewardedVideoAdShowFailedEvent(const std::string& msg) = 0;
    virtual void RewardedVideoAdDidClick() = 0;
    virtual void InterstitialAdShowEvent(const std::string& msg) = 0;
    virtual void InterstitialAdReadyEvent() = 0;
    virtual void InterstitialAdClickedEvent(const std::string& msg) = 0;
    virtual void InterstitialAdDisplayFailEvent() = 0;
    virtual void InterstitialAdLoadFailedEvent(const std::string& msg) = 0;
    virtual void InterstitialAdClosedEvent() = 0;

    // Bookkeeping the adapter keeps on the policy.
    virtual void CountLoadResult() = 0;
    virtual void SetBannerLoaded() = 0;
    virtual LastInterAdShowed GetLastInterAdShowed() const = 0;
    virtual void SetLastInterAdShowed(LastInterAdShowed shown) = 0;
};

// An advertisement network as the policy drives it. The base answers "ready" and does
// nothing, so a build without a network still runs.
class AdNetwork : public engine::Component {
public:
    void SetListener(AdNetworkListener* listener) { listener_ = listener; }

    virtual bool isInitialized() const { return initialized; }
    virtual void init() {}
    virtual bool isAdVideoAvailable() { return true; }
    virtual void cacheAdVideo() {}
    virtual void showAdVideo() {}
    virtual void cacheAdVideo(const std::string& /*placeId*/) {}
    virtual bool isAdVideoAvailable(const std::string& /*placeId*/) { return true; }
    virtual void showAdVideo(const std::string& /*placeId*/) {}
    virtual bool isInterstitialVideoAvailable() { return true; }
    virtual bool isInterstitialVideoAvailable_New() { return true; }
    virtual void cacheInterstitialVideo() {}
    virtual void showInterstitialVideo() {}
    virtual void showInterstitialVideo_New() {}
    virtual bool isInterstitialVideoAvailable(const std::string& /*placeId*/) { return true; }
    virtual void cacheInterstitialVideo(const std::string& /*placeId*/) {}
    virtual void showInterstitialVideo(const std::string& /*placeId*/) {}
    virtual void loadBanner() {}
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual void showDebugView() {}

    // Unit ids, for the funnel events.
    virtual std::string RewardedUnitId() const { return {}; }
    virtual std::string InterstitialUnitId() const { return {}; }
    virtual std::string InterstitialUnitId_New() const { return {}; }
    // The banner through the SDK directly, as the policy does it.
    virtual void ShowBannerUnit() {}
    virtual void HideBannerUnit() {}

    BANNER_STATUS bannerStatus = BANNER_STATUS::LOADING;
    bool initialized = false;

protected:
    AdNetworkListener* listener_ = nullptr;
};

// The rewarded unit's reload delays after consecutive failures: 2, 4, 8 ... 64 seconds,
// then one immediate retry, and the series starts again.
class RewardBackoff {
public:
    float NextDelay() {
        ++retryRewardAttempt;
        const float delay = static_cast<float>(1 << std::min(retryRewardAttempt, 7));
        if (delay > 64.f) {
            retryRewardAttempt = 0;
            return 0.f;
        }
        return delay;
    }
    void Reset() { retryRewardAttempt = 0; }

    int retryRewardAttempt = 0;
};

}  // namespace game
