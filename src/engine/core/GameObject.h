#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene: a transform, components and owned children.
class GameObject : public Object {
public:
    // Creates an object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    // Deferred to the end of the frame (or after `delaySeconds` of game time).
    static void Destroy(GameObject* object, float delaySeconds = 0.f);
    static void Destroy(Component* component);
    // At once; for tools and tear-down, never from inside a life call of the object itself.
    static void DestroyImmediate(GameObject* object);

    // Global find by name or path ("Canvas/Top/Bar") across loaded scenes, inactive
    // objects included, case-insensitive. Returns the first match in scene order.
    static GameObject* Find(std::string_view nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Moves a root object (or the root of its hierarchy) to the scene kept across loads.
    static void DontDestroyOnLoad(GameObject* object);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // By registered type name; null (and an error logged) for an unknown type.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    GameObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

    // Swaps the transform for a subclass (a UI rect transform), keeping local placement.
    template <class T>
    T* ReplaceTransform();

    // Internal: construction of an object not yet placed anywhere.
    explicit GameObject(std::string name);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend class TemplateBuilder;
    friend class Templates;

    Component* Attach(std::unique_ptr<Component> component, uint8_t callbackMask);
    void SetParentInternal(GameObject* parent, Scene* sceneIfRoot, int siblingIndex = -1);
    std::unique_ptr<GameObject> DetachFromOwner();
    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void MarkDestroyPending();
    void RunDestroy();  // OnDisable/OnDestroy of the subtree, then marks it dead
    void ReplaceTransformInternal(std::unique_ptr<Transform> transform);
    static void CollectByTag(GameObject* object, std::string_view tag, std::vector<GameObject*>& out);

    template <class T>
    static void CollectInChildren(const GameObject* object, bool includeInactive, std::vector<T*>& out);

    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_base_of_v<Transform, T>) {
        return ReplaceTransform<T>();
    } else {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), Component::CallbackMaskOf<T>());
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(const GameObject* object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object->activeInHierarchy_) return;
    for (const auto& c : object->components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (const auto& child : object->children_) CollectInChildren(child.get(), includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(this, includeInactive, all);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(this, includeInactive, all);
    return all;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::ReplaceTransform() {
    if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
    auto replacement = std::make_unique<T>();
    T* raw = replacement.get();
    ReplaceTransformInternal(std::move(replacement));
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
