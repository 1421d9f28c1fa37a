#pragma once

#include "engine/physics/Aabb.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Moves one body through a step: velocity and gravity, then a sweep per axis (y first, so a
// fall is stopped before sideways motion is tried) against solid boxes, then a push out of
// any box a script moved it into. Sweeping means no tunnelling at any speed; touching faces
// are not overlaps, so a resting body stays exactly where it is.
class BodyMover {
public:
    explicit BodyMover(PhysicsWorld& world) : world_(world) {}
    void Move(Rigidbody& body, float dt);

private:
    bool SolidShape(const Rigidbody& body, Aabb& shape) const;
    void SweepAxis(const Rigidbody& body, int axis, Aabb& shape, Vec3& position, Vec3& velocity, bool& grounded);
    void PushOut(const Rigidbody& body, Aabb& shape, Vec3& position, Vec3& velocity, bool& grounded);

    PhysicsWorld& world_;
};

}  // namespace engine
