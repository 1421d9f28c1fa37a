/*
 * Stores placement relative to the parent and derives the world matrix and rotation from it on
 * demand. Setters write the local values and call MarkDirty, which tells watchers and spreads down
 * to the children; the next world read calls Recompute, which pulls from the parents upward. World
 * setters first convert into the parent's space. Parent and child links live in the GameObjects
 * and scene root lists, so the hierarchy calls here read or edit those.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <deque>

#include "engine/core/AsciiCase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::MarkDirty() {
    // Counted before the early return, so a move of an already dirty transform still changes
    // Version.
    ++version_;
    // A dirty transform has only dirty descendants, and their watchers were told when
    // they became dirty and have not read them since (reading cleans), so the walk
    // stops here: moving a big hierarchy costs only the part read since the last move.
    if (dirty_) return;
    // Set before the callbacks, so a watcher that reads this transform gets the new placement and
    // not the cached one.
    dirty_ = true;
    OnPlacementChanged();
    // Index loop: a watcher may remove itself.
    for (size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->OnWatchedPlacementChanged(*this);
    if (GameObject* go = GetGameObject())
        for (const auto& child : go->Children()) child->GetTransform()->MarkDirty();
}

// Sums the counters up to the root, which is why MarkDirty need not reach every descendant: with 3
// here, 2 in the parent and 5 in the root it is 10, and moving the root makes it 11.
uint64_t Transform::Version() const {
    uint64_t version = version_;
    for (const Transform* p = Parent(); p; p = p->Parent()) version += p->version_;
    return version;
}

void Transform::AddPlacementWatcher(PlacementWatcher* watcher) {
    if (!watcher || std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end()) return;
    watchers_.push_back(watcher);
}

void Transform::RemovePlacementWatcher(PlacementWatcher* watcher) {
    std::erase(watchers_, watcher);
}

void Transform::Recompute() const {
    // Applies scale first, then rotation, then translation: at position x 10 with scale 2 and no
    // rotation, local x 1 ends up at 12.
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    Transform* parent = Parent();
    if (parent) {
        // Asking the parent cleans each dirty ancestor on the way, which keeps the rule MarkDirty
        // depends on: nothing clean sits below something dirty.
        localToWorld_ = parent->LocalToWorldMatrix() * local;
        // Rotation is carried separately because it cannot simply be read back from a matrix that
        // also holds scale.
        worldRotation_ = parent->Rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) Recompute();
    return localToWorld_;
}
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::Position() const {
    const Mat4& m = LocalToWorldMatrix();
    return Vec3(m[3]);
}

void Transform::SetPosition(const Vec3& p) {
    Transform* parent = Parent();
    // Under an unrotated parent at x 4 with scale 2, world x 10 becomes local x 3.
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quat Transform::Rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    Transform* parent = Parent();
    // Solves parent rotation * local rotation = q for the local part.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetRotation(q);
    SetPosition(p);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// object sits under a non-uniformly scaled one.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1.f)); }
// Rotation only: neither position nor scale enters, so the length is kept.
Vec3 Transform::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // The local form turns delta by this rotation but does not scale it; a delta of length 1 moves
    // one world unit even under a parent scaled by 2.
    if (worldSpace) SetPosition(Position() + delta);
    else SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat r = math::FromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(r * Rotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - Position();
    // Closer than about 1e-6 there is no usable direction to normalize, so the rotation stays as
    // it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::Parent() const {
    GameObject* go = GetGameObject();
    return go && go->Parent() ? go->Parent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    if (!self) return;
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    // Already in place. A detached object with a null parent is let through here and refused
    // further down.
    if (newParent == self->Parent() && (newParent || self->scene_)) return;
    // Starts at the new parent itself, so parenting an object to itself is refused as well.
    for (GameObject* p = newParent; p; p = p->Parent())
        if (p == self) {
            Log::Error("cannot parent '" + self->Name() + "' under its own descendant");
            return;
        }
    // Must be read before relinking, because afterwards these would be computed through the new
    // parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    // Only roots carry a scene. An object leaving its parent stays in the scene it was in, and
    // falls back to the active one if it has none.
    Scene* scene = newParent ? nullptr : self->GetScene();
    if (!newParent && !scene && Engine::Exists()) scene = Engine::Instance().Scenes().GetActiveScene();
    if (!self->parent_ && !self->scene_) {
        Log::Error("SetParent on a detached object '" + self->Name() + "'");
        return;
    }
    self->SetParentInternal(newParent, scene);
    if (worldPositionStays) {
        Transform* p = Parent();
        // Writes the fields directly, so the single MarkDirty below covers position, rotation and
        // scale together.
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * worldRot : worldRot);
        Vec3 ps = p ? p->LossyScale() : Vec3(1.f);
        // World scale 2 under a parent scale of 4 gives 0.5; an axis the parent scales to 0 gets 0
        // instead of a division by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                           ps.z != 0 ? worldScale.z / ps.z : 0.f);
    }
    MarkDirty();
    bool parentActive = newParent ? newParent->ActiveInHierarchy() : (scene && scene->IsLoaded());
    // Comes after the placement is final, so whatever activation triggers sees the object where it
    // will stay.
    self->UpdateActiveInHierarchy(parentActive);
    for (auto& c : self->Components()) c->OnTransformParentChanged();
}

size_t Transform::ChildCount() const { return GetGameObject() ? GetGameObject()->ChildCount() : 0; }

Transform* Transform::GetChild(size_t index) const {
    GameObject* go = GetGameObject();
    if (!go || index >= go->ChildCount()) return nullptr;
    return go->Child(index)->GetTransform();
}

// Searches the parent's children or the scene's roots; a detached object also reports 0.
int Transform::GetSiblingIndex() const {
    GameObject* go = GetGameObject();
    if (!go) return 0;
    const auto* list = go->Parent() ? &go->Parent()->Children() : (go->scene_ ? &go->scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = GetGameObject();
    if (!go) return;
    auto* list = go->Parent() ? &go->Parent()->children_ : (go->scene_ ? &go->scene_->roots_ : nullptr);
    if (!list) return;
    int current = GetSiblingIndex();
    if (index < 0) index = 0;
    if (index >= static_cast<int>(list->size())) index = static_cast<int>(list->size()) - 1;
    if (index == current) return;
    // Ownership is taken out before the erase, which then drops only an empty slot and not the
    // object. The index counts in the list after removal: moving A to 2 in A B C D gives B C A D.
    auto self = std::move((*list)[static_cast<size_t>(current)]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, std::move(self));
}

// Relies on SetSiblingIndex clamping to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() const {
    Transform* t = const_cast<Transform*>(this);
    while (Transform* p = t->Parent()) t = p;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = GetGameObject();
    if (!current) return nullptr;
    size_t start = 0;
    // The <= makes room for the final segment; after it start is one past the size and the loop
    // ends. Empty segments are skipped, so "Body//Arm" equals "Body/Arm". The first matching child
    // is taken without going back to try a sibling of the same name.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (!segment.empty()) {
            const GameObject* next = nullptr;
            for (const auto& child : current->Children())
                if (!child->IsDestroyPending() && EqualsIgnoreCase(child->Name(), segment)) {
                    next = child.get();
                    break;
                }
            if (!next) return nullptr;
            current = next;
        }
        start = end + 1;
    }
    // An empty path finds nothing rather than this transform.
    return current == GetGameObject() && path.empty() ? nullptr : current->GetTransform();
}

// The queue makes nearer levels win. The starting object itself is not compared, and one pending
// destruction is skipped with everything below it.
Transform* Transform::FindDeep(std::string_view name) const {
    std::deque<const GameObject*> queue;
    if (const GameObject* go = GetGameObject()) queue.push_back(go);
    while (!queue.empty()) {
        const GameObject* o = queue.front();
        queue.pop_front();
        for (const auto& child : o->Children()) {
            if (child->IsDestroyPending()) continue;
            if (EqualsIgnoreCase(child->Name(), name)) return child->GetTransform();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

}  // namespace engine
