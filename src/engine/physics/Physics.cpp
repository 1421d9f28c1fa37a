/*
 * Forwards the static physics calls to the engine's PhysicsWorld, adapting arguments where the two
 * differ, and registers the physics components by name with their properties. The PhysicsWorld
 * constructor calls the registration, so the first use of World() also makes the components known.
 */
#include "engine/physics/Physics.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Creates the world on first use, so even a plain query or a read of gravity can bring it into
// being.
PhysicsWorld& Physics::World() { return Engine::Instance().GetOrAddSystem<PhysicsWorld>(); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t layerMask, RaycastHit& hit,
                      QueryTriggers triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, int32_t layerMask,
                                           QueryTriggers triggers) {
    // The world takes a box built from its full size: half extents (1, 2, 3) become size (2, 4,
    // 6).
    return World().OverlapBox(Aabb::FromCenterSize(center, halfExtents * 2.f), layerMask, triggers);
}

Vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vec3& gravity) { World().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which layers interact, the opposite of ignore, hence the negation here and
    // in the getter.
    World().LayerMatrix().SetInteracts(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !World().LayerMatrix().Interacts(layerA, layerB); }

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Instance();
    // BoxCollider stands for both registrations, so the two must stay together in this function.
    if (registry.Find("BoxCollider")) return;
    registry.Register<BoxCollider>("BoxCollider")
        .Property<Vec3>("size", &BoxCollider::Size, &BoxCollider::SetSize)
        .Property<Vec3>("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property<bool>("isTrigger", &BoxCollider::IsTrigger, &BoxCollider::SetIsTrigger);
    registry.Register<Rigidbody>("Rigidbody")
        .Property<float>("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property<bool>("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property<bool>("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property<bool>("freezeRotation", &Rigidbody::FreezeRotation, &Rigidbody::SetFreezeRotation)
        .Property<Vec3>("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity)
        .Custom(
            "constraints",
            [](Rigidbody& body, const Json& j, FieldReadContext& ctx) {
                // The sign is tested on the signed 64-bit value, because as uint32_t a -1 would
                // read as a mask with all bits set.
                if (!j.is_number_integer() || j.get<int64_t>() < 0) ctx.Fail("constraints", "expected a non-negative integer");
                body.SetConstraints(j.get<uint32_t>());
            },
            [](const Rigidbody& body, const FieldWriteContext&) { return Json(body.Constraints()); });
}

}  // namespace engine
