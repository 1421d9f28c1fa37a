#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "platform/MediationSdk.h"
#include "services/AdNetwork.h"
#include "services/VonkaSdkSettings.h"

namespace game {

// The unit ids, filled from the SDK configuration when the adapter starts.
struct AdMaxType {
    std::string Reward_Android;
    std::string Interstitial_android;
    std::string Interstitial_android_new;
    std::string BannerId;
};

// The mediation SDK behind the policy: loads and shows one rewarded unit, two
// interstitial units and a banner, turns SDK events into policy calls and retries
// failed loads on a schedule.
class AdMax : public AdNetwork {
public:
    // Both are set before init(): the SDK, and the configuration the units come from.
    void SetSdk(std::shared_ptr<platform::MediationSdk> sdk) { sdk_ = std::move(sdk); }
    void SetConfig(const VonkaGameLibs::VonkaSdkData& config) { config_ = config; }
    // Whether the device can reach the network (an interstitial retry needs it).
    void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    // Where the revenue of one impression (US dollars) goes instead of the revenue
    // milestones; tests listen here.
    void SetRevenueSink(std::function<void(double)> sink) { revenueSink_ = std::move(sink); }

    void init() override;
    bool isAdVideoAvailable() override;
    void cacheAdVideo() override;
    void showAdVideo() override { showAdVideo(units_.Reward_Android); }
    void showAdVideo(const std::string& placeId) override;
    bool isInterstitialVideoAvailable() override;
    bool isInterstitialVideoAvailable_New() override;
    void cacheInterstitialVideo() override;
    void showInterstitialVideo() override;
    void showInterstitialVideo_New() override;
    void showDebugView() override;

    std::string RewardedUnitId() const override { return units_.Reward_Android; }
    std::string InterstitialUnitId() const override { return units_.Interstitial_android; }
    std::string InterstitialUnitId_New() const override { return units_.Interstitial_android_new; }
    void ShowBannerUnit() override;
    void HideBannerUnit() override;

    void Update() override;

    const AdMaxType& Units() const { return units_; }
    platform::MediationSdk* Sdk() const { return sdk_.get(); }
    const RewardBackoff& RewardRetry() const { return rewardRetry_; }
    int retryInterAttempt = 0;

private:
    platform::MediationSdkEvents Events();
    void CreateBanner();
    void CalRevenue(double revenue);
    void ScheduleRewardedReload(float delay);
    void ScheduleInterstitialReload();
    void ScheduleBannerReload(float delay);
    engine::Routine After(float seconds, std::function<void()> action);

    std::shared_ptr<platform::MediationSdk> sdk_;
    VonkaGameLibs::VonkaSdkData config_;
    std::function<bool()> reachable_;
    std::function<void(double)> revenueSink_;
    AdMaxType units_;
    std::string appKey;
    RewardBackoff rewardRetry_;
    RewardBackoff bannerRetry_;
    bool interstitialReloadPending_ = false;
};

}  // namespace game
