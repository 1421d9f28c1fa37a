/*
 * Runs the frame loop and owns what takes part in it: component callback lists, systems, scenes,
 * routines and destroy queues. Frame measures the clock and calls Step, which runs early updates,
 * fixed steps, updates, late updates, rendering and end-of-frame work in that order. Enabling a
 * component puts it in the callback lists and the start queue. Callbacks may change these
 * collections while they are being walked, so removals blank a slot, destruction is queued until
 * late in Step, and new entries are held for a later pass.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UserNotice.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
Engine* g_instance = nullptr;
}

// ---- FrameLists ----

void FrameLists::Add(Component* c) {
    // The lists are 0 for Update, 1 for LateUpdate and 2 for FixedUpdate, with matching bits in
    // the component's mask: mask 5 (binary 101) means Update and FixedUpdate. A slot of 0 or more
    // means the component is already listed.
    for (int list = 0; list < 3; ++list) {
        if (!(c->callbackMask_ & (1 << list)) || c->listSlot_[list] >= 0) continue;
        c->listSlot_[list] = static_cast<int>(lists_[list].size());
        lists_[list].push_back(c);
    }
}

void FrameLists::Remove(Component* c) {
    for (int list = 0; list < 3; ++list) {
        int slot = c->listSlot_[list];
        if (slot < 0) continue;
        // Blanked rather than erased, so a running ForEach keeps its place and the slots stored in
        // other components stay right. Compact closes the gap later.
        lists_[list][static_cast<size_t>(slot)] = nullptr;
        c->listSlot_[list] = -1;
        dirty_[list] = true;
    }
}

template <class F>
void FrameLists::ForEach(int list, F&& f) {
    ++iterating_;
    // Components enabled during the pass wait for the next frame.
    size_t count = lists_[list].size();
    // Indexes afresh on each turn because a callback may append to the list and move its storage,
    // or blank an entry not yet reached.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = lists_[list][i]) f(c);
    --iterating_;
}

void FrameLists::Compact() {
    // Moving entries under a running ForEach would skip or repeat components; the dirty flags stay
    // set for the next call.
    if (iterating_) return;
    for (int list = 0; list < 3; ++list) {
        if (!dirty_[list]) continue;
        auto& v = lists_[list];
        size_t out = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i]) continue;
            // The stored slot must follow the entry, since Remove uses it without searching. From
            // [A, null, B], B moves from slot 2 to slot 1.
            v[i]->listSlot_[list] = static_cast<int>(out);
            v[out++] = v[i];
        }
        v.resize(out);
        dirty_[list] = false;
    }
}

// ---- Engine ----

Engine::Engine(EngineConfig config, std::unique_ptr<Clock> clock) : config_(std::move(config)), clock_(std::move(clock)) {
    if (g_instance) Log::Error("a second engine was created; the newest one is now current");
    g_instance = this;
    if (!clock_) clock_ = std::make_unique<ManualClock>();
    lastClock_ = clock_->Now();
    RegisterCoreComponents();
    preferences_ = std::make_unique<PreferenceStore>();
    if (config_.preferencesFile.empty()) {
        preferences_->OpenInMemory();
    } else {
        PrefsOpenResult result = preferences_->Open(config_.preferencesFile);
        if (!result.ok) UserNotice::Show("preferences could not be opened (" + result.error + "); they will not be saved");
    }
    // A seed of 0 means no fixed seed was asked for, so Random picks its default start.
    random_ = config_.randomSeed ? std::make_unique<Random>(config_.randomSeed) : std::make_unique<Random>();
    input_ = &GetOrAddSystem<InputSystem>();
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Components hear of the quit while the scenes are still whole. Preferences are saved after
    // the scenes are destroyed, so changes made during their teardown are included, and systems go
    // last because components may still use them until then.
    shuttingDown_ = true;
    ForEachComponent([](Component& c) {
        if (c.awoken_) c.OnApplicationQuit();
    });
    scenes_->DestroyAll();
    routines_.clear();
    preferences_->Save();
    systems_.clear();
    // A newer engine may have taken over as the current one, and then its pointer must stay.
    if (g_instance == this) g_instance = nullptr;
}

Engine& Engine::Instance() {
    assert(g_instance && "no engine is running");
    return *g_instance;
}

bool Engine::Exists() { return g_instance != nullptr; }

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    systemsByType_[type] = system.get();
    systems_.push_back(std::move(system));
    SortSystems();
}

void Engine::SortSystems() {
    orderedSystems_.clear();
    for (auto& s : systems_) orderedSystems_.push_back(s.get());
    // Stable, so systems with equal Order run in the order they were added.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::Frame() {
    double now = clock_->Now();
    double elapsed = now - lastClock_;
    // A clock that moved backwards counts as no time passed.
    if (elapsed < 0) elapsed = 0;
    Step(static_cast<float>(elapsed));
}

void Engine::Step(float seconds) {
    // A manual clock is moved forward only by what it lacks. If 0.01 s of a 0.03 s step has
    // already passed on it, it advances by 0.02 s.
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get()); manual && manual->Now() - lastClock_ < seconds)
        manual->Advance(seconds - (manual->Now() - lastClock_));
    lastClock_ = clock_->Now();

    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = seconds;
    // The limit applies before scaling and only to game time: with a maximum of 0.1, a 0.5 s step
    // at scale 2 adds 0.2 to time and 0.5 to unscaledTime.
    float clamped = std::min(seconds, t.maximumDeltaTime);
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += seconds;
    t.realtimeSinceStartup = lastClock_;

    // Copy: a system may add another system while it runs.
    auto systems = orderedSystems_;
    for (auto* s : systems) s->EarlyUpdate();

    RunStarts();
    fixedAccumulator_ += t.deltaTime;
    // Bounded so a long frame cannot spiral into hundreds of fixed steps.
    int steps = 0;
    while (fixedAccumulator_ >= t.fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        lists_.ForEach(2, [](Component* c) {
            if (c->started_) c->FixedUpdate();
        });
        for (auto* s : systems) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // Drops the backlog once the limit is reached. With a fixed step of 0.02 s and 0.2 s
    // accumulated, 8 steps use 0.16 s and the remaining 0.04 s is discarded.
    if (steps == 8) fixedAccumulator_ = 0.0;

    // Run again because systems and fixed steps may have enabled components, which should start
    // before this frame's Update.
    RunStarts();
    lists_.ForEach(0, [](Component* c) {
        if (c->started_ && c->enabledAndActive_) c->Update();
    });
    RunRoutines(WaitKind::NextFrame);
    dispatcher_.Update(t.unscaledTime);
    scenes_->Update();
    for (auto* s : systems) s->Update();

    lists_.ForEach(1, [](Component* c) {
        if (c->started_ && c->enabledAndActive_) c->LateUpdate();
    });
    for (auto* s : systems) s->LateUpdate();
    for (auto* s : systems) s->Render();
    RunRoutines(WaitKind::EndOfFrame);
    ProcessDestroys();
    // Comes after the destroy pass so the slots it blanked are closed in the same frame.
    lists_.Compact();
    for (auto* s : systems) s->EndFrame();
    if (preferences_->IsDirty()) preferences_->Flush();
}

void Engine::RunFrames(int count, float stepSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step(stepSeconds);
}

void Engine::RunStarts() {
    // Starts may enable more components: run until none is pending.
    while (!pendingStart_.empty()) {
        // Taken out of the member so that components enabled by a Start go into a fresh list,
        // handled by the next turn of the loop.
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        // The old slots refer to the list just moved away. Clearing them all first keeps
        // OnComponentDisabled from blanking an unrelated entry in the new list.
        for (Component* c : pending)
            if (c) c->startSlot_ = -1;
        for (Component* c : pending) {
            if (!c) continue;
            // One switched off and on again meanwhile waits in the new list as well.
            if (c->startSlot_ < 0) c->pendingStart_ = false;
            if (c->enabledAndActive_ && !c->started_) c->RunStart();
        }
    }
}

void Engine::OnComponentEnabled(Component* c) {
    lists_.Add(c);
    // The flag keeps a component from being queued twice, and a component that has started is not
    // queued again when it is re-enabled.
    if (!c->started_ && !c->pendingStart_) {
        c->pendingStart_ = true;
        c->startSlot_ = static_cast<int>(pendingStart_.size());
        pendingStart_.push_back(c);
    }
}

void Engine::OnComponentDisabled(Component* c) {
    lists_.Remove(c);
    if (c->pendingStart_) {
        // Its own slot, not a search: pooled objects are switched off by the thousand.
        if (c->startSlot_ >= 0) pendingStart_[static_cast<size_t>(c->startSlot_)] = nullptr;
        c->startSlot_ = -1;
        c->pendingStart_ = false;
    }
}

void Engine::QueueDestroy(GameObject* object, float delay) {
    if (delay > 0.f) {
        // The delay is in game time, so it stretches with timeScale and stands still while that is
        // 0. The object is not marked as pending until the delay has run out.
        delayedDestroys_.push_back({time_.time + delay, object});
        return;
    }
    if (object->IsDestroyPending()) return;
    object->MarkDestroyPending();
    destroyQueue_.emplace_back(object);
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        // Due objects join the ordinary queue and go in this same call. A delayed destroy
        // requested by an OnDestroy below is first looked at next frame.
        for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
            if (it->due <= time_.time) {
                if (GameObject* o = it->object.Get()) QueueDestroy(o, 0.f);
                it = delayedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // OnDestroy may destroy more: loop until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            // Read now because the erase below may free c, and the list belongs to the owner.
            GameObject* owner = c->gameObject_;
            c->SetEnabledAndActive(false);
            c->StopAllRoutines();
            // OnDestroy goes only to components that were awoken.
            if (c->awoken_) c->OnDestroy();
            c->MarkDead();
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        }
        // Taken after the component pass, so objects queued by an OnDestroy above are handled in
        // this same turn.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;
            o->RunDestroy();
            // Ownership ends with this scope: the object leaves its owner after RunDestroy and is
            // freed at the end of the turn.
            std::unique_ptr<GameObject> owned = o->DetachFromOwner();
        }
    }
}

void Engine::ForEachComponent(const std::function<void(Component&)>& f) {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // Loops by index with the size read each time, so the callback may add components or
        // children; those appended are visited too.
        for (size_t i = 0; i < o.components_.size(); ++i) f(*o.components_[i]);
        for (size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
    };
    for (Scene* scene : scenes_->AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) visit(*root);
}

void Engine::SetApplicationPaused(bool paused) {
    // Repeating the current state does nothing, so callbacks fire once per change.
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachComponent([paused](Component& c) {
        if (c.enabledAndActive_) c.OnApplicationPause(paused);
    });
    for (auto* s : orderedSystems_) s->OnApplicationPause(paused);
    // Saved on pausing because the platform may end a paused application without returning to it.
    if (paused) preferences_->Save();
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachComponent([focused](Component& c) {
        if (c.enabledAndActive_) c.OnApplicationFocus(focused);
    });
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Routine routine) { return StartOwnedRoutine(nullptr, std::move(routine)); }

RoutineHandle Engine::StartOwnedRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->handle.promise().state = state.get();
    if (owner) owner->routines_.push_back(state);
    routines_.push_back(state);
    // The routine runs up to its first wait inside this call. It is listed beforehand, so the
    // state is already in place if that first part stops or starts routines.
    Resume(*state);
    return RoutineHandle(state);
}

void Engine::Resume(RoutineState& state) {
    // Cleared first so the old wait cannot be mistaken for a new one; the routine sets its next
    // wait while it runs.
    state.wait = WaitRequest{};
    state.running = true;
    state.handle.resume();
    state.running = false;
    // A stop requested by the routine's own code is carried out only here, since its frame cannot
    // be destroyed while it is executing.
    if (state.handle.done() || state.stopRequested) {
        state.done = true;
        state.DestroyFrame();
    }
}

bool Engine::WaitSatisfied(const RoutineState& s, WaitKind phase) const {
    const WaitRequest& w = s.wait;
    // No frame check here: a routine that asks for EndOfFrame during Update resumes at the end of
    // that same frame.
    if (phase == WaitKind::EndOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::NextFrame:
            // A wait issued in frame 10 is met in frame 11 at the earliest; the timed and
            // predicate waits follow the same rule even when their condition already holds.
            return time_.frameCount > w.issuedFrame;
        case WaitKind::GameSeconds:
            return time_.frameCount > w.issuedFrame && time_.time >= w.until;
        case WaitKind::RealSeconds:
            return time_.frameCount > w.issuedFrame && time_.realtimeSinceStartup >= w.until;
        case WaitKind::Until:
            return time_.frameCount > w.issuedFrame && (!w.predicate || w.predicate());
        case WaitKind::Async:
            return !w.operation || w.operation->isDone;
        case WaitKind::Routine: {
            // A target that no longer exists counts as finished, so the waiter is not left
            // hanging.
            auto target = w.routine.lock();
            return !target || target->done || target->stopRequested;
        }
    }
    return false;
}

void Engine::RunRoutines(WaitKind phase) {
    // Fixed before the loop, so routines started during this pass are first examined in the next
    // one.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holds its own reference because resuming may start other routines and move the vector's
        // storage.
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->done || s->stopRequested || s->running) continue;
        bool satisfied = false;
        try {
            satisfied = WaitSatisfied(*s, phase);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine wait condition threw: ") + e.what());
            // A condition that throws a std::exception ends its own routine; the rest of the pass
            // goes on.
            s->done = true;
            s->DestroyFrame();
            continue;
        }
        if (satisfied) Resume(*s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) {
                                       // Routines stopped from outside are released here and not
                                       // when the stop is requested; one still running is kept
                                       // until it suspends.
                                       if (s->stopRequested && !s->running) {
                                           s->done = true;
                                           s->DestroyFrame();
                                       }
                                       return s->done;
                                   }),
                    routines_.end());
}

}  // namespace engine
