#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game::CircularScrollView {

enum class e_Direction { Horizontal = 0, Vertical = 1 };

struct UIUtils {
    static void SetActive(engine::GameObject* object, bool active) {
        if (object) object->SetActive(active);
    }
};

// Helpers shared by the circular lists.
namespace detail {
// Anchors of cells and content: kept when already one of the two forms the list works
// with, otherwise set to the stretched form of its direction.
void CheckAnchor(engine::ui::RectTransform* rect, e_Direction direction);
// The 0-based index a materialised cell object carries in its name; -1 when unreadable.
int IndexFromName(const engine::GameObject* cell);
// The arrows shown while more content lies before or after the view.
void UpdateArrows(engine::GameObject* first, engine::GameObject* end, float normalized, float length, float viewSize);
}  // namespace detail

using CellCallback = std::function<void(engine::GameObject*, int)>;
using ButtonClickCallback = std::function<void(int, bool, engine::GameObject*)>;

// What both circular lists share: the template fields, the view and content they size,
// the drag forwarding, the scroll listeners and the cell callbacks.
class UICircularScrollViewBase : public engine::Component,
                                 public engine::ui::IBeginDragHandler,
                                 public engine::ui::IDragHandler,
                                 public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::GameObject> m_PointingFirstArrow;
    engine::Ref<engine::GameObject> m_PointingEndArrow;
    engine::Ref<engine::GameObject> m_SelectFlag;
    engine::Vec2 selectFlagOffset{0.f};
    e_Direction m_Direction = e_Direction::Horizontal;
    float m_Spacing = 0.f;
    bool m_IsClearList = false;

    void OnBeginDrag(engine::ui::PointerEventData& data) override { OnDragHookBegin(data); }
    void OnDrag(engine::ui::PointerEventData& data) override { OnDragHook(data); }
    void OnEndDrag(engine::ui::PointerEventData& data) override { OnDragHookEnd(data); }
    void OnDestroy() override { DisposeAll(); }

    virtual void Init(CellCallback fill);
    virtual void Init(CellCallback fill, CellCallback click, ButtonClickCallback buttonClick);
    virtual void Init(CellCallback fill, CellCallback click);
    virtual void UpdateList();
    virtual void ShowList(const std::string& numbers) { (void)numbers; }
    virtual void ScrollRectListener(engine::Vec2 value) = 0;
    virtual void OnClickCell(engine::GameObject* cell) { (void)cell; }
    virtual void OnClickExpand(int index) { (void)index; }
    virtual void SetToPageIndex(int index) { (void)index; }
    virtual void OnDragHookBegin(engine::ui::PointerEventData&) {}
    virtual void OnDragHook(engine::ui::PointerEventData&) {}
    virtual void OnDragHookEnd(engine::ui::PointerEventData&) {}

    void UpdateCell(int index);
    void SetSelectFlag(int index);
    void SetSelectFlag(engine::GameObject* cell);
    void UpdateSize();
    void DisposeAll();

    int MaxCount() const { return m_MaxCount; }
    int MinIndex() const { return m_MinIndex; }
    int MaxIndex() const { return m_MaxIndex; }
    engine::ui::RectTransform* ContentRect() const { return m_ContentRectTrans.Get(); }

protected:
    // `logName` prefixes this list's errors.
    explicit UICircularScrollViewBase(const char* logName) : m_LogName(logName) {}

    // Reads the cell templates and parks a first object of each; false when there is none.
    virtual bool SetUpTemplates() = 0;
    // The materialised object of the 1-based cell `index`, or null; CellCount() cells in all.
    virtual engine::GameObject* MaterialisedCell(int index) const = 0;
    virtual int CellCount() const = 0;
    // What a tap on a cell's pointer hub does.
    virtual void ClickRule(engine::GameObject* cell) = 0;
    // Extra length a subclass opens before cell i along the axis (group gaps).
    virtual float ExtraAlong(int i) const { (void)i; return 0.f; }

    // Hooks a cell just taken for showing to ClickRule and puts it under the content, active.
    engine::GameObject* PrepareTaken(engine::GameObject* cell);
    // Places, names, activates and fills one materialised cell.
    void PlaceCell(int index, engine::GameObject* cell, const engine::Vec3& pos);
    void Fill(engine::GameObject* cell, int index0) const;
    // Tells the click callback about a cell, by the index in its name.
    void ReportClick(engine::GameObject* cell) const;
    // Whether a box at `pos` (top-left) of `size` lies outside the view, `margin` widening
    // the view along a horizontal axis.
    bool IsOutOfView(engine::Vec2 pos, engine::Vec2 size, float margin) const;
    // Stores the list's length, sizes the content to it (at least the view) and scrolls
    // back to the start when the count changed.
    void SizeContent(int num, float length);
    void NoteMaterialised(int index);
    void OnDragListener(engine::Vec2 value);
    bool IsVertical() const { return m_Direction == e_Direction::Vertical; }
    // Stored length along the axis, and the view's size on it.
    float ContentLength() const { return IsVertical() ? m_ContentHeight : m_ContentWidth; }
    float PlaneLength() const { return IsVertical() ? m_PlaneHeight : m_PlaneWidth; }

    CellCallback m_FuncCallBackFunc;
    CellCallback m_FuncOnClickCallBack;
    ButtonClickCallback m_FuncOnButtonClickCallBack;
    engine::Ref<engine::ui::RectTransform> rectTrans;
    float m_PlaneWidth = 0, m_PlaneHeight = 0;
    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::ui::RectTransform> m_ContentRectTrans;
    float m_ContentWidth = 0, m_ContentHeight = 0;
    bool m_IsSetUp = false;        // Init's one-time set-up is done
    bool m_HasShownList = false;  // ShowList has run once
    engine::Ref<engine::ui::ScrollRect> m_ScrollRect;
    engine::ui::UIEventSubscription m_ScrollSubscription, m_ArrowSubscription;
    int m_MaxCount = -1;
    int m_MinIndex = -1, m_MaxIndex = -1;

private:
    const char* m_LogName;
};

// A list or grid of any number of cells of one template, keeping objects only for the
// cells inside the view; a cell leaving the view is parked and reused for one entering.
class UICircularScrollView : public UICircularScrollViewBase {
public:
    struct CellInfo {
        engine::Vec3 pos{0.f};
        engine::Ref<engine::GameObject> obj;
    };

    bool needAutoSetSelectFlag = false;
    int m_Row = 1;
    engine::Ref<engine::GameObject> m_CellGameObject;
    // A vertical list sizes its template to the content's width times this pair; a zero
    // pair keeps the template's own size.
    engine::Vec2 m_CellSizeRate{0.f};

    UICircularScrollView() : UICircularScrollViewBase("UICircularScrollView") {}

    using UICircularScrollViewBase::ShowList;
    virtual void ShowList(int num);
    void ScrollRectListener(engine::Vec2 value) override;
    virtual engine::GameObject* GetPoolsObj();
    virtual void SetPoolsObj(engine::GameObject* cell);

    const std::vector<CellInfo>& CellInfos() const { return m_CellInfos; }
    size_t ParkedCount() const { return poolsObj.size(); }

protected:
    bool SetUpTemplates() override;
    engine::GameObject* MaterialisedCell(int index) const override;
    int CellCount() const override { return static_cast<int>(m_CellInfos.size()); }
    engine::Vec3 CellPosition(int i) const;
    bool IsOutRange(const engine::Vec3& pos) const;
    float PosAlong(const engine::Vec3& pos) const { return IsVertical() ? pos.y : pos.x; }
    void UpdateCheck();
    void ShowCell(int index, engine::GameObject* cell);
    void ClickRule(engine::GameObject* cell) override;
    int Rows() const { return std::max(1, m_Row); }
    // Whether cell places run along the axis in index order, so the cells in view are one
    // run of indices found by bisection. Variants that move cells out of that order say no
    // and are checked cell by cell.
    virtual bool CellsInIndexOrder() const { return true; }

    float m_CellObjectWidth = 0, m_CellObjectHeight = 0;
    std::vector<CellInfo> m_CellInfos;
    std::vector<engine::Ref<engine::GameObject>> poolsObj;  // a stack: the last parked is reused first

private:
    // -1 before the view, 0 in it, +1 past it (the test IsOutRange makes, with its side).
    int SideOfView(const engine::Vec3& pos) const;
    void UpdateCheckInOrder();
    // The run of indices that may hold a cell (first > last when none).
    int m_shownFirst = 0, m_shownLast = -1;
};

// Several templates, each cell of its template's size, one cell per line.
class UICircularScrollViewPlus : public UICircularScrollViewBase {
public:
    struct CellInfo {
        engine::Vec3 pos{0.f};
        engine::Ref<engine::GameObject> obj;
        int prefabIndex = 0;
        engine::Vec2 size{0.f};
    };
    using DragEvent = std::function<void(engine::ui::PointerEventData&)>;

    std::vector<engine::Ref<engine::GameObject>> m_CellGameObjects;
    DragEvent onBeginDragEvent, onDragEvent, onEndDragEvent;

    UICircularScrollViewPlus() : UICircularScrollViewBase("UICircularScrollViewPlus") {}

    using UICircularScrollViewBase::ShowList;
    virtual void ShowList(int num, std::vector<int> prefabIndexes);
    void ScrollRectListener(engine::Vec2 value) override;
    virtual engine::GameObject* GetPoolsObj(int prefabIndex);
    virtual void SetPoolsObj(engine::GameObject* cell, int prefabIndex);
    void OnDragHookBegin(engine::ui::PointerEventData& data) override {
        if (onBeginDragEvent) onBeginDragEvent(data);
    }
    void OnDragHook(engine::ui::PointerEventData& data) override {
        if (onDragEvent) onDragEvent(data);
    }
    void OnDragHookEnd(engine::ui::PointerEventData& data) override {
        if (onEndDragEvent) onEndDragEvent(data);
    }

    void StopScroll();

    const std::vector<CellInfo>& CellInfos() const { return m_CellInfos; }
    const std::vector<engine::Vec2>& CellSizes() const { return m_CellSizes; }

protected:
    bool SetUpTemplates() override;
    engine::GameObject* MaterialisedCell(int index) const override;
    int CellCount() const override { return static_cast<int>(m_CellInfos.size()); }
    // Length of the cells before `index` along the axis, each with its spacing.
    float GetSize(int index, const std::vector<int>& prefabIndexes) const;
    float GetSizeNotFromZero(int start, int end, const std::vector<int>& prefabIndexes) const;
    float TemplateAlong(int prefabIndex) const;
    bool IsOutRange(const CellInfo& info) const;
    void UpdateCheck();
    void ShowCell(int index, CellInfo& info);
    void ClickRule(engine::GameObject* cell) override;
    int ValidPrefab(int prefabIndex) const;

    std::vector<engine::Vec2> m_CellSizes;
    std::vector<CellInfo> m_CellInfos;
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> poolsObj;
};

// A run of cells (0-based, both ends included) with a background behind it.
struct ComGroup {
    int startMemberId = 0;
    int endMemberId = 0;
    float spacing = 0.f;
    std::string spriteName = "test";
    engine::Vec2 pos{0.f};
    engine::Vec2 size{0.f};
    engine::Ref<engine::GameObject> obj;

    // Hook for a background look per group; the backgrounds keep their template's sprite.
    void SetSprite() const {}
};

// Sum of the group gaps before cell i: each group opens a gap before its first member
// and another after its last.
float GetExtraGroupSize(const std::vector<ComGroup>& groups, int i);

// What the two grouped lists share: their groups, the gaps the groups open along the axis
// and the group backgrounds that follow the view.
template <class List>
class GroupedCircularList : public List {
public:
    engine::Ref<engine::GameObject> groupTemplate;
    std::vector<ComGroup> comGroups;

    using List::Init;
    void Init(CellCallback fill, CellCallback click, std::vector<ComGroup> groups) {
        comGroups = std::move(groups);
        this->Init(std::move(fill), std::move(click));
    }
    void ScrollRectListener(engine::Vec2 value) override {
        List::ScrollRectListener(value);
        UpdateGroups();
    }

protected:
    float ExtraAlong(int i) const override { return GetExtraGroupSize(comGroups, i); }
    bool IsGroupOutRange(const ComGroup& group) const { return this->IsOutOfView(group.pos, group.size, 2.f); }
    // Spawns the backgrounds of groups coming into view and recycles those leaving it.
    void UpdateGroups();
};

class RandomGroupCircularScrollView : public GroupedCircularList<UICircularScrollView> {
public:
    using GroupedCircularList::Init;
    void Init(CellCallback fill, CellCallback click) override;
    void ShowList(int num) override;
    using GroupedCircularList::ShowList;
};

class RandomGroupCircularScrollViewPlus : public GroupedCircularList<UICircularScrollViewPlus> {
public:
    void ShowList(int num, std::vector<int> prefabIndexes) override;
    using GroupedCircularList::ShowList;

    void ForceSetContentPos(engine::Vec2 position);
    engine::Vec2 GetContentRectTransformPos() const;
    engine::ui::RectTransform* GetContentRectTransform() const { return m_ContentRectTrans.Get(); }
    engine::Vec3 GetPos(int index) const;

private:
    std::vector<int> m_PrefabIndexes;
};

}  // namespace game::CircularScrollView
