#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/AppOpenAds.h"
#include "platform/DesktopMediationSdk.h"

namespace platform {

// App-open advertisements on a desktop, with the mediation stand-in's settings (load
// delay, fill rate, broken loads or displays, time on screen, revenue). The host's
// pause and resume stand in for the phone's application-state notifier.
class DesktopAppOpenAds final : public AppOpenAdSdk {
public:
    explicit DesktopAppOpenAds(DesktopMediationConfig config = {});
    void SetConfig(DesktopMediationConfig config) { config_ = config; }

    void Load(const std::string& unitId, LoadCallback callback) override;
    void SetAppStateListener(std::function<void(AppState)> listener) override { appState_ = std::move(listener); }
    void Pump(float deltaSeconds) override;

    void HostPaused(bool paused) override { NotifyAppState(paused ? AppState::Background : AppState::Foreground); }
    // The host went to the background or came back.
    void NotifyAppState(AppState state);
    // Closes the advertisement on screen at once; nothing when none shows.
    void Dismiss();

    bool IsShowing() const { return static_cast<bool>(showing_); }
    // Unit ids in the order they were asked for.
    const std::vector<std::string>& LoadedUnits() const { return loadRequests_; }
    int ShowCount() const { return shows_; }

private:
    class Ad;
    struct PendingLoad {
        std::string unitId;
        LoadCallback callback;
        float left;
    };
    void Present(const std::shared_ptr<Ad>& ad);

    DesktopMediationConfig config_;
    std::mt19937 random_;
    std::function<void(AppState)> appState_;
    std::vector<PendingLoad> loading_;
    std::deque<std::function<void()>> pending_;
    std::shared_ptr<Ad> showing_;
    float showingLeft_ = 0.f;
    std::vector<std::string> loadRequests_;
    int shows_ = 0;
};

}  // namespace platform
