#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class PreferenceStore;
class Random;

struct EngineConfig {
    ResourceRoots roots = ResourceRoots::Defaults();
    // The preference file; empty keeps preferences in memory (tests).
    std::filesystem::path preferencesFile;
    uint32_t randomSeed = 0;  // 0: seeded from the clock
};

// Lists of enabled components that want a per-frame call, safe to change while iterated.
class FrameLists {
public:
    void Add(Component* c);
    void Remove(Component* c);
    template <class F>
    void ForEach(int list, F&& f);
    void Compact();

private:
    std::vector<Component*> lists_[3];
    bool dirty_[3] = {false, false, false};
    int iterating_ = 0;
};

// The frame loop and owner of every engine service. One exists at a time; game code
// reaches it through Engine::Instance() and the static views (Time, Input, Resources).
class Engine {
public:
    explicit Engine(EngineConfig config = {}, std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static bool Exists();

    // Runs one frame with the clock's elapsed time since the last frame.
    void Frame();
    // Runs one frame of exactly `seconds` (headless and tests), also moving a manual clock.
    void Step(float seconds);
    void RunFrames(int count, float stepSeconds);

    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool IsApplicationPaused() const { return paused_; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // True while the engine tears its scenes down; systems skip game callbacks then.
    bool IsShuttingDown() const { return shuttingDown_; }

    TimeState& TimeData() { return time_; }
    const TimeState& TimeData() const { return time_; }
    Clock& GetClock() { return *clock_; }
    SceneManager& Scenes() { return *scenes_; }
    MessageDispatcher& Dispatcher() { return dispatcher_; }
    TemplateLibrary& TemplateCache() { return templates_; }
    InputSystem& GetInput() { return *input_; }
    const ResourceRoots& Roots() const { return config_.roots; }
    PreferenceStore& Preferences() { return *preferences_; }
    Random& GetRandom() { return *random_; }

    // Engine-owned routines, not tied to an object.
    RoutineHandle StartRoutine(Routine routine);

    // Systems: one per type, created on first request.
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = FindSystem<T>()) return *s;
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

    // Object life plumbing, called by GameObject and Component.
    void OnComponentEnabled(Component* c);
    void OnComponentDisabled(Component* c);
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component);
    RoutineHandle StartOwnedRoutine(Component* owner, Routine routine);
    void ForEachComponent(const std::function<void(Component&)>& f);

private:
    void RunRoutines(WaitKind phase);
    bool WaitSatisfied(const RoutineState& state, WaitKind phase) const;
    void Resume(RoutineState& state);
    void ProcessDestroys();
    void RunStarts();
    void SortSystems();

    EngineConfig config_;
    std::unique_ptr<Clock> clock_;
    double lastClock_ = 0.0;
    TimeState time_;
    double fixedAccumulator_ = 0.0;
    FrameLists lists_;
    std::vector<Component*> pendingStart_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    MessageDispatcher dispatcher_;
    TemplateLibrary templates_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<SceneManager> scenes_;
    InputSystem* input_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> orderedSystems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
