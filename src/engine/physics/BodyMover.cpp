/*
 * Carries one body through a step. Move starts from a pending scripted position if there is one,
 * updates velocity, then has SweepAxis and PushOut adjust a single box that encloses the solid
 * colliders. Both shift shape and position by the same amount, so the two stay aligned, and the
 * transform is written once at the end. They share world_.candidates_ as scratch space, so neither
 * may run inside the other's loop.
 */
#include "engine/physics/BodyMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Faces closer than this count as touching, not overlapping.
constexpr float kTouch = 1e-4f;
// Moves smaller than this against a blocker are dropped, so resting does not drift by ulps.
constexpr float kSnap = 1e-5f;

// The margin keeps side contact from blocking: a body sunk 0.00005 into a floor can still slide
// along it in x.
bool OverlapsOnOtherAxes(const Aabb& a, const Aabb& b, int axis) {
    for (int k = 0; k < 3; ++k) {
        if (k == axis) continue;
        if (!(a.min[k] < b.max[k] - kTouch && a.max[k] > b.min[k] + kTouch)) return false;
    }
    return true;
}

bool Frozen(uint32_t constraints, int axis) {
    static constexpr uint32_t flags[3] = {kFreezePositionX, kFreezePositionY, kFreezePositionZ};
    return (constraints & flags[axis]) != 0;
}
}  // namespace

void BodyMover::Move(Rigidbody& body, float dt) {
    Transform* transform = body.GetTransform();
    const Vec3 start = transform->Position();
    Vec3 position = start;
    if (body.pendingMove_) {
        position = *body.pendingMove_;
        body.pendingMove_.reset();
    }
    body.grounded_ = false;
    // Kinematic bodies go straight to the pending position with no collision test. Stored
    // acceleration is dropped so it cannot build up and act later.
    if (body.isKinematic_) {
        body.accumulatedAcceleration_ = Vec3(0.f);
        if (position != start) transform->SetPosition(position);
        return;
    }

    // Velocity changes before position: from rest, with gravity -10 and a dt of 0.02, it becomes
    // -0.2 and already moves the body this step.
    Vec3 velocity = body.velocity_;
    if (body.useGravity_) velocity += world_.gravity_ * dt;
    velocity += body.accumulatedAcceleration_ * dt;
    body.accumulatedAcceleration_ = Vec3(0.f);
    for (int axis = 0; axis < 3; ++axis)
        if (Frozen(body.constraints_, axis)) velocity[axis] = 0.f;

    Aabb shape;
    bool grounded = false;
    if (SolidShape(body, shape)) {
        // The collider bounds belong to the start position, so a scripted move has to be added to
        // them.
        shape = shape.Shifted(position - start);
        for (int axis : {1, 0, 2}) SweepAxis(body, axis, shape, position, velocity, grounded);
        PushOut(body, shape, position, velocity, grounded);
    } else {
        position += velocity * dt;
    }
    body.velocity_ = velocity;
    body.grounded_ = grounded;
    if (position != start) transform->SetPosition(position);
}

// Gaps between colliders are filled by the union. Returns false and leaves shape untouched when
// the body has no solid collider in the world.
bool BodyMover::SolidShape(const Rigidbody& body, Aabb& shape) const {
    bool any = false;
    for (const Collider* c : body.colliders_) {
        if (!c->IsInWorld() || c->IsTrigger()) continue;
        const Aabb& b = world_.broadPhase_.BoundsOf(c->proxy_);
        shape = any ? shape.Union(b) : b;
        any = true;
    }
    return any;
}

void BodyMover::SweepAxis(const Rigidbody& body, int axis, Aabb& shape, Vec3& position, Vec3& velocity, bool& grounded) {
    float dt = world_.stepSeconds_;
    float d = velocity[axis] * dt;
    if (d == 0.f) return;
    // Covers the whole path: a box from 0 to 1 moving by -3 queries -3 to 1.
    Aabb swept = shape;
    if (d < 0) swept.min[axis] += d;
    else swept.max[axis] += d;

    auto& candidates = world_.candidates_;
    candidates.clear();
    world_.broadPhase_.Query(swept, [&](BroadPhase::ProxyId id) { candidates.push_back(id); });
    bool blocked = false;
    for (BroadPhase::ProxyId id : candidates) {
        if (!world_.Blocks(*world_.broadPhase_.ColliderOf(id), body)) continue;
        const Aabb& box = world_.broadPhase_.BoundsOf(id);
        if (!OverlapsOnOtherAxes(shape, box, axis)) continue;
        // Only boxes ahead of the leading face count; deeper overlaps are left to PushOut. With
        // the body's bottom at 1.0, a floor top at 0.8 and d at -0.5, the limit is -0.2 and d is
        // cut to that.
        if (d < 0 && box.max[axis] <= shape.min[axis] + kTouch) {
            float limit = box.max[axis] - shape.min[axis];
            if (limit > d) {
                d = limit;
                blocked = true;
            }
        } else if (d > 0 && box.min[axis] >= shape.max[axis] - kTouch) {
            float limit = box.min[axis] - shape.max[axis];
            if (limit < d) {
                d = limit;
                blocked = true;
            }
        }
    }
    if (blocked) {
        if (std::abs(d) < kSnap) d = 0.f;
        // Has to read the velocity before the next line clears it.
        if (axis == 1 && velocity[1] < 0) grounded = true;
        velocity[axis] = 0.f;
    }
    shape.min[axis] += d;
    shape.max[axis] += d;
    position[axis] += d;
}

void BodyMover::PushOut(const Rigidbody& body, Aabb& shape, Vec3& position, Vec3& velocity, bool& grounded) {
    auto& candidates = world_.candidates_;
    for (int iteration = 0; iteration < 4; ++iteration) {
        candidates.clear();
        world_.broadPhase_.Query(shape, [&](BroadPhase::ProxyId id) { candidates.push_back(id); });
        bool pushed = false;
        // Shrunk so that boxes merely in contact are not pushed apart.
        Aabb inner = shape.Expanded(-kTouch);
        for (BroadPhase::ProxyId id : candidates) {
            if (!world_.Blocks(*world_.broadPhase_.ColliderOf(id), body)) continue;
            const Aabb& box = world_.broadPhase_.BoundsOf(id);
            if (!inner.Overlaps(box)) continue;
            // Out along the shallowest free axis.
            int bestAxis = -1;
            float bestPush = 0.f;
            for (int axis = 0; axis < 3; ++axis) {
                if (Frozen(body.constraints_, axis)) continue;
                // For a body at 0.9 to 1.9 and a box at 0 to 1, down is -1.9 and up is 0.1, so the
                // push is 0.1 up.
                float down = box.min[axis] - shape.max[axis];  // negative
                float up = box.max[axis] - shape.min[axis];    // positive
                float push = -down < up ? down : up;
                if (bestAxis < 0 || std::abs(push) < std::abs(bestPush)) {
                    bestAxis = axis;
                    bestPush = push;
                }
            }
            if (bestAxis < 0) return;
            shape.min[bestAxis] += bestPush;
            shape.max[bestAxis] += bestPush;
            position[bestAxis] += bestPush;
            // Only motion back into the box is cancelled; motion already leaving it is kept.
            if (velocity[bestAxis] * bestPush < 0) velocity[bestAxis] = 0.f;
            if (bestAxis == 1 && bestPush > 0) grounded = true;
            pushed = true;
            // The candidates and inner describe the shape before the push, so the next pass
            // queries again, up to four in total.
            break;
        }
        if (!pushed) return;
    }
}

}  // namespace engine
