#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

// The physics of one engine. Each fixed step (after components' FixedUpdate) it moves the
// rigid bodies, then finds what their colliders touch and delivers enter/stay/exit.
//
// Who gets contacts: only pairs with at least one rigid body are looked at, so static items
// never talk to each other. A trigger pair needs one body (kinematic is fine); a solid pair
// needs one non-kinematic body. Calls go to every component of each collider's object and of
// its body's object, with the other collider.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;

    // Compared exactly: what is set is what is read back and used.
    const Vec3& Gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity) { gravity_ = gravity; }
    LayerCollisionMatrix& LayerMatrix() { return layers_; }

    // The nearest collider the ray enters within maxDistance whose layer is in the mask.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapBox(const Aabb& box, int32_t layerMask, QueryTriggers triggers = QueryTriggers::Collide);

    size_t ColliderCount() const { return broadPhase_.Count(); }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ContactCount() const { return contacts_.PairCount(); }

    // Plumbing for Collider and Rigidbody.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkMoved(Collider& collider);
    void ColliderDestroyed(const Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void HierarchyChanged() { topologyDirty_ = true; }

private:
    friend class BodyMover;

    void RefreshBodies();
    void FlushMoved();
    void FindContacts();
    void ReportPairsOf(Rigidbody& body, Collider& collider);
    void RememberSweepStarts();
    bool Blocks(const Collider& other, const Rigidbody& body) const;

    Vec3 gravity_{0.f, -9.81f, 0.f};
    LayerCollisionMatrix layers_;
    BroadPhase broadPhase_;
    ContactTracker contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> moved_;
    std::vector<BroadPhase::ProxyId> candidates_;
    float stepSeconds_ = 0.f;
    bool topologyDirty_ = true;
};

}  // namespace engine
