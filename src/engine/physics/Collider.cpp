/*
 * Puts a collider into the physics world while it is enabled, and turns shape setters, transform
 * moves and reparenting into marks that its box is out of date. Enabling adds it to the world and
 * then watches its transform; disabling undoes both. A mark only queues the collider: the world
 * asks for WorldBounds later, when it flushes the queue.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// world_ is compared with the engine's current world before it is used, so a pointer to a world
// that has already gone is not followed.
Collider::~Collider() {
    // Normally OnDisable has already left the world; this covers objects freed without it.
    if (world_ && Engine::Exists() && Engine::Instance().FindSystem<PhysicsWorld>() == world_) world_->Remove(*this);
    StopWatching();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (GameObject* o = GetGameObject(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::ShapeChanged() {
    if (world_) world_->MarkMoved(*this);
}

void Collider::OnEnable() {
    if (!Engine::Exists()) return;
    Engine::Instance().GetOrAddSystem<PhysicsWorld>().Add(*this);
    watched_ = GetTransform();
    GetTransform()->AddPlacementWatcher(this);
}

// Open contacts are not ended here. The next step no longer finds the pair, and the contact
// tracker sends the exits then.
void Collider::OnDisable() {
    StopWatching();
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    if (Engine::Exists())
        if (auto* world = Engine::Instance().FindSystem<PhysicsWorld>()) world->ColliderDestroyed(*this);
}

// A new parent can change both the nearest body above and the place in the world, so the links and
// the box both need refreshing.
void Collider::OnTransformParentChanged() {
    if (!world_) return;
    world_->HierarchyChanged();
    world_->MarkMoved(*this);
}

void Collider::OnWatchedPlacementChanged(Transform&) {
    if (world_) world_->MarkMoved(*this);
}

void Collider::StopWatching() {
    if (Transform* t = watched_.Get()) t->RemovePlacementWatcher(this);
    watched_.Reset();
}

void BoxCollider::SetSize(const Vec3& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) {
        Log::Error("box collider size must be finite; keeping the old size on '" +
                   (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "'");
        return;
    }
    if (size.x < 0 || size.y < 0 || size.z < 0)
        Log::Error("box collider size has a negative component; using its absolute value on '" +
                   (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "'");
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("box collider centre must be finite; keeping the old centre");
        return;
    }
    center_ = center;
    ShapeChanged();
}

Aabb BoxCollider::WorldBounds() const {
    Transform* t = GetTransform();
    if (!t) return Aabb::FromCenterSize(center_, size_);
    const Mat4& m = t->LocalToWorldMatrix();
    Vec3 half = size_ * 0.5f;
    Vec3 worldCenter = Vec3(m * Vec4(center_, 1.f));
    // Extent of the transformed box: sum of the absolute axis contributions.
    Vec3 extent(0.f);
    // Example: size (4, 1, 2) yawed by 90 degrees has half (2, 0.5, 1); its x axis now lies along
    // z and the reverse, so the extent is (1, 0.5, 2).
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(m[axis])) * half[axis];
    return {worldCenter - extent, worldCenter + extent};
}

}  // namespace engine
