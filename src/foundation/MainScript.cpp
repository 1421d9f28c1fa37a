/*
 * Runs the app-lifetime component: it finds or makes the registered instance, turns fog on, sets
 * the log level, resets per-day preferences and passes advertisement, hint, banner and volume
 * requests to a shared hook table. An empty hook means its step is skipped, but the log level and
 * the day store fall back to the engine preferences. The daily reset runs from Initialize through
 * InitDayResetAll to DoDayResetAll, and the new day is stored last.
 */
#include "foundation/MainScript.h"

#include <typeindex>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSettings.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/LocalDateTime.h"

namespace game {

DayResetStore DayResetStore::OverEnginePreferences() {
    // The preferences are looked up inside each call rather than once here, so the returned store
    // holds no pointer to them.
    auto prefs = [] { return &engine::Engine::Instance().Preferences(); };
    DayResetStore store;
    store.gameDayOfYear = [prefs] { return prefs()->GetInt("GameDayofYear", 0); };
    store.setGameDayOfYear = [prefs](int key) { prefs()->SetInt("GameDayofYear", key); };
    store.setIsOldUserNextDay = [prefs](bool on) { prefs()->SetInt("IsOldUserNextDay", on ? 1 : 0); };
    store.setDayAutoPopPrepareSkin = [prefs](bool on) { prefs()->SetInt("DayAutoPopPrepareSkin", on ? 1 : 0); };
    store.setOpenVipWndTimesDay = [prefs](int times) { prefs()->SetInt("OpenVipWndTimesDay", times); };
    return store;
}

void SetEngineListenerVolume(float volume) { engine::AudioSystem::Get().Audio().Listener().SetVolume(volume); }

// On until the next scene's settings are read.
void EnableEngineFog() { engine::RenderSettings::SetFog(true); }

namespace {

// The template names this component by type: it is registered before the template is
// first made, so no start-up code has to remember it.
void RegisterComponentType() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // An already registered type returns early, so GetOrCreate can call this whenever it finds no
    // live instance.
    if (registry.Find(std::type_index(typeid(MainScript)))) return;
    registry.Register<MainScript>("MainScript").Field("usePauseOverride", &MainScript::usePauseOverride);
}

}  // namespace

// Built on first use, so start-up code in another file can register hooks whatever the order of
// static initialisation.
MainScriptHooks& MainScript::Hooks() {
    static MainScriptHooks hooks;
    return hooks;
}

engine::Ref<MainScript>& MainScript::Registered() {
    static engine::Ref<MainScript> instance;
    return instance;
}

MainScript* MainScript::GetOrCreate() {
    if (MainScript* live = Registered().Get()) return live;
    engine::GameObject* object = nullptr;
    RegisterComponentType();
    if (engine::Templates::Exists(kTemplatePath)) {
        object = engine::Templates::Instantiate(kTemplatePath);
    } else {
        GameLog::Error("Can Not Find The MainScript Prefab");
    }
    MainScript* script = object ? object->GetComponent<MainScript>() : nullptr;
    if (object && !script) EngineLog::Error("MainScript Can Not Find On MainScript Prefab");
    // Both failures meet here: a template object that lacks the component gets it added, and a
    // plain object is made only when there is no object at all.
    if (!script) {
        // Without it there is no daily reset and no ad hooks at all; a default stands in.
        if (!object) object = engine::GameObject::Create(kTemplatePath);
        script = object->AddComponent<MainScript>();
    }
    Registered() = script;
    return script;
}

void MainScript::Awake() {
    // An instance registered earlier stays; a later one still runs but does not take its place
    // here.
    if (!Registered()) Registered() = this;
    if (Hooks().enableFog) Hooks().enableFog();
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void MainScript::Start() {
    GameLog::SetDebugLevel(Hooks().debugLevel ? Hooks().debugLevel()
                                              : engine::Engine::Instance().Preferences().GetInt("DebugLevel", 4));
    if (Hooks().attachAdvertisement) Hooks().attachAdvertisement(*this);
}

void MainScript::Initialize() {
    // Spares repeated calls in one run. InitDayResetAll can also be called directly and relies on
    // its own day check.
    if (mIsInit) return;
    InitDayResetAll();
    mIsInit = true;
}

DayResetStore MainScript::Store() const {
    const DayResetStore& registered = Hooks().dayStore;
    // gameDayOfYear alone decides, so whoever registers it must fill the other four functions too:
    // they are called unchecked, and an empty std::function throws.
    return registered.gameDayOfYear ? registered : DayResetStore::OverEnginePreferences();
}

void MainScript::InitDayResetAll() {
    int today = dayKeySource_ ? dayKeySource_() : DayKey(LocalDateTime::Now());
    DayResetStore store = Store();
    // Any difference counts as a new day, so a clock set back triggers the reset as well.
    if (today == store.gameDayOfYear()) return;
    DoDayResetAll();
    // Stored last because DoDayResetAll reads the old key to recognise a first start; with today's
    // key written first, a new player would be marked as a returning one. With 2025036 stored and
    // 2025037 today, the reset runs once and then the keys match.
    store.setGameDayOfYear(today);
}

void MainScript::DoDayResetAll() {
    DayResetStore store = Store();
    if (store.gameDayOfYear() == 0) return;  // the very first start: nothing to reset
    store.setIsOldUserNextDay(true);
    store.setDayAutoPopPrepareSkin(false);
    store.setOpenVipWndTimesDay(0);
}

void MainScript::OnFinishLoadTables() {
    if (Hooks().checkAdLoad) Hooks().checkAdLoad();
    if (Hooks().initializeAnalytics) Hooks().initializeAnalytics();
}

float MainScript::WaitAdWnd() {
    if (Hooks().showAdWaitWindow) Hooks().showAdWaitWindow(3.f);
    // The same 3 goes to the window and back to the caller, even when no window hook is
    // registered.
    return 3.f;
}

void MainScript::CloseWaitAdWnd() {
    if (Hooks().closeAdWaitWindow) Hooks().closeAdWaitWindow();
}

void MainScript::Hint(const std::string& key) {
    if (!Hooks().showHint) return;
    // Without a localize hook the key itself is shown.
    Hooks().showHint(Hooks().localize ? Hooks().localize(key) : key);
}

void MainScript::FailAds() { Hint("network_failed"); }

void MainScript::DayAdvCountUpperlimit() { Hint("guanggao_shangxian"); }

void MainScript::ShowBanner(bool shown) {
    if (Hooks().setBannerBottomActive) Hooks().setBannerBottomActive(shown);
}

void MainScript::SetVolume(float volume) {
    if (Hooks().setListenerVolume) Hooks().setListenerVolume(volume);
}

// Sets the volume without touching _isPaused, so this path and PauseOverride share no state and
// the last write decides the volume.
void MainScript::OnApplicationPause(bool paused) { SetVolume(paused ? 0.f : 1.f); }

void MainScript::PauseOverride(bool pause) {
    GameLog::Debug(pause ? "(Pause Override) Pause game while ad is shown."
                         : "(Pause Override) Resume game after ad is closed.");
    // A repeated state stops here, after the log line, so the volume is written only on a change.
    if (pause == _isPaused) return;
    SetVolume(pause ? 0.f : 1.f);
    _isPaused = pause;
}

void MainScript::OnPauseCallback(bool isPaused) {
    // Off unless usePauseOverride is set. _isPaused must not be updated here: PauseOverride
    // compares against it and would then skip the volume change.
    if (!usePauseOverride || isPaused == _isPaused) return;
    EngineLog::Info(isPaused ? "App was paused." : "App was resumed.");
    PauseOverride(isPaused);
}

// 2048 gives 2, 4096 gives 4 and 8192 gives 6. The gaps are 1700-1701, 2700-2701, 3200-3201,
// 4700-4701 and 5200; these give 0, as do zero and negative sizes.
int MainScript::calcMemorySize(int size) {
    if (size >= 1 && size <= 1699) return 1;
    if (size >= 1702 && size <= 2699) return 2;
    if (size >= 2702 && size <= 3199) return 3;
    if (size >= 3202 && size <= 4699) return 4;
    if (size >= 4702 && size <= 5199) return 5;
    if (size > 5200) return 6;
    return 0;
}

}  // namespace game
