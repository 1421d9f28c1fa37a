#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as one side sees it. The pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object (and so its layer)
    Rigidbody* rigidbody = nullptr;    // the other side's body, if any
    Vec3 point{0.f};                   // centre of the boxes' touching region
    Vec3 normal{0.f};                  // unit, from the other collider towards this side
    Vec3 relativeVelocity{0.f};        // this side's body velocity minus the other's
};

// The nearest hit of a ray cast. The pointers are valid until the collider is destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

}  // namespace engine
