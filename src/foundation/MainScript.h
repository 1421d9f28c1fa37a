#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The per-day preferences the daily reset reads and writes. The data layer's preference
// facade provides them; until it registers, the engine's preference store is used.
struct DayResetStore {
    std::function<int()> gameDayOfYear;
    std::function<void(int)> setGameDayOfYear;
    std::function<void(bool)> setIsOldUserNextDay;
    std::function<void(bool)> setDayAutoPopPrepareSkin;
    std::function<void(int)> setOpenVipWndTimesDay;

    static DayResetStore OverEnginePreferences();
};

// The engine's own switches behind the listener-volume and fog hooks.
void SetEngineListenerVolume(float volume);
void EnableEngineFog();

// What the app-lifetime object calls in higher layers; each registers its part at start-up.
// The listener volume and the fog are the engine's and set by default.
struct MainScriptHooks {
    std::function<int()> debugLevel;                       // stored "DebugLevel" (default 4)
    std::function<void(float)> showAdWaitWindow;           // AdWatingWnd.Show
    std::function<void()> closeAdWaitWindow;               // AdWatingWnd.SetClose
    std::function<void(const std::string&)> showHint;      // HintBoxWnd.Show
    std::function<std::string(const std::string&)> localize;  // UILocalization.Name
    std::function<void(bool)> setBannerBottomActive;       // UIRoot.BannerBottom
    std::function<void(float)> setListenerVolume = SetEngineListenerVolume;  // the global listener volume
    std::function<void(class MainScript&)> attachAdvertisement;  // fills the ad manager's hooks
    std::function<void()> checkAdLoad;                     // AdsManager.CheckAdLoad
    std::function<void()> initializeAnalytics;             // AnalyticHelper.Initialize
    std::function<void()> enableFog = EnableEngineFog;     // the scene fog switch
    DayResetStore dayStore;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("debugLevel", debugLevel);
        visit("showAdWaitWindow", showAdWaitWindow);
        visit("closeAdWaitWindow", closeAdWaitWindow);
        visit("showHint", showHint);
        visit("localize", localize);
        visit("setBannerBottomActive", setBannerBottomActive);
        visit("setListenerVolume", setListenerVolume);
        visit("attachAdvertisement", attachAdvertisement);
        visit("checkAdLoad", checkAdLoad);
        visit("initializeAnalytics", initializeAnalytics);
        visit("enableFog", enableFog);
        visit("dayStore.gameDayOfYear", dayStore.gameDayOfYear);
        visit("dayStore.setGameDayOfYear", dayStore.setGameDayOfYear);
        visit("dayStore.setIsOldUserNextDay", dayStore.setIsOldUserNextDay);
        visit("dayStore.setDayAutoPopPrepareSkin", dayStore.setDayAutoPopPrepareSkin);
        visit("dayStore.setOpenVipWndTimesDay", dayStore.setOpenVipWndTimesDay);
    }
};

// The one component that lives from the boot scene to the end of the process: log
// level, advertisement hooks, the daily reset, and muting while in the background.
class MainScript : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "MainScript";

    // Made from the "MainScript" template; a missing template or component is logged and
    // a plain object with the component stands in, so callers always get an instance.
    static MainScript* GetOrCreate();
    static MainScriptHooks& Hooks();
    // A memory class from megabytes (1 to 6, 0 for the gaps between classes).
    static int calcMemorySize(int size);

    void Initialize();
    void InitDayResetAll();
    void DoDayResetAll();
    void OnFinishLoadTables();
    float WaitAdWnd();
    void CloseWaitAdWnd();
    void FailAds();
    void DayAdvCountUpperlimit();
    void ShowBanner(bool shown);
    void PauseOverride(bool pause);
    void OnPauseCallback(bool isPaused);
    void InitShuShu() {}

    // The local day the reset compares (tests move it).
    void SetDayKeySource(std::function<int()> source) { dayKeySource_ = std::move(source); }

    bool usePauseOverride = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static engine::Ref<MainScript>& Registered();
    DayResetStore Store() const;
    void SetVolume(float volume);
    void Hint(const std::string& key);

    bool mIsInit = false;
    bool _isPaused = false;
    std::function<int()> dayKeySource_;
};

}  // namespace game
