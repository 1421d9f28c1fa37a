/*
 * Simulates a mediation SDK with timers, a seeded random roll and an event queue. Each unit goes
 * from idle to loading to ready, and showing a full-screen advertisement uses up the ready state.
 * Requests change state at once but post their events, which Pump delivers after it has advanced
 * the load and screen timers. Panel hooks are the exception: they run directly when an
 * advertisement opens or closes. One full-screen advertisement can be up at a time, while the
 * banner is tracked apart from it.
 */
#include "platform/DesktopMediationSdk.h"

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// A missing key is silent, and a wrong type is logged. The target is assigned after the conversion
// succeeds, so in both cases it keeps the default it came with.
template <class T>
void ReadField(const engine::Json& json, const char* key, T& target, std::string_view origin) {
    auto it = json.find(key);
    if (it == json.end()) return;
    try {
        target = it->get<T>();
    } catch (const engine::Json::exception&) {
        engine::Log::Error("[DesktopAds] " + std::string(origin) + ": \"" + key + "\" has the wrong type; default kept");
    }
}

}  // namespace

DesktopMediationConfig DesktopMediationConfig::FromJsonText(std::string_view text, std::string_view origin) {
    DesktopMediationConfig config;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next check catches.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("[DesktopAds] " + std::string(origin) + " is not a JSON object; defaults used");
        return config;
    }
    ReadField(json, "loadDelaySeconds", config.loadDelaySeconds, origin);
    ReadField(json, "fillRate", config.fillRate, origin);
    ReadField(json, "failLoads", config.failLoads, origin);
    ReadField(json, "failDisplay", config.failDisplay, origin);
    ReadField(json, "revenuePerImpression", config.revenuePerImpression, origin);
    ReadField(json, "showSeconds", config.showSeconds, origin);
    ReadField(json, "seed", config.seed, origin);
    if (config.loadDelaySeconds < 0.f) config.loadDelaySeconds = 0.f;
    if (config.showSeconds < 0.f) config.showSeconds = 0.f;
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0.
    // With the next line, -0.5 becomes 0 and 1.7 becomes 1.
    if (!(config.fillRate >= 0.f)) config.fillRate = 0.f;
    if (config.fillRate > 1.f) config.fillRate = 1.f;
    return config;
}

DesktopMediationConfig DesktopMediationConfig::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};  // no file: the defaults are the intended desktop behaviour
    std::stringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), file.string());
}

DesktopMediationSdk::DesktopMediationSdk(DesktopMediationConfig config) : config_(config), random_(config.seed) {}

void DesktopMediationSdk::SetConfig(DesktopMediationConfig config) {
    config_ = config;
    // Reseeding makes the fill rolls repeat from the start for the same seed. Loads already
    // counting down and an advertisement on screen keep the times they began with.
    random_.seed(config.seed);
}

void DesktopMediationSdk::Initialize() {
    if (!sdkKeySet_) engine::Log::Warning("[DesktopAds] no SDK key configured; the desktop stand-in runs without one");
    // IsInitialized stays false until a Pump delivers this event. Loads do not wait for it.
    Post([this] {
        initialized_ = true;
        if (events_.sdkInitialized) events_.sdkInitialized();
    });
}

std::string DesktopMediationSdk::Key(Kind kind, const std::string& unitId) {
    // With empty ids, a rewarded unit becomes "0:" and an interstitial "1:", so they keep separate
    // entries in units_.
    return std::to_string(static_cast<int>(kind)) + ":" + unitId;
}

bool DesktopMediationSdk::IsReady(const std::string& unitId, Kind kind) const {
    auto it = units_.find(Key(kind, unitId));
    return it != units_.end() && it->second.ready;
}

int DesktopMediationSdk::LoadRequests(Kind kind, const std::string& unitId) const {
    // Uses find rather than operator[], so that asking about an unknown unit does not create it.
    auto it = units_.find(Key(kind, unitId));
    return it == units_.end() ? 0 : it->second.loadRequests;
}

void DesktopMediationSdk::Load(const std::string& unitId, Kind kind) {
    Unit& unit = units_[Key(kind, unitId)];
    unit.unitId = unitId;
    unit.kind = kind;
    // Counted before the early return, so repeated calls raise the number even when they start no
    // new load.
    ++unit.loadRequests;
    if (unit.ready || unit.loadingLeft) return;  // a filled or pending load is kept
    unit.loadingLeft = config_.loadDelaySeconds;
    // A zero delay must be posted here, because Pump skips units whose time is already at or below
    // zero.
    if (*unit.loadingLeft <= 0.f) Post([this, id = Key(kind, unitId)] { FinishLoad(id); });
}

void DesktopMediationSdk::FinishLoad(const std::string& key) {
    Unit& unit = units_[key];
    const std::string unitId = unit.unitId;
    // Cleared before the handlers run, so a failure handler may call Load again at once. Even with
    // no delay, that retry waits in the queue for the next Pump and cannot loop inside this one.
    unit.loadingLeft.reset();
    std::uniform_real_distribution<float> roll(0.f, 1.f);
    // With failLoads set or a fill rate of 1, no random number is drawn. At 0.25, a roll of 0.1
    // fills and 0.3 does not.
    const bool filled = !config_.failLoads && (config_.fillRate >= 1.f || roll(random_) < config_.fillRate);
    const std::string error = config_.failLoads ? "load failed" : "no fill";
    // Set before the events, so a loaded handler already finds the unit ready and can show it.
    unit.ready = filled;
    switch (unit.kind) {
    case Kind::Rewarded:
        if (filled && events_.rewardedLoaded) events_.rewardedLoaded(Impression(unitId));
        if (!filled && events_.rewardedLoadFailed) events_.rewardedLoadFailed(unitId, error);
        break;
    case Kind::Interstitial:
        if (filled && events_.interstitialLoaded) events_.interstitialLoaded(Impression(unitId));
        if (!filled && events_.interstitialLoadFailed) events_.interstitialLoadFailed(unitId, error);
        break;
    case Kind::Banner:
        if (filled && events_.bannerLoaded) events_.bannerLoaded(Impression(unitId));
        if (!filled && events_.bannerLoadFailed) events_.bannerLoadFailed(unitId, error);
        break;
    }
}

void DesktopMediationSdk::Show(const std::string& unitId, Kind kind) {
    const bool rewarded = kind == Kind::Rewarded;
    auto fail = [this, unitId, rewarded](const std::string& error) {
        Post([this, unitId, rewarded, error] {
            if (rewarded && events_.rewardedDisplayFailed) events_.rewardedDisplayFailed(Impression(unitId), error);
            if (!rewarded && events_.interstitialDisplayFailed) events_.interstitialDisplayFailed(Impression(unitId), error);
        });
    };
    // Tested before the ready flag is touched, so a show refused because the screen is taken keeps
    // its load for later.
    if (showing_) return fail("another advertisement is on screen");
    if (!IsReady(unitId, kind)) return fail("not ready");
    // Comes before the failDisplay check: a failed display also costs the load, and the game has
    // to request a new one.
    units_[Key(kind, unitId)].ready = false;  // an impression uses up its load
    if (config_.failDisplay) return fail("display failed");
    showing_ = Showing{unitId, kind, config_.showSeconds};
    // The panel opens inside this call, while the displayed event waits for Pump.
    if (panel_.opened) panel_.opened(AdPanel{unitId, rewarded, config_.showSeconds});
    Post([this, unitId, rewarded] {
        if (rewarded && events_.rewardedDisplayed) events_.rewardedDisplayed(Impression(unitId));
        if (!rewarded && events_.interstitialDisplayed) events_.interstitialDisplayed(Impression(unitId));
    });
}

std::optional<float> DesktopMediationSdk::ShowingSecondsLeft() const {
    if (!showing_) return std::nullopt;
    return showing_->left;
}

void DesktopMediationSdk::EndShowing(bool rewardGiven) {
    if (!showing_) return;
    // The event works on a copy, because showing_ is emptied now and may hold another
    // advertisement by the time the event is delivered.
    const Showing ended = *showing_;
    showing_.reset();
    // Runs after showing_ is cleared, so the hook sees IsShowing as false.
    if (panel_.closed) panel_.closed();
    Post([this, ended, rewardGiven] {
        const AdInfo info = Impression(ended.unitId);
        if (ended.kind == Kind::Rewarded) {
            // The reward always comes before the hide, as the real SDK does it.
            if (rewardGiven) {
                for (auto& listener : events_.rewardedRewardReceived) {
                    if (listener) listener(info);
                }
            }
            if (events_.rewardedHidden) events_.rewardedHidden(info);
        } else if (events_.interstitialHidden) {
            events_.interstitialHidden(info);
        }
    });
}

void DesktopMediationSdk::Complete() { EndShowing(true); }

void DesktopMediationSdk::CloseEarly() { EndShowing(false); }

void DesktopMediationSdk::FailDisplay() {
    if (!showing_) return;
    const Showing failed = *showing_;
    showing_.reset();
    if (panel_.closed) panel_.closed();
    // The game gets a display failure here, with neither a reward nor a hidden event. The load was
    // already used up by Show.
    Post([this, failed] {
        const AdInfo info = Impression(failed.unitId);
        if (failed.kind == Kind::Rewarded && events_.rewardedDisplayFailed) events_.rewardedDisplayFailed(info, "display failed");
        if (failed.kind != Kind::Rewarded && events_.interstitialDisplayFailed)
            events_.interstitialDisplayFailed(info, "display failed");
    });
}

void DesktopMediationSdk::CreateBanner(const std::string& unitId, BannerPosition) {
    // One banner unit is remembered; creating another replaces it, and ShowBanner and HideBanner
    // then ignore the earlier id.
    bannerUnit_ = unitId;
    Load(unitId, Kind::Banner);
}

void DesktopMediationSdk::ShowBanner(const std::string& unitId) {
    if (unitId != bannerUnit_) return;
    bannerVisible_ = true;
    // A banner's load is not used up by showing it, so each call with a ready banner pays revenue
    // again.
    if (IsReady(unitId, Kind::Banner)) {
        Post([this, unitId] {
            if (events_.bannerRevenuePaid) events_.bannerRevenuePaid(Impression(unitId));
        });
    }
}

void DesktopMediationSdk::HideBanner(const std::string& unitId) {
    if (unitId == bannerUnit_) bannerVisible_ = false;
}

void DesktopMediationSdk::ShowMediationDebugger() {
    engine::Log::Info("[DesktopAds] mediation debugger: " + std::to_string(units_.size()) + " units, " +
                      (showing_ ? "an advertisement on screen" : "nothing on screen"));
}

void DesktopMediationSdk::Pump(float deltaSeconds) {
    for (auto& [key, unit] : units_) {
        // A unit at or below zero already has its FinishLoad queued; posting a second one would
        // roll and report the same load twice.
        if (!unit.loadingLeft || *unit.loadingLeft <= 0.f) continue;  // due already, or idle
        *unit.loadingLeft -= deltaSeconds;
        // With a 1 s delay and 0.4 s frames, the time left goes 0.6, 0.2, -0.2, so the third Pump
        // posts this and delivers it below. Finishing through the queue also keeps handlers from
        // adding units while this loop walks the map.
        if (*unit.loadingLeft <= 0.f) Post([this, id = key] { FinishLoad(id); });
    }
    if (showing_) {
        showing_->left -= deltaSeconds;
        // Posts before the queue is swapped out, so the reward and the hide arrive in this same
        // Pump.
        if (showing_->left <= 0.f) Complete();
    }
    // Events posted while delivering wait for the next frame, so no handler re-enters.
    std::deque<std::function<void()>> due;
    due.swap(pending_);
    for (auto& event : due) event();
}

}  // namespace platform
