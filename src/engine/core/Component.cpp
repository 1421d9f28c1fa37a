/*
 * Runs a component's life calls and keeps track of the routines it owns. Changes to the enabled
 * state pass through SetEnabledAndActive, which calls the hooks only when the combined value
 * really flips. Routines are held as weak pointers, so expired ones are skipped when the rest are
 * stopped.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    for (auto& weak : routines_)
        if (auto state = weak.lock()) state->stopRequested = true;
}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SetEnabledAndActive(enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !destroyPending_);
}

void Component::SetEnabledAndActive(bool value) {
    if (enabledAndActive_ == value) return;
    // Set before the hooks, so a nested call with the same value returns at once. Without an
    // engine the flag changes but no hook runs.
    enabledAndActive_ = value;
    if (!Engine::Exists()) return;
    if (value) {
        Engine::Instance().OnComponentEnabled(this);
        OnEnable();
    } else {
        Engine::Instance().OnComponentDisabled(this);
        OnDisable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    // Set first so that Awake cannot run again from within itself.
    awoken_ = true;
    Awake();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Component::StopRoutinesOnDeactivate() { StopAllRoutines(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + (gameObject_ ? gameObject_->Name() : std::string("?")) +
                   "' is inactive!");
        return {};
    }
    return Engine::Instance().StartOwnedRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.State().lock();
    if (state && state->owner == this) RoutineHandle(handle).Stop();
}

void Component::StopAllRoutines() {
    // Moved aside first, so changes to routines_ during a Stop cannot disturb the loop.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& weak : routines)
        if (auto state = weak.lock()) RoutineHandle(weak).Stop();
}

const std::string& Component::TypeName() const {
    static const std::string empty;
    // typeid of *this gives the derived type, which is what the registry is searched by.
    const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*this)));
    return type ? type->name : empty;
}

}  // namespace engine
