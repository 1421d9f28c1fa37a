#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

// Axes the solver must not move along; rotation is never simulated, so the rotation flags
// only record intent (and round-trip through templates).
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics step moves: gravity and velocity, stopped by solid boxes. Its colliders
// are those on its object and below (down to another body). Scripts may also set the
// transform directly; the step starts from wherever the transform is.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    // Mass must be positive; anything else is logged and leaves the mass unchanged.
    void SetMass(float mass);
    const Vec3& Velocity() const { return velocity_; }
    void SetVelocity(const Vec3& velocity) { velocity_ = velocity; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    // A kinematic body is moved only by scripts and MovePosition; it still triggers and blocks.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints) { constraints_ = constraints; }
    bool FreezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool freeze);

    // Moves to `position` at the next step; triggers passed on the way are still seen.
    void MovePosition(const Vec3& position) { pendingMove_ = position; }
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // True when the last step stopped this body's fall on a solid box.
    bool IsGrounded() const { return grounded_; }
    // The colliders the world counts as this body's (as of the last step).
    const std::vector<Collider*>& Colliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class BodyMover;

    float mass_ = 1.f;
    Vec3 velocity_{0.f};
    Vec3 accumulatedAcceleration_{0.f};  // forces since the last step, divided by mass
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool grounded_ = false;
    uint32_t constraints_ = kFreezeNone;
    std::optional<Vec3> pendingMove_;
    std::vector<Collider*> colliders_;  // kept by the world
    bool inWorld_ = false;
};

}  // namespace engine
