#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// What an impression event carries: the revenue in US dollars.
struct AdInfo {
    std::string unitId;
    double revenue = 0.0;
};

enum class BannerPosition { BottomCenter, TopCenter };

// Events of the mediation SDK, delivered on the main thread. An empty slot is skipped.
struct MediationSdkEvents {
    std::function<void()> sdkInitialized;

    std::function<void(const AdInfo&)> interstitialLoaded;
    std::function<void(const std::string& unitId, const std::string& error)> interstitialLoadFailed;
    std::function<void(const AdInfo&)> interstitialDisplayed;
    std::function<void(const AdInfo&, const std::string& error)> interstitialDisplayFailed;
    std::function<void(const AdInfo&)> interstitialClicked;
    std::function<void(const AdInfo&)> interstitialHidden;

    std::function<void(const AdInfo&)> rewardedLoaded;
    std::function<void(const std::string& unitId, const std::string& error)> rewardedLoadFailed;
    std::function<void(const AdInfo&)> rewardedDisplayed;
    std::function<void(const AdInfo&, const std::string& error)> rewardedDisplayFailed;
    std::function<void(const AdInfo&)> rewardedClicked;
    std::function<void(const AdInfo&)> rewardedHidden;
    // Zero or more listeners: the adapter hears the reward and, separately, its revenue.
    std::vector<std::function<void(const AdInfo&)>> rewardedRewardReceived;

    std::function<void(const AdInfo&)> bannerLoaded;
    std::function<void(const std::string& unitId, const std::string& error)> bannerLoadFailed;
    std::function<void(const AdInfo&)> bannerRevenuePaid;
};

// The advertisement mediation SDK as the game uses it: one rewarded unit, interstitial
// units and a banner, each addressed by its unit id.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void SetEvents(MediationSdkEvents events) = 0;

    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual void ShowRewarded(const std::string& unitId) = 0;

    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a) = 0;
    virtual void SetBannerWidth(const std::string& unitId, float width) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    virtual void SetVerboseLogging(bool on) = 0;
    virtual void ShowMediationDebugger() = 0;

    // Delivers what became due since the last frame; called once per frame.
    virtual void Pump(float deltaSeconds) = 0;
};

}  // namespace platform
