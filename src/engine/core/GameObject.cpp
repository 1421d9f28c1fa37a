/*
 * Builds the object tree of a scene, turns its nodes on and off, searches it and tears it down.
 * Ownership runs downwards: a scene holds its root objects, and an object holds its children and
 * components, while parent_ and scene_ only point back up and change together with the owning
 * list. Active state flows down the same tree and wakes, enables or disables components on the
 * way. Immediate destruction marks the subtree pending, runs its callbacks, marks it dead and only
 * then detaches it, which frees the memory.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// The transform is stored directly instead of through Attach: a new object is inactive, so there
// is nothing to wake until it is placed and activated.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components, while the object still knows them.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    Templates::Place(std::move(object), parent);
    return raw;
}

// Only a root carries scene_; SetParentInternal clears it on children, hence the climb. The result
// is null for a hierarchy that has not been placed.
Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root treats its scene as the parent, so while the scene is not loaded only activeSelf_
    // changes and no component is called.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyPending_;
    // Children depend on this flag alone, so an unchanged value ends the walk. For example,
    // activating the parent of an object whose own activeSelf_ is false leaves that object's whole
    // subtree untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        ActivateComponents();
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
    } else {
        DeactivateComponents();
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
    }
}

void GameObject::ActivateComponents() {
    // Index loop: Awake may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        c->RunAwake();
        if (!activeInHierarchy_) return;  // Awake deactivated the object
        if (c->enabled_) c->SetEnabledAndActive(true);
        // Enabling can run game code too, so the state is checked again before the next component
        // is woken.
        if (!activeInHierarchy_) return;
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->SetEnabledAndActive(false);
        c->StopRoutinesOnDeactivate();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0..31 on '" + Name() + "'");
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    // An out-of-range layer changes nothing in the subtree, but logs one error per object.
    SetLayer(layer);
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

// The owner, mask and list entry are set before Awake, so that Awake can already use its object
// and siblings. On an inactive object Awake waits for ActivateComponents.
Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbackMask) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->callbackMask_ = callbackMask;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        raw->RunAwake();
        // Awake may have disabled the component, deactivated the object or queued a destroy, so
        // all three are read again here.
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroyPending_) raw->SetEnabledAndActive(true);
    }
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) {
        Log::Error("unknown component type \"" + std::string(typeName) + "\" added to '" + Name() + "'");
        return nullptr;
    }
    if (type->isTransform) {
        auto created = type->create();
        // The downcast relies on isTransform being set only for types derived from Transform.
        auto* transform = static_cast<Transform*>(created.release());
        ReplaceTransformInternal(std::unique_ptr<Transform>(transform));
        return transform;
    }
    return Attach(type->create(), type->callbackMask);
}

// The new transform takes over the old one's slot, so component order is kept. The old transform
// is freed here, and pointers to it must not be used afterwards.
void GameObject::ReplaceTransformInternal(std::unique_ptr<Transform> replacement) {
    replacement->localPosition_ = transform_->localPosition_;
    replacement->localRotation_ = transform_->localRotation_;
    replacement->localScale_ = transform_->localScale_;
    replacement->gameObject_ = this;
    Transform* old = transform_;
    // Taken before the move below, which leaves `replacement` null.
    transform_ = replacement.get();
    for (auto& c : components_) {
        if (c.get() == old) {
            old->SetEnabledAndActive(false);
            c = std::move(replacement);
            break;
        }
    }
    transform_->MarkDirty();
    if (activeInHierarchy_) {
        transform_->RunAwake();
        transform_->SetEnabledAndActive(true);
    }
}

// Hands ownership to the caller, so dropping the result deletes the object. Returns null when no
// parent or scene owns it. Active state is left as it was.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (parent_) owner = &parent_->children_;
    else if (scene_) owner = &scene_->roots_;
    if (!owner) return nullptr;
    for (auto it = owner->begin(); it != owner->end(); ++it) {
        if (it->get() == this) {
            // Moved out first, because erasing the filled slot would delete this object.
            std::unique_ptr<GameObject> self = std::move(*it);
            owner->erase(it);
            parent_ = nullptr;
            scene_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetParentInternal(GameObject* parent, Scene* sceneIfRoot, int siblingIndex) {
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;  // a detached object is placed by its builder through Templates::Place
    std::vector<std::unique_ptr<GameObject>>& list = parent ? parent->children_ : sceneIfRoot->roots_;
    // The size is read after detaching. Moving A to index 2 within A, B, C inserts into B, C and
    // gives B, C, A; index 3 or -1 also ends up last.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(list.size())) siblingIndex = static_cast<int>(list.size());
    list.insert(list.begin() + siblingIndex, std::move(self));
    parent_ = parent;
    scene_ = parent ? nullptr : sceneIfRoot;
}

// Pending objects can no longer become active and are skipped by the finds, though their callbacks
// have not run yet.
void GameObject::MarkDestroyPending() {
    if (destroyPending_) return;
    destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPending();
}

void GameObject::RunDestroy() {
    // Disable the whole subtree first, then tell every component it is going away.
    if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        DeactivateComponents();
        for (auto& child : children_) child->UpdateActiveInHierarchy(false);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroy();
    for (auto& c : components_) {
        c->StopAllRoutines();
        // Only components that were awoken get OnDestroy, and clearing the flag first keeps a
        // repeated call from sending it twice.
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
        c->destroyPending_ = true;
    }
    // A separate pass, so that every component of this object is still alive while its siblings'
    // OnDestroy runs.
    for (auto& c : components_) c->MarkDead();
    MarkDead();
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object || !Engine::Exists()) return;
    Engine::Instance().QueueDestroy(object, delaySeconds);
}

void GameObject::Destroy(Component* component) {
    if (!component || !Engine::Exists()) return;
    // The cast also catches Transform subclasses; transform_ must stay valid for as long as the
    // object exists.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    Engine::Instance().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    object->MarkDestroyPending();
    object->RunDestroy();
    std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    // Dropping `owned` frees the subtree.
}

namespace {
// "Canvas/Top/Bar" splits into the root name "Canvas" and the rest "Top/Bar", which the root's
// transform resolves. If the rest is not found, later roots with the same name are tried.
GameObject* FindByPathFrom(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (!EqualsIgnoreCase(root->Name(), first) || root->IsDestroyPending()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
    }
    return nullptr;
}

// Checks a whole sibling list before descending, then goes depth first. With roots A and B, a
// direct child of B loses to a match two levels below A.
GameObject* FindByNameDeep(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list)
        if (!o->IsDestroyPending() && EqualsIgnoreCase(o->Name(), name)) return o.get();
    for (const auto& o : list)
        if (GameObject* found = FindByNameDeep(o->Children(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (!Engine::Exists() || nameOrPath.empty()) return nullptr;
    // "/Bar" matches only roots, while "Bar" matches at any depth.
    bool absolute = nameOrPath.front() == '/';
    if (absolute) nameOrPath.remove_prefix(1);
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* scene : Engine::Instance().Scenes().AllScenes()) {
        if (!scene->IsLoaded()) continue;
        GameObject* found = (isPath || absolute) ? FindByPathFrom(scene->roots_, nameOrPath) : FindByNameDeep(scene->roots_, nameOrPath);
        if (found) return found;
    }
    return nullptr;
}

// Tags compare case-sensitively, unlike names in Find. Parents come before their children, and
// inactive objects are included.
void GameObject::CollectByTag(GameObject* object, std::string_view tag, std::vector<GameObject*>& out) {
    if (object->tag_ == tag && !object->destroyPending_) out.push_back(object);
    for (auto& child : object->children_) CollectByTag(child.get(), tag, out);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (!Engine::Exists()) return out;
    for (Scene* scene : Engine::Instance().Scenes().AllScenes())
        for (auto& root : scene->roots_) CollectByTag(root.get(), tag, out);
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || !Engine::Exists()) return;
    while (object->parent_) object = object->parent_;
    Scene* kept = Engine::Instance().Scenes().DontDestroyScene();
    // Moving it again would only push it to the end of the root list.
    if (object->scene_ == kept) return;
    object->SetParentInternal(nullptr, kept);
}

}  // namespace engine
