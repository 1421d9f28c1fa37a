/*
 * Holds a body's motion settings between physics steps and ties its membership in the PhysicsWorld
 * to being enabled. Continuous pushes collect as acceleration, while impulses change velocity at
 * once; nothing here moves the transform. Each call that reaches the world first checks that an
 * Engine exists.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (!inWorld_ || !Engine::Exists()) return;
    if (auto* world = Engine::Instance().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN, which fails the comparison, is refused too; AddForce divides by this
    // value.
    if (!(mass > 0.f) || !std::isfinite(mass)) {
        Log::Error("rigid body mass must be positive; keeping " + std::to_string(mass_) + " on '" +
                   (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "'");
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    accumulatedAcceleration_ = Vec3(0.f);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    constraints_ = freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~uint32_t{kFreezeRotation});
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        // With mass 2, a force of 10 adds 5 to the acceleration; an Impulse of 10 adds 5 to the
        // velocity.
        case ForceMode::Force: accumulatedAcceleration_ += force / mass_; break;
        case ForceMode::Acceleration: accumulatedAcceleration_ += force; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::OnEnable() {
    if (Engine::Exists()) Engine::Instance().GetOrAddSystem<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (!Engine::Exists()) return;
    // Only looks the world up, so that disabling never creates one.
    if (auto* world = Engine::Instance().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::OnTransformParentChanged() {
    if (!Engine::Exists()) return;
    if (auto* world = Engine::Instance().FindSystem<PhysicsWorld>()) world->HierarchyChanged();
}

}  // namespace engine
