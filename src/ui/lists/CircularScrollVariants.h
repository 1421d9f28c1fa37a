#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/lists/CircularScrollView.h"

namespace game::CircularScrollView {

// Header buttons, each expanding to show its own grid of child cells.
class ExpandCircularScrollView : public UICircularScrollView {
public:
    // Moves cells out of index order (expanded tips, pages, wrapped ends): checked cell by cell.
    bool CellsInIndexOrder() const override { return false; }
    // (header, child cell or none, header index 1-based, child index 1-based or -1)
    using ExpandCallback = std::function<void(engine::GameObject*, engine::GameObject*, int, int)>;

    struct ExpandInfo {
        engine::Ref<engine::GameObject> button;
        bool isExpand = false;
        std::vector<CellInfo> cellInfos;
        float size = 0.f;
        int cellCount = 0;
    };

    engine::Ref<engine::GameObject> m_ExpandButton;
    float m_BackgroundMargin = 0.f;
    bool m_IsExpand = false;

    void Init(ExpandCallback fill);
    void Init(ExpandCallback fill, ExpandCallback click);
    void Init(ExpandCallback fill, ExpandCallback click, ButtonClickCallback buttonClick);
    void ShowList(const std::string& numbers) override;
    using UICircularScrollView::ShowList;
    void OnClickExpand(int index) override;
    void OnClickExpand(engine::GameObject* header);
    void OnClickCell(engine::GameObject* cell) override;
    void ScrollRectListener(engine::Vec2 value) override;

    const std::vector<ExpandInfo>& ExpandInfos() const { return m_ExpandInfos; }

private:
    engine::GameObject* GetButtonObj();
    void ParkHeaderAndChildren(ExpandInfo& info);
    engine::Vec2 HeaderPosition(int i, int childrenBefore) const;
    engine::Vec3 ChildPosition(int i, int j, int childrenBefore) const;
    // Materialises an in-view child without an object; true when it was newly taken.
    bool ShowChild(int i, int j);
    void ExpandBackground(const ExpandInfo& info);
    void AddClickOnce(engine::GameObject* obj, std::function<void(engine::GameObject*)> onClick);
    float CellAlong() const { return IsVertical() ? m_CellObjectHeight : m_CellObjectWidth; }
    float HeaderAlong() const { return IsVertical() ? m_ExpandButtonHeight : m_ExpandButtonWidth; }
    void FillHeader(int i);

    float m_ExpandButtonX = 0, m_ExpandButtonY = 0;
    float m_ExpandButtonWidth = 0, m_ExpandButtonHeight = 0;
    engine::Vec2 m_BackgroundOriginSize{0.f};
    std::vector<ExpandInfo> m_ExpandInfos;
    std::vector<engine::Ref<engine::GameObject>> m_IsAddedListener;
    std::vector<engine::ui::UIEventSubscription> m_CellClickSubscriptions;
    ExpandCallback m_FuncExpandFill;
    ExpandCallback m_FuncExpandClick;
    std::vector<engine::Ref<engine::GameObject>> buttonPoolsObj;
    bool m_ExpandShown = false;
};

// A tips panel that opens below the row of the clicked cell and pushes the rows after it
// down (vertical lists).
class ExpandTipsCircularScrollView : public UICircularScrollView {
public:
    // Moves cells out of index order (expanded tips, pages, wrapped ends): checked cell by cell.
    bool CellsInIndexOrder() const override { return false; }
    engine::Ref<engine::GameObject> m_ExpandTips;
    engine::Ref<engine::GameObject> m_Arrow;
    float m_TipsSpacing = 0.f;

    using UICircularScrollView::Init;
    void Init(CellCallback fill, CellCallback click) override;
    void ShowList(int num) override;
    using UICircularScrollView::ShowList;
    engine::GameObject* GetPoolsObj() override;
    void OnClickCell(engine::GameObject* cell) override;

    bool IsExpanded() const { return m_IsExpand; }

protected:
    // The tips listener reports the click; the pointer hub only moves the marker.
    void ClickRule(engine::GameObject* cell) override;

private:
    float m_ExpandTipsHeight = 0.f;
    bool m_IsExpand = false;
    std::optional<std::string> lastClickCellName;
    std::vector<engine::Ref<engine::GameObject>> isAddedListener;
    std::vector<engine::ui::UIEventSubscription> m_TipsClickSubscriptions;
};

// Snaps to pages after a drag, with optional page icons.
class FlipPageCircularScrollView : public UICircularScrollView {
public:
    // Moves cells out of index order (expanded tips, pages, wrapped ends): checked cell by cell.
    bool CellsInIndexOrder() const override { return false; }
    int m_OnePageCount = 1;
    float m_SlideSpeed = 5.f;
    bool m_IsMaxRange = false;
    bool m_IsOpenNavIcon = false;
    float m_IconSize = 20.f;
    float m_IconSpacing = 5.f;
    std::string m_SelectIcon;  // sprite names
    std::string m_NormalIcon;
    engine::Ref<engine::GameObject> m_ObjNavigation;
    // Told the 1-based page on every page change.
    std::function<void(int)> m_FuncOnClickCallBack;

    void ShowList(int num) override;
    using UICircularScrollView::ShowList;
    void SetToPageIndex(int index) override;
    void OnDragHookBegin(engine::ui::PointerEventData& data) override;
    void OnDragHookEnd(engine::ui::PointerEventData& data) override;
    void Update() override;
    static void Func(const std::function<void(int)>& callback, int index) {
        if (callback) callback(index + 1);
    }

    int NowIndex() const { return m_NowIndex; }
    float TargetPos() const { return m_TargetPos; }
    const std::vector<float>& PageValues() const { return m_ListPageValue; }
    int AllPageCount() const { return m_AllPageCount; }
    const std::vector<engine::Ref<engine::ui::Image>>& NavigationIcons() const { return m_NavigationList; }

private:
    float Normalized() const;
    void SetNormalized(float value);
    void UpdateIcons();
    void ReportPage(int page1);

    int m_AllPageCount = 0;
    int m_NowIndex = 0;
    int m_LastIndex = -1;
    bool m_IsDrag = false;
    float m_TargetPos = 0.f;
    std::vector<float> m_ListPageValue{0.f};
    std::vector<engine::Ref<engine::ui::Image>> m_NavigationList;
};

// An endless horizontal carousel that centres the nearest cell after a drag and enlarges it.
class UICircularScrollViewAutoCentered : public UICircularScrollView {
public:
    // Moves cells out of index order (expanded tips, pages, wrapped ends): checked cell by cell.
    bool CellsInIndexOrder() const override { return false; }
    int m_OnePageCount = 5;
    float m_SlideSpeed = 15.f;
    float minSpeed = 50.f;

    void ShowList(int num) override;
    using UICircularScrollView::ShowList;
    void SetAutoCenteredFunc(CellCallback callback) { autoCenteredFunc = std::move(callback); }
    void SetIndex(int index);
    void OnDragHookBegin(engine::ui::PointerEventData& data) override;
    void OnDragHookEnd(engine::ui::PointerEventData& data) override;
    void Update() override;

    int TargetIndex() const { return targetIndex; }
    bool IsCentred() const { return lerpOver; }
    const std::vector<float>& PageValues() const { return m_ListPageValue; }

private:
    void WrapEnds();
    void ScaleObj(int index, bool resume);
    int NearestPage(float x) const;

    bool m_IsDrag = false;
    bool mNeedCalculateAutoCentered = false;
    std::vector<float> m_ListPageValue;
    int targetIndex = 0;
    bool autoCentered = false;
    CellCallback autoCenteredFunc;
    int minPosIndex = -1, maxPosIndex = -1;
    bool lerpOver = false;
};

// Shows a multi-template list and a multi-template group list of 50 cells each.
class TestScrollDemo : public engine::Component {
public:
    engine::Ref<UICircularScrollViewPlus> multiList;
    engine::Ref<RandomGroupCircularScrollViewPlus> groupList;
    void Start() override;
};

// Shows the expanding, tips and page lists.
class TestOtherScrollTypeDemo : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<ExpandCircularScrollView> expandList;
    engine::Ref<ExpandTipsCircularScrollView> tipsList;
    engine::Ref<FlipPageCircularScrollView> pageList;
    void Start() override;
};

}  // namespace game::CircularScrollView
