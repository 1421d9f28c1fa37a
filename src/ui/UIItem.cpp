/*
 * Ties a code-side item to a scene object, either instantiated from a cached template or taken
 * over from an existing hierarchy, and then drives its data, size, visibility and end. CreateItem
 * or SetObject must set the object first, since the component getters, Show, Hide and Fade all
 * work through it. Templates are shared by all items through one static cache keyed by template
 * name, while the rect, layout element and canvas group are looked up on first use and kept per
 * item.
 */
#include "ui/UIItem.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/GameLog.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
// The casts matter because tolower is undefined for negative values, which bytes above 127 become
// where char is signed.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A node is tested before its children, so the first match in hierarchy order wins. Without
// includeInactive, an inactive node cuts off its whole subtree.
engine::GameObject* SearchDepthFirst(engine::GameObject* node, const std::string& name, bool includeInactive) {
    if (!includeInactive && !node->ActiveInHierarchy()) return nullptr;
    if (SameNameIgnoringCase(node->Name(), name)) return node;
    for (const auto& child : node->Children())
        if (engine::GameObject* hit = SearchDepthFirst(child.get(), name, includeInactive)) return hit;
    return nullptr;
}
}  // namespace

engine::GameObject* FindChildByName(engine::GameObject* parent, const std::string& name, bool includeInactive) {
    if (!parent || !parent->IsAlive()) return nullptr;
    return SearchDepthFirst(parent, name, includeInactive);
}

std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& UIItem::ItemPrefab() {
    static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> cache;
    return cache;
}

bool UIItem::IsLayoutElement() const {
    engine::GameObject* object = self.Get();
    return object && object->GetComponent<engine::ui::LayoutElement>();
}

// Failed loads are not cached, so a later call tries again. An empty name counts as a failure
// without asking the loader.
std::shared_ptr<const engine::ObjectTemplate> UIItem::PrefabInstance() {
    const std::string name = PrefabName();
    auto& cache = ItemPrefab();
    if (auto it = cache.find(name); it != cache.end() && it->second) return it->second;
    std::string error;
    auto loaded = name.empty() ? nullptr : engine::Engine::Instance().TemplateCache().Load(name, &error);
    if (!loaded) {
        engine::Log::Error("Can not load prefab: " + name);
        return nullptr;
    }
    cache[name] = loaded;
    return loaded;
}

// Only the cache's reference goes; a caller still holding the template keeps it alive, and the
// next PrefabInstance call loads it anew.
void UIItem::DestroyPrefabInstance() { ItemPrefab().erase(PrefabName()); }

void UIItem::DestroyAllPrefabInstance() { ItemPrefab().clear(); }

engine::GameObject* UIItem::CreateItem(engine::Transform* parent, const std::string& name) {
    if (!parent || !parent->IsAlive()) {
        UIRoot* root = UIRoot::Find();
        parent = root && root->MainCanvas() ? root->MainCanvas()->GetTransform() : nullptr;
    }
    auto prefab = PrefabInstance();
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(*prefab, parent);
    self = object;
    if (!object) return nullptr;
    const auto& root = prefab->Root();
    // The template root's own name is applied first and a name from the caller replaces it, so the
    // caller's wins when both exist.
    if (root.contains("name") && root["name"].is_string()) object->SetName(root["name"].get<std::string>());
    if (!name.empty()) object->SetName(name);
    return object;
}

void UIItem::SetObject(engine::GameObject* inSelf, engine::Transform* parent, const std::string& name) {
    if (!inSelf || !inSelf->IsAlive()) {
        engine::Log::Warning("'In_self' is null, no SelfObject will be set for " + PrefabName());
        return;
    }
    self = inSelf;
    engine::Transform* own = inSelf->GetTransform();
    // With no parent given, only an object that has none moves to the main canvas. With one given,
    // an object already somewhere below it keeps its place in the hierarchy.
    if (!parent) {
        UIRoot* root = UIRoot::Find();
        if (!own->Parent() && root && root->MainCanvas()) own->SetParent(root->MainCanvas()->GetTransform(), true);
    } else if (own != parent && !own->IsChildOf(parent)) {
        own->SetParent(parent, true);
    }
    if (!name.empty()) inSelf->SetName(name);
}

// An override has to set bInitialized as well, or SetData will run Initialize again on every call.
bool UIItem::Initialize() {
    bInitialized = true;
    return true;
}

engine::ui::RectTransform* UIItem::rectTransform() {
    if (!mRectTransform && self) mRectTransform = engine::ui::RectOf(self.Get());
    return mRectTransform.Get();
}

engine::ui::LayoutElement* UIItem::layoutElement() {
    if (!mLayoutElement && self) {
        auto* element = self->GetComponent<engine::ui::LayoutElement>();
        mLayoutElement = element ? element : self->AddComponent<engine::ui::LayoutElement>();
    }
    return mLayoutElement.Get();
}

engine::ui::CanvasGroup* UIItem::_CanvasGroup() {
    if (!canvasGroup && self) {
        auto* group = self->GetComponent<engine::ui::CanvasGroup>();
        canvasGroup = group ? group : self->AddComponent<engine::ui::CanvasGroup>();
    }
    return canvasGroup.Get();
}

void UIItem::SetSize(const engine::Vec2& size) {
    const engine::Vec2 d = size - mSize;
    // Compares the squared distance, so changes shorter than about 0.00001 units are ignored and
    // do not dirty the layout.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    mSize = size;
    if (auto* rect = rectTransform()) rect->SetSizeDelta(size);
    // The base check is true only when the object already has a layout element, so none is added
    // here; UIScrollViewItem always answers true, so its missing element is created.
    if (IsLayoutElement()) {
        if (auto* element = layoutElement()) {
            element->preferredWidth = size.x;
            element->preferredHeight = size.y;
            element->SetDirty();
        }
    }
}

// OnUpdate runs even when the value is equal to the old one or initialization failed, so setting
// the same data again works as a refresh.
void UIItem::SetData(const UIItemValue& value) {
    if (value != mData) mData = value;
    if (!bInitialized && !Initialize()) GameLog::Warn("Failed to initialize UIItem {0}", PrefabName());
    OnUpdate();
}

void UIItem::SetActive(bool active) {
    if (self) self->SetActive(active);
}

// Looks at the object's own flag, so an active object under an inactive parent does not need
// showing.
bool UIItem::NeedShow() const { return self && !self->ActiveSelf(); }

// OnShow runs while the object may still be inactive. Restoring alpha and raycasts undoes an
// earlier Fade, which leaves the object active but transparent and untouchable.
void UIItem::Show() {
    if (!self) {
        GameLog::Warn("Try to show a instance of '{0}' with no 'SelfObject'.", PrefabName());
        return;
    }
    OnShow();
    self->SetActive(true);
    auto* group = _CanvasGroup();
    if (group->alpha < 1.f) group->alpha = 1.f;
    group->blocksRaycasts = true;
}

void UIItem::Hide() {
    if (!self) return;
    OnHide();
    self->SetActive(false);
    auto* group = _CanvasGroup();
    if (group->alpha > 0.f) group->alpha = 0.f;
}

void UIItem::Fade(std::function<void()> action) {
    if (!self) return;
    auto* group = _CanvasGroup();
    auto tween = engine::Tweens::Fade(group, 0.f, Const::UI_Fade_Time);
    // The closure holds only the action and not the item, so finishing the tween does not depend
    // on the item still existing.
    if (action) tween.OnComplete([action = std::move(action)] { action(); });
    group->blocksRaycasts = false;
}

// OnClose runs even when there is no object. The name is copied before Destroy because the log
// line needs it afterwards.
void UIItem::Close() {
    OnClose();
    if (engine::GameObject* object = self.Get()) {
        const std::string objectName = object->Name();
        engine::GameObject::Destroy(object);
        GameLog::Info("Destroy {0}: {1}.", PrefabName(), objectName);
    }
}

void UIItem::SetName(const std::string& name) {
    if (self) self->SetName(name);
}

engine::GameObject* UIItem::Control(const std::string& name) const { return Control(name, self.Get(), true); }

engine::GameObject* UIItem::Control(const std::string& name, bool includeInactive) const {
    return Control(name, self.Get(), includeInactive);
}

engine::GameObject* UIItem::Control(const std::string& name, engine::GameObject* parent) const {
    return Control(name, parent, true);
}

engine::GameObject* UIItem::Control(const std::string& name, engine::GameObject* parent, bool includeInactive) {
    return FindChildByName(parent, name, includeInactive);
}

void UIItem::SetGray(engine::GameObject* target, bool gray) {
    if (!target || !target->IsAlive()) return;
    auto recolour = [gray](engine::ui::Graphic* g) {
        engine::Color c = g->GetColor();
        // Green and blue are kept and alpha becomes 1: (0.5, 0.8, 0.2, 0.4) turns into (0, 0.8,
        // 0.2, 1) when greyed, and (1, 0.8, 0.2, 1) when grey is lifted.
        g->SetColor(engine::Color(gray ? 0.f : 1.f, c.g, c.b, 1.f));
    };
    for (auto* image : target->GetComponentsInChildren<engine::ui::Image>(true)) {
        if (!gray) image->SetMaterial({});
        recolour(image);
    }
    for (auto* text : target->GetComponentsInChildren<engine::ui::Text>(true)) recolour(text);
}

}  // namespace game
