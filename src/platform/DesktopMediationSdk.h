#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/MediationSdk.h"

namespace platform {

// How the desktop stand-in behaves; read from a local JSON file so a player or a test
// can make advertisements slow, scarce or broken without touching code:
//   {"loadDelaySeconds": 1, "fillRate": 1, "failLoads": false, "failDisplay": false,
//    "revenuePerImpression": 0.01, "showSeconds": 5, "seed": 1}
struct DesktopMediationConfig {
    float loadDelaySeconds = 1.f;
    float fillRate = 1.f;          // chance that a load fills, 0..1
    bool failLoads = false;        // every load fails
    bool failDisplay = false;      // every show fails to display
    double revenuePerImpression = 0.01;
    float showSeconds = 5.f;       // how long an advertisement stays on screen
    unsigned seed = 1;

    // Unknown keys are ignored; a malformed file or value logs an error and leaves the
    // defaults, so advertisements keep working.
    static DesktopMediationConfig FromJsonText(std::string_view text, std::string_view origin);
    static DesktopMediationConfig FromFile(const std::filesystem::path& file);
};

// What the window shows while a full-screen advertisement is on screen.
struct AdPanel {
    std::string unitId;
    bool rewarded = false;
    float seconds = 0.f;
};

// Hooks of the advertisement panel on screen; with or without them the advertisement
// completes on its own when its time is up.
struct AdPanelHooks {
    std::function<void(const AdPanel&)> opened;
    std::function<void()> closed;
};

// The mediation SDK on a desktop: fills loads after a delay with a fill rate, shows an
// advertisement for a fixed time, gives the reward before hiding a rewarded one and pays
// a fixed revenue per impression. Events are delivered from Pump, on the main thread.
class DesktopMediationSdk final : public MediationSdk {
public:
    explicit DesktopMediationSdk(DesktopMediationConfig config = {});

    void SetConfig(DesktopMediationConfig config);
    const DesktopMediationConfig& Config() const { return config_; }
    void SetPanelHooks(AdPanelHooks hooks) { panel_ = std::move(hooks); }

    void SetSdkKey(const std::string& key) override { sdkKeySet_ = !key.empty(); }
    void Initialize() override;
    void SetEvents(MediationSdkEvents events) override { events_ = std::move(events); }

    bool IsRewardedReady(const std::string& unitId) const override { return IsReady(unitId, Kind::Rewarded); }
    void LoadRewarded(const std::string& unitId) override { Load(unitId, Kind::Rewarded); }
    void ShowRewarded(const std::string& unitId) override { Show(unitId, Kind::Rewarded); }
    bool IsInterstitialReady(const std::string& unitId) const override { return IsReady(unitId, Kind::Interstitial); }
    void LoadInterstitial(const std::string& unitId) override { Load(unitId, Kind::Interstitial); }
    void ShowInterstitial(const std::string& unitId) override { Show(unitId, Kind::Interstitial); }

    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string&, float, float, float, float) override {}
    void SetBannerWidth(const std::string&, float width) override { bannerWidth_ = width; }
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    void SetVerboseLogging(bool on) override { verbose_ = on; }
    void ShowMediationDebugger() override;

    void Pump(float deltaSeconds) override;

    // Script and test controls of the advertisement on screen; each does nothing when
    // none is showing.
    void Complete();    // time is up: reward (rewarded) and hide
    void CloseEarly();  // the close button before the time is up: hide without reward
    void FailDisplay(); // the advertisement breaks while on screen

    bool IsShowing() const { return showing_.has_value(); }
    std::optional<float> ShowingSecondsLeft() const;
    bool IsInitialized() const { return initialized_; }
    bool IsBannerVisible() const { return bannerVisible_; }
    float BannerWidth() const { return bannerWidth_; }
    enum class Kind { Rewarded, Interstitial, Banner };
    // Load calls made for a unit so far.
    int LoadRequests(Kind kind, const std::string& unitId) const;

private:
    struct Unit {
        std::string unitId;
        Kind kind = Kind::Rewarded;
        bool ready = false;
        std::optional<float> loadingLeft;
        int loadRequests = 0;
    };
    struct Showing {
        std::string unitId;
        Kind kind;
        float left;
    };

    // Units are told apart by kind too: ids may be left empty on a desktop build.
    static std::string Key(Kind kind, const std::string& unitId);
    bool IsReady(const std::string& unitId, Kind kind) const;
    void Load(const std::string& unitId, Kind kind);
    void Show(const std::string& unitId, Kind kind);
    void FinishLoad(const std::string& key);
    void EndShowing(bool rewardGiven);
    void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
    AdInfo Impression(const std::string& unitId) const { return {unitId, config_.revenuePerImpression}; }

    DesktopMediationConfig config_;
    MediationSdkEvents events_;
    AdPanelHooks panel_;
    std::map<std::string, Unit> units_;
    std::optional<Showing> showing_;
    std::deque<std::function<void()>> pending_;
    std::mt19937 random_;
    std::string bannerUnit_;
    float bannerWidth_ = 0.f;
    bool bannerVisible_ = false;
    bool sdkKeySet_ = false;
    bool initialized_ = false;
    bool verbose_ = false;
};

}  // namespace platform
