#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/TableManager.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class LayoutElement;
class RectTransform;
}  // namespace engine::ui

namespace game {

// A value an item is bound to; compared by value (two empty values are equal).
using UIItemValue = std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<ITableItem>>;

// A code-side driver of one piece of interface built from a template (or adopted from a
// window's hierarchy). Items are plain objects; create them through Create or Adopt so the
// concrete item is complete before its own CreateItem, SetObject and Initialize run.
class UIItem {
public:
    using VoidDelegate = std::function<void(const UIItemValue& sender)>;

    UIItem() = default;
    virtual ~UIItem() = default;
    UIItem(const UIItem&) = delete;
    UIItem& operator=(const UIItem&) = delete;

    // Builds the item's object from its template under `parent` (the main canvas when null).
    template <class T, class... Args>
    static std::unique_ptr<T> Create(engine::Transform* parent, const std::string& name = {}, Args&&... args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        item->CreateItem(parent, name);
        item->Initialize();
        return item;
    }
    // Drives an existing object.
    template <class T, class... Args>
    static std::unique_ptr<T> Adopt(engine::GameObject* inSelf, engine::Transform* parent, const std::string& name = {},
                                    Args&&... args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        item->SetObject(inSelf, parent, name);
        item->Initialize();
        return item;
    }

    virtual std::string PrefabName() const { return {}; }
    virtual bool IsWaitingRequestReturn() const { return false; }
    virtual bool IsLayoutElement() const;
    virtual std::shared_ptr<const engine::ObjectTemplate> PrefabInstance();
    virtual void DestroyPrefabInstance();
    virtual void SetObject(engine::GameObject* inSelf, engine::Transform* parent, const std::string& name);
    virtual engine::GameObject* CreateItem(engine::Transform* parent, const std::string& name);
    virtual bool Initialize();
    virtual bool OnUpdate() { return true; }
    virtual bool OnOpen() { return true; }
    virtual bool OnClose() { return true; }
    virtual bool OnShow() { return true; }
    virtual bool OnHide() { return true; }
    virtual void Show();
    virtual void Hide();
    virtual void Close();

    engine::ui::RectTransform* rectTransform();
    // Added to the object when missing.
    engine::ui::LayoutElement* layoutElement();
    engine::ui::CanvasGroup* _CanvasGroup();

    const engine::Vec2& Size() const { return mSize; }
    void SetSize(const engine::Vec2& size);
    const UIItemValue& Data() const { return mData; }
    void SetData(const UIItemValue& value);
    engine::GameObject* SelfObject() const { return self.Get(); }

    void SetActive(bool active);
    bool NeedShow() const;
    // Fades the group out over the UI fade time, then runs `action`; touches stop at once.
    void Fade(std::function<void()> action);
    void SetName(const std::string& name);

    engine::GameObject* Control(const std::string& name) const;
    engine::GameObject* Control(const std::string& name, bool includeInactive) const;
    engine::GameObject* Control(const std::string& name, engine::GameObject* parent) const;
    static engine::GameObject* Control(const std::string& name, engine::GameObject* parent, bool includeInactive);

    // Red 0 marks grey for the templates' graphics; leaving grey drops image materials.
    static void SetGray(engine::GameObject* target, bool bGray);
    static void DestroyAllPrefabInstance();
    // Templates loaded so far (tests).
    static size_t CachedPrefabCount() { return ItemPrefab().size(); }

    UIItemValue tag;

protected:
    bool bInitialized = false;
    bool bGray = false;

private:
    static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& ItemPrefab();

    UIItemValue mData;
    engine::Vec2 mSize{0.f};
    engine::Ref<engine::ui::RectTransform> mRectTransform;
    engine::Ref<engine::ui::LayoutElement> mLayoutElement;
    engine::Ref<engine::GameObject> self;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

// A list card bound to one configuration-table row.
class UIScrollViewItem : public UIItem {
public:
    std::string PrefabName() const override { return {}; }
    bool IsLayoutElement() const override { return true; }

    const std::shared_ptr<ITableItem>& TableItem() const { return m_tableItem; }
    // Always runs OnSetTableItem, also for the same row again.
    void SetTableItem(std::shared_ptr<ITableItem> row) {
        m_tableItem = std::move(row);
        OnSetTableItem();
    }
    virtual void OnSetTableItem() {}

    int index = 0;

private:
    std::shared_ptr<ITableItem> m_tableItem;
};

// A depth-first, case-insensitive search of `parent`'s subtree (itself first).
engine::GameObject* FindChildByName(engine::GameObject* parent, const std::string& name, bool includeInactive);

}  // namespace game
