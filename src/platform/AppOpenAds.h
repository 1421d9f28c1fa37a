#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Events of one loaded app-open advertisement, delivered on the main thread.
struct AppOpenAdEvents {
    std::function<void()> dismissed;
    std::function<void(const std::string& error)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> impressionRecorded;
    std::function<void(const std::string& currencyCode, double value)> paid;
};

// One loaded app-open advertisement.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    // Replaces every handler: attaching twice leaves one set.
    virtual void SetEvents(AppOpenAdEvents events) = 0;
    virtual void Show() = 0;
};

enum class AppState { Foreground, Background };
inline const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

// The app-open part of the mobile advertisement SDK: loads advertisements by unit id and
// tells when the application goes to the background and comes back.
class AppOpenAdSdk {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;
    virtual ~AppOpenAdSdk() = default;
    // Portrait, default request. Exactly one of ad and error is set in the callback, which
    // never runs inside this call.
    virtual void Load(const std::string& unitId, LoadCallback callback) = 0;
    virtual void SetAppStateListener(std::function<void(AppState)> listener) = 0;
    // Delivers what became due since the last frame.
    virtual void Pump(float deltaSeconds) = 0;
    // The application paused or resumed; a phone SDK sees this itself, a stand-in is told.
    virtual void HostPaused(bool) {}
};

}  // namespace platform
