/*
 * Declares the static entry points through which game code queries and configures the physics
 * world; they hold no state of their own and act on the world of the current engine.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Static view of the running engine's physics world, as game code calls it.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t layerMask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Same cast with the hit before the optional limits. It has no trigger parameter, so triggers
    // count as hits here.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kAllLayersMask) {
        return Raycast(origin, direction, maxDistance, layerMask, hit);
    }
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, int32_t layerMask = kAllLayersMask,
                                             QueryTriggers triggers = QueryTriggers::Collide);

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    // Passing false for ignore makes the two layers interact again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static PhysicsWorld& World();
};

// BoxCollider and Rigidbody for templates; idempotent.
void RegisterPhysicsComponents();

}  // namespace engine
