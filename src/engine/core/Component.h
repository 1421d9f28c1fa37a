#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;
struct RoutineState;

// Which per-frame calls a component type overrides; the frame loop lists only those.
enum ComponentCallback : uint8_t {
    kCallbackUpdate = 1 << 0,
    kCallbackLateUpdate = 1 << 1,
    kCallbackFixedUpdate = 1 << 2,
};

// Behaviour attached to a game object. The life calls follow the usual engine order:
// Awake once when the object is first active, OnEnable/OnDisable as it becomes
// enabled-and-active or not, Start before the first Update, OnDestroy at the end.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabledAndActive_; }
    bool HasStarted() const { return started_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // Routines spread over frames, owned by this component: stopped when its object is
    // deactivated or destroyed. Starting runs the routine at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The registered type name (as written in templates), or "" for unregistered types.
    const std::string& TypeName() const;

    // Life calls; public so the frame loop can find which ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    // After a camera on this object has been drawn (by a drawing backend; headless never).
    virtual void OnPostRender() {}
    // Contacts, delivered by the physics module to every component of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    template <class T>
    static constexpr uint8_t CallbackMaskOf() {
        uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallbackUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallbackLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallbackFixedUpdate;
        return mask;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class FrameLists;

    void SetEnabledAndActive(bool value);
    void RunAwake();
    void RunStart();
    void StopRoutinesOnDeactivate();

    GameObject* gameObject_ = nullptr;
    uint8_t callbackMask_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledAndActive_ = false;
    bool destroyPending_ = false;
    bool pendingStart_ = false;
    int startSlot_ = -1;  // index in the engine's pending-start list, -1 while being started
    int listSlot_[3] = {-1, -1, -1};
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine
