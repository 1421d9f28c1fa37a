#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/AppOpenAds.h"
#include "services/VonkaSdkSettings.h"

namespace game {

// Full-screen advertisements at a cold start and on each return from the background:
// keeps one loaded over three rotating unit ids, retries failed loads, and shows one only
// outside a run, after the first run of a fresh install and outside the hold time the
// other advertisements set.
class OpenAdManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "OpenAdManager";
    static constexpr const char* m_LogTag = "openad";
    static constexpr double kMaxAdAgeSeconds = 4.0 * 3600.0;
    static constexpr double kReloadWaitSeconds = 10.0;
    static constexpr double kNoTime = std::numeric_limits<double>::max();

    OpenAdManager(std::shared_ptr<platform::AppOpenAdSdk> sdk, VonkaGameLibs::VonkaSdkData config);

    static OpenAdManager* Find() { return instance.Get(); }
    // Whether a run is being played; the run layer installs it at start-up.
    static void SetRunPlayingProbe(std::function<bool()> probe);
    // The first-run flag "open_ad_manager_first": true until the first run of a fresh
    // install has started or the first chance to show has been given up.
    static bool IsFirstInGame();
    static void SetIsFirstInGame(bool first);

    bool IsAdAvailable();
    void SetOpenAdIds();
    void LoadAd();
    void ShowAdIfAvailable();
    bool CanShowOpenAd();
    void OnAppStateChanged(platform::AppState state);

    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const std::string& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const std::string& currencyCode, double value);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Wall-clock seconds (the advertisement store's clock).
    static double Now();

    std::array<std::string, 3> UNIT_ADARRY;
    bool pauseOnOther = false;
    std::shared_ptr<platform::AppOpenAd> ad;
    bool isShowingAd = false;
    double loadTime = 0.0;
    int adLoadIndex = 0;
    double lastDateTime = 0.0;
    int intervalTime = 0;
    bool resumeCanShow = false;
    bool isLaunchGame = true;
    bool canShow = true;
    bool waitCheckNewAd = false;
    int loadedCount = 0;
    double checkNewAdTime = kNoTime;

private:
    void OnLoaded(std::shared_ptr<platform::AppOpenAd> loaded, const std::string& error);
    static void Log(const std::string& message);
    static std::function<bool()>& RunPlayingProbe();

    static engine::Ref<OpenAdManager> instance;
    std::shared_ptr<platform::AppOpenAdSdk> sdk_;
    VonkaGameLibs::VonkaSdkData config_;
};

}  // namespace game
