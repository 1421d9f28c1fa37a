#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Aabb.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape on an object. While enabled and active it is in the physics world: it gives
// contacts and ray hits; disabled, inactive or destroyed it gives none.
class Collider : public Component, private PlacementWatcher {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The nearest active rigid body on this object or above it, or null (a static collider).
    Rigidbody* AttachedRigidbody() const;

    // The box in world space that contacts and ray casts use.
    virtual Aabb WorldBounds() const = 0;

    bool IsInWorld() const { return proxy_ != kNoProxy; }

protected:
    // Shape setters call this so the broad phase picks the change up.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class BodyMover;
    static constexpr uint32_t kNoProxy = UINT32_MAX;

    void OnWatchedPlacementChanged(Transform& transform) override;
    void StopWatching();

    bool isTrigger_ = false;
    // Kept by the world:
    PhysicsWorld* world_ = nullptr;  // set while in the world
    uint32_t proxy_ = kNoProxy;
    bool moved_ = false;
    Rigidbody* body_ = nullptr;  // attached body as of the last topology refresh
    Aabb sweepStart_;            // bounds at the last step, for bodies' trigger sweeps
    bool hasSweepStart_ = false;
    Ref<Transform> watched_;
};

// A box given by its size and centre in the object's local space. World bounds enclose the
// transformed box, so yaw by multiples of 90 degrees is exact; other rotations give a larger box.
class BoxCollider : public Collider {
public:
    const Vec3& Size() const { return size_; }
    // Negative components are logged and made positive.
    void SetSize(const Vec3& size);
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    Aabb WorldBounds() const override;

private:
    Vec3 size_{1.f};
    Vec3 center_{0.f};
};

}  // namespace engine
