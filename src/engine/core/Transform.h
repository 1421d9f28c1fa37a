#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Told when the world placement of a watched transform changes; lets a system (the physics
// broad phase) react to moves without polling every transform each step.
class PlacementWatcher {
public:
    virtual void OnWatchedPlacementChanged(Transform& transform) = 0;

protected:
    ~PlacementWatcher() = default;
};

// Placement of a game object relative to its parent. The hierarchy itself is owned by
// the game objects; these calls are views onto it.
class Transform : public Component {
public:
    Transform() = default;

    // Local placement
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World placement
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

    // Hierarchy (views onto the owning game objects)
    Transform* Parent() const;
    // Keeps the world placement by default, like the usual engines do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root() const;
    bool IsChildOf(const Transform* other) const;

    // Child by relative path ("Body/Body_Thief"), case-insensitive, inactive objects included.
    Transform* Find(std::string_view path) const;
    // First descendant with this name at any depth (breadth first), case-insensitive.
    Transform* FindDeep(std::string_view name) const;

    // Changes whenever the world placement changes (also through a parent).
    uint64_t Version() const;

    // The watcher must be removed before it dies; adding one twice is ignored.
    void AddPlacementWatcher(PlacementWatcher* watcher);
    void RemovePlacementWatcher(PlacementWatcher* watcher);

protected:
    // Called when this transform's world placement is invalidated.
    virtual void OnPlacementChanged() {}

private:
    friend class GameObject;
    friend class Templates;
    friend class SceneManager;
    void MarkDirty();
    void Recompute() const;

    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Mat4 localToWorld_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
    std::vector<PlacementWatcher*> watchers_;
};

}  // namespace engine
