#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITypes.h"

namespace game {

// The fixed rectangle of one data index, in content coordinates (y up from the top edge,
// so rows lie at negative y).
class DynamicRect {
public:
    DynamicRect(float x, float y, float width, float height, int index) : mRect{x, y, width, height}, Index(index) {}
    engine::ui::Rect mRect;
    int Index;
    float width() const { return mRect.width; }
    float height() const { return mRect.height; }
    bool Overlaps(const DynamicRect& other) const { return mRect.Overlaps(other.mRect); }
    bool Overlaps(const engine::ui::Rect& other) const { return mRect.Overlaps(other); }
    std::string ToString() const;
};

enum class RenderType : int { none = 0, zero2one = 1 };

using ListData = std::any;

// A cell of the list.
class DynamicInfinityItem : public engine::Component {
public:
    using OnSelect = std::function<void(DynamicInfinityItem& item)>;
    using OnUpdateData = std::function<void(DynamicInfinityItem& item)>;

    OnSelect OnSelectHandler;
    OnUpdateData OnUpdateDataHandler;

    const std::optional<DynamicRect>& DRect() const { return mDRect; }
    // Shows the cell when a rectangle is set, hides it when cleared.
    void SetDRect(std::optional<DynamicRect> rect);
    void SetData(const ListData& data, RenderType rType, float animDuration);
    const ListData& GetData() const { return mData; }
    template <class M>
    const M* GetData() const {
        return std::any_cast<M>(&mData);
    }
    virtual void OnRenderer(RenderType, float) {}

private:
    std::optional<DynamicRect> mDRect;
    ListData mData;
};

class DynamicInfinityListRenderer;

// The cell component the list puts on every cell: forwards to the list's render callback.
class ItemRender : public DynamicInfinityItem {
public:
    engine::Ref<DynamicInfinityListRenderer> m_List;
    void OnRenderer(RenderType rType, float animDuration) override;
};

// Shows a long data list as a grid in a scroll view with a fixed number of cells: just
// enough to cover the visible area plus one row. Sits on the scroll view's content.
class DynamicInfinityListRenderer : public engine::Component {
public:
    using OnRender = std::function<void(const ListData& mData, engine::GameObject* gameobj)>;
    using MoveCallBack = std::function<void()>;

    engine::Vec2 CellSize{0.f}, SpacingSize{0.f}, Padding{0.f};
    bool usePadding = false;
    int ColumnCount = 0;
    engine::Ref<engine::GameObject> RenderGO;
    bool isDelayRender = false;
    float delayCount = 0;
    RenderType renderType = RenderType::none;
    float Aniduration = 0;
    bool IsHorizontal = false;
    OnRender m_Render;
    std::function<void()> OnDragDown;

    void Awake() override;
    void OnDestroy() override;
    void Update() override { UpdateRender(); }

    virtual void InitRendererList(DynamicInfinityItem::OnSelect onSelect, DynamicInfinityItem::OnUpdateData onUpdate);
    void SetDataProvider(std::vector<ListData> datas);
    void RefreshDataProvider();
    void ClearAllListRenderDr();
    void OpenFold(int index, int height);
    virtual void LocateRenderItemAtTarget(const std::function<bool(const ListData&)>& isTarget, float delay);
    virtual void LocateRenderItemAtIndex(int index, float delay);
    virtual void LocateRenderItemAtIndex2(int index, float delay, MoveCallBack MECB, MoveCallBack MMCB);
    virtual void LocateRenderItemAtIndex3(int index, float delay, float offset, MoveCallBack MECB, MoveCallBack MMCB);
    void UpdateRender();

    const std::vector<ListData>& GetDataProvider() const { return mDataProviders; }
    int RendererCount() const { return mRendererCount; }
    const std::vector<engine::Ref<DynamicInfinityItem>>& Cells() const { return mList_items; }
    float GetBlockSizeX() const { return CellSize.x + SpacingSize.x; }
    float GetBlockSizeY() const { return CellSize.y + SpacingSize.y; }
    engine::ui::RectTransform* ContentRect() const { return mRectTransformContainer.Get(); }
    // The pull hook fires once per run of the application, for all lists together.
    static bool& Loading();

protected:
    virtual void _UpdateChildTransformPos(engine::GameObject* child, int index);
    virtual void _UpdateChildTransformHorizontalPos(engine::GameObject* child, int index);
    virtual void _UpdateChildTransformVerticalPos(engine::GameObject* child, int index);
    engine::Vec2 Pad() const { return usePadding ? Padding : SpacingSize; }

    int _foldHeight = 0;
    int _foldIndex = -1;

private:
    void MoveScrollRect(engine::Vec2 normalized);
    void _UpdateDynmicRects(int count);
    void _SetListRenderSize(int count);
    DynamicInfinityItem* GetDynmicItem(const DynamicRect& rect) const;
    DynamicInfinityItem* GetNullDynmicItem();
    void BindRect(const DynamicRect& rect);
    std::optional<int> CheckedLocateIndex(int index);
    engine::Vec2 LocateTarget(int index, float offset) const;
    void StartEased(int index, float delay, float offset, MoveCallBack MECB, MoveCallBack MMCB, bool cubic);
    engine::Routine DelayRender(std::vector<DynamicRect> inOverlaps);
    engine::Routine TweenMoveToPos(engine::Vec2 start, engine::Vec2 target, float delay);
    engine::Routine TweenMoveToPosEased(engine::Vec2 start, engine::Vec2 target, float delay, bool cubic);

    int mRendererCount = 0;
    engine::Vec2 mMaskSize{0.f};
    engine::ui::Rect mRectMask;
    engine::Ref<engine::ui::ScrollRect> mScrollRect;
    engine::Ref<engine::ui::RectTransform> mRectTransformContainer;
    std::vector<engine::Ref<DynamicInfinityItem>> mList_items;
    std::map<int, DynamicRect> mDict_dRect;
    std::vector<ListData> mDataProviders;
    bool mHasData = false;
    bool mHasInited = false;
    bool mOverflowLogged = false;
    engine::RoutineHandle mLinearLocate, mEasedLocate;
    MoveCallBack m_MECB, m_MMCB;
    float MoveYCount = 0;
    float MoveCallbackTime = 0;
    engine::ui::UIEventSubscription mValueChangedSubscription;
};

// Places cells page by page; visibility still follows the base rectangles.
class DynamicInfinityListRendererPage : public DynamicInfinityListRenderer {
public:
    int m_PageCount = 1;

protected:
    void _UpdateChildTransformHorizontalPos(engine::GameObject* child, int index) override;
    void _UpdateChildTransformVerticalPos(engine::GameObject* child, int index) override;
};

}  // namespace game
