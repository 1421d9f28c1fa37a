#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "platform/DesktopAppOpenAds.h"
#include "platform/DesktopMediationSdk.h"
#include "platform/DesktopNotifications.h"
#include "services/VonkaSdkPlatform.h"
#include "services/VonkaSdkSettings.h"

namespace game {

class AdsManager;
class DailyPush;

// What the advertisement layer asks of the screens, installed by them at start-up. The
// waiting overlay and the toasts go through the app-lifetime object's hooks; the
// full-screen advertisement panel of the desktop stand-in goes through these.
class AdvertisementHooks : public Singleton<AdvertisementHooks> {
public:
    // Opens the panel (countdown and close button); the close button calls CloseEarly
    // on the desktop SDK. The advertisement also completes on its own when its time is up.
    std::function<void(const platform::AdPanel&)> openAdPanel;
    std::function<void()> closeAdPanel;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("openAdPanel", openAdPanel);
        visit("closeAdPanel", closeAdPanel);
    }

    // Back to no hooks (tests).
    void Reset() { *this = AdvertisementHooks(); }
};

// Puts the advertisement and analytics services in place at start-up.
class ServicesStartup : public Singleton<ServicesStartup> {
public:
    // The local configuration file of the desktop advertisement stand-in.
    static constexpr const char* kDesktopAdsConfigFile = PlatformCtrl::kDesktopAdsConfigFile;

    // Registers the analytics outlets and fills the app-lifetime object's and the data
    // layer's hooks. Needs no engine; call once before the first frame.
    void InstallHooks();
    // Creates the analytics router and services and the advertisement manager with its
    // network. Needs a running engine.
    AdsManager* StartServices();
    // Starts ThinkingData with the player's channel once the tables are in.
    static void InitializeShushu(const std::string& channel);

    // The desktop stand-ins, for scripts and tests; null before StartServices.
    platform::DesktopMediationSdk* DesktopAds() const { return desktopAds_.get(); }
    platform::DesktopAppOpenAds* DesktopAppOpenAds() const;
    platform::DesktopNotifications* Notifications() const { return notifications_.get(); }

    static constexpr const char* kSdkManagerObject = VonkaSdkManager::kObjectName;

private:
    void StartDeviceServices();

    std::shared_ptr<platform::DesktopMediationSdk> desktopAds_;
    std::shared_ptr<platform::DesktopNotifications> notifications_;
    engine::Ref<DailyPush> dailyPush_;
};

}  // namespace game
