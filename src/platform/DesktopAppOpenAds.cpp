/*
 * Plays app-open advertisements with timers and a random roll: requested loads age in Pump, then
 * fill or fail, and a fill hands its callback an Ad that shows itself through its owner. Showing,
 * dismissing and application-state changes queue their events instead of calling handlers
 * directly. Pump runs load callbacks first, then the screen timer, then the queue, so nothing
 * reaches the game unless it is called every frame.
 */
#include "platform/DesktopAppOpenAds.h"

#include <iostream>
#include <utility>

namespace platform {

// Holds a plain reference to its owner, so the owner must outlive any Show call.
class DesktopAppOpenAds::Ad final : public AppOpenAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(DesktopAppOpenAds& owner, std::string unitId) : owner_(owner), unitId_(std::move(unitId)) {}
    void SetEvents(AppOpenAdEvents events) override { events_ = std::move(events); }
    void Show() override { owner_.Present(shared_from_this()); }
    const AppOpenAdEvents& Events() const { return events_; }
    const std::string& UnitId() const { return unitId_; }
    bool shown = false;

private:
    DesktopAppOpenAds& owner_;
    std::string unitId_;
    AppOpenAdEvents events_;
};

DesktopAppOpenAds::DesktopAppOpenAds(DesktopMediationConfig config) : config_(config), random_(config.seed) {}

void DesktopAppOpenAds::Load(const std::string& unitId, LoadCallback callback) {
    loadRequests_.push_back(unitId);
    loading_.push_back({unitId, std::move(callback), config_.loadDelaySeconds});
}

void DesktopAppOpenAds::Present(const std::shared_ptr<Ad>& ad) {
    // An advertisement shows once; a second show, or one while another is up, fails.
    if (ad->shown || showing_ || config_.failDisplay) {
        // A refusal leaves the shown flag as it was, so an advertisement turned down because
        // another is up can still be shown later.
        pending_.push_back([ad] {
            if (ad->Events().failedToPresent) ad->Events().failedToPresent("the advertisement cannot be presented");
        });
        return;
    }
    ad->shown = true;
    ++shows_;
    showing_ = ad;
    showingLeft_ = config_.showSeconds;
    std::clog << "[DesktopAppOpenAds] showing app-open advertisement " << (ad->UnitId().empty() ? "(no unit)" : ad->UnitId())
              << " for " << config_.showSeconds << " s\n";
    const double revenue = config_.revenuePerImpression;
    // The revenue is fixed at show time, while the handlers are looked up on delivery, so
    // SetEvents still counts between Show and the next Pump.
    pending_.push_back([ad, revenue] {
        const AppOpenAdEvents& events = ad->Events();
        if (events.presented) events.presented();
        if (events.impressionRecorded) events.impressionRecorded();
        if (events.paid) events.paid("USD", revenue);
    });
}

void DesktopAppOpenAds::Dismiss() {
    if (!showing_) return;
    std::shared_ptr<Ad> ad = std::move(showing_);
    showing_.reset();
    pending_.push_back([ad] {
        if (ad->Events().dismissed) ad->Events().dismissed();
    });
}

void DesktopAppOpenAds::NotifyAppState(AppState state) {
    if (appState_) pending_.push_back([this, state] {
        if (appState_) appState_(state);
    });
}

void DesktopAppOpenAds::Pump(float deltaSeconds) {
    // Due loads leave the list before any callback runs, because a callback may call Load and grow
    // loading_ during the loop.
    std::vector<PendingLoad> due;
    for (auto it = loading_.begin(); it != loading_.end();) {
        it->left -= deltaSeconds;
        if (it->left <= 0.f) {
            due.push_back(std::move(*it));
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : due) {
        const bool fills = !config_.failLoads && std::uniform_real_distribution<float>(0.f, 1.f)(random_) < config_.fillRate;
        if (fills) {
            load.callback(std::make_shared<Ad>(*this, load.unitId), {});
        } else {
            load.callback(nullptr, config_.failLoads ? "loads are switched off" : "no fill");
        }
    }
    if (showing_) {
        // An advertisement shown from a load callback above already loses this frame's time: 5 s
        // with a 0.1 s frame leaves 4.9 s.
        showingLeft_ -= deltaSeconds;
        if (showingLeft_ <= 0.f) Dismiss();
    }
    // Events posted while delivering wait for the next frame.
    std::deque<std::function<void()>> events = std::exchange(pending_, {});
    for (auto& event : events) event();
}

}  // namespace platform
