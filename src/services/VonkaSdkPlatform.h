#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "platform/AppOpenAds.h"
#include "platform/DesktopAppOpenAds.h"
#include "services/VonkaSdkSettings.h"

namespace game {

// The kept SDK object; when it wakes it makes its "OpenAdManager" child over the host's
// app-open advertisements.
class VonkaSdkManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "VonkaSdkManger";

    VonkaSdkManager(std::shared_ptr<platform::AppOpenAdSdk> appOpenAds, VonkaGameLibs::VonkaSdkData config)
        : appOpenAds_(std::move(appOpenAds)), config_(std::move(config)) {}

    void Awake() override;

private:
    std::shared_ptr<platform::AppOpenAdSdk> appOpenAds_;
    VonkaGameLibs::VonkaSdkData config_;
};

// One host's SDKs: it puts the kept SDK object in place.
class VonkaSdkBase {
public:
    explicit VonkaSdkBase(VonkaGameLibs::VonkaSdkData config) : config_(std::move(config)) {}
    virtual ~VonkaSdkBase() = default;

    // A new "VonkaSdkManger" object with its manager component.
    void AddVonkaSdkManger();

protected:
    virtual std::shared_ptr<platform::AppOpenAdSdk> AppOpenAds() = 0;

private:
    VonkaGameLibs::VonkaSdkData config_;
};

// The desktop host: app-open advertisements from the stand-in, with the same settings as
// the mediation stand-in ("DesktopMediation.json" in the data folder).
class VonkaSdkDesktop final : public VonkaSdkBase {
public:
    VonkaSdkDesktop(VonkaGameLibs::VonkaSdkData config, platform::DesktopMediationConfig desktop);

    platform::DesktopAppOpenAds* DesktopAppOpenAds() const { return appOpenAds_.get(); }

protected:
    std::shared_ptr<platform::AppOpenAdSdk> AppOpenAds() override { return appOpenAds_; }

private:
    std::shared_ptr<platform::DesktopAppOpenAds> appOpenAds_;
};

// Chooses the host's SDK and starts it.
class PlatformCtrl {
public:
    static constexpr const char* kDesktopAdsConfigFile = "DesktopMediation.json";

    void CheckPlatform(const VonkaGameLibs::VonkaSdkData& config);
    // Null before CheckPlatform.
    VonkaSdkDesktop* DesktopSdk() const { return m_vonkaSdk.get(); }
    // The desktop stand-ins' settings as CheckPlatform read them; defaults before.
    const platform::DesktopMediationConfig& DesktopConfig() const { return desktopConfig_; }

private:
    std::unique_ptr<VonkaSdkDesktop> m_vonkaSdk;
    platform::DesktopMediationConfig desktopConfig_;
};

}  // namespace game
