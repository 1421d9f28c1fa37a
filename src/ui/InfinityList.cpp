/*
 * Shows a long list through a small pool of cells that are rebound as the container scrolls.
 * InitRendererList creates the pool from the mask height; SetDataProvider computes one rectangle
 * per entry, sizes the container and frees the cells. UpdateRender places the view window over the
 * container, frees cells whose rectangle left it and binds free cells to rectangles that entered.
 * The Locate methods move the container, not the cells, which follow at the next UpdateRender.
 * InitRendererList has to come first: it rebuilds the rectangles for the pool size and would
 * replace those of the data.
 */
#include "ui/InfinityList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "foundation/GlobalFunc.h"
#include "engine/core/Number.h"

namespace game {

std::string DynamicRect::ToString() const {
    auto n = [](float v) { return engine::FormatFloat(v); };
    return "index:" + std::to_string(Index) + ",x:" + n(mRect.x) + ",y:" + n(mRect.y) + ",w:" + n(mRect.width) +
           ",h:" + n(mRect.height);
}

void DynamicInfinityItem::SetDRect(std::optional<DynamicRect> rect) {
    // The rectangle doubles as the cell's busy mark: a cell without one is hidden and free for
    // GetNullDynmicItem.
    mDRect = std::move(rect);
    GetGameObject()->SetActive(mDRect.has_value());
}

void DynamicInfinityItem::SetData(const ListData& data, RenderType rType, float animDuration) {
    mData = data;
    if (OnUpdateDataHandler) OnUpdateDataHandler(*this);
    OnRenderer(rType, animDuration);
}

void ItemRender::OnRenderer(RenderType rType, float animDuration) {
    DynamicInfinityItem::OnRenderer(rType, animDuration);
    // A list whose screen has not set its callback yet just shows the cell.
    if (m_List && m_List->m_Render) m_List->m_Render(GetData(), GetGameObject());
}

bool& DynamicInfinityListRenderer::Loading() {
    // One flag for all lists, handed out by reference. MoveScrollRect sets it, and until it is set
    // back to false no list reports another pull.
    static bool loading = false;
    return loading;
}

void DynamicInfinityListRenderer::Awake() {
    engine::GameObject* parent = GetGameObject()->Parent();
    mScrollRect = parent ? parent->GetComponent<engine::ui::ScrollRect>() : nullptr;
    if (mScrollRect)
        mValueChangedSubscription = engine::ui::UIEventSubscription(
            mScrollRect->onValueChanged, [this](engine::Vec2 v) { MoveScrollRect(v); });
}

// The subscribed lambda captures this, so the subscription must end before the object does.
void DynamicInfinityListRenderer::OnDestroy() { mValueChangedSubscription.Reset(); }

void DynamicInfinityListRenderer::InitRendererList(DynamicInfinityItem::OnSelect onSelect,
                                                   DynamicInfinityItem::OnUpdateData onUpdate) {
    if (mHasInited) return;
    _foldHeight = 0;
    _foldIndex = -1;
    mRectTransformContainer = engine::ui::RectOf(GetGameObject());
    engine::GameObject* parent = GetGameObject()->Parent();
    auto* parentRect = parent ? engine::ui::RectOf(parent) : nullptr;
    mMaskSize = parentRect ? parentRect->SizeDelta() : engine::Vec2(0.f);
    mScrollRect = parent ? parent->GetComponent<engine::ui::ScrollRect>() : nullptr;
    const float bY = GetBlockSizeY();
    if (ColumnCount <= 0 || !(bY > 0.f)) {
        engine::Log::Error("无限列表中Column Count设置为0，无法正常计算！！！");
        mRendererCount = 0;
    } else {
        // One row more than fits, as a partly scrolled view shows a cut row at both ends. A mask
        // of 350 with blocks of 100 and 2 columns gives (4 + 1) * 2 = 10 cells.
        mRendererCount = ColumnCount * (static_cast<int>(std::ceil(mMaskSize.y / bY)) + 1);
    }
    // Placeholder rectangles, one per cell, until SetDataProvider replaces them.
    _UpdateDynmicRects(mRendererCount);
    if (!RenderGO && mRendererCount > 0) engine::Log::Error("DynamicInfinityListRenderer on " + GetGameObject()->Name() + " has no cell template");
    for (int i = 0; i < mRendererCount && RenderGO; ++i) {
        engine::GameObject* clone = engine::Templates::Instantiate(*RenderGO, GetTransform());
        if (!clone) break;
        clone->GetTransform()->SetLocalScale({1, 1, 1});
        clone->SetLayer(GetGameObject()->Layer());
        auto* cell = clone->GetComponent<ItemRender>();
        if (!cell) cell = clone->AddComponent<ItemRender>();
        cell->m_List = this;
        mList_items.emplace_back(cell);
        auto rect = mDict_dRect.find(i);
        cell->SetDRect(rect == mDict_dRect.end() ? std::nullopt : std::optional<DynamicRect>(rect->second));
        cell->OnSelectHandler = onSelect;
        cell->OnUpdateDataHandler = onUpdate;
        clone->SetActive(false);
        _UpdateChildTransformPos(clone, i);
    }
    _SetListRenderSize(mRendererCount);
    mHasInited = true;
}

void DynamicInfinityListRenderer::_UpdateDynmicRects(int count) {
    mDict_dRect.clear();
    if (count <= 0) return;
    if (ColumnCount <= 0) {
        engine::Log::Error("无限列表中Column Count设置为0，无法正常计算！！！");
        return;
    }
    const float bX = GetBlockSizeX(), bY = GetBlockSizeY();
    const int C = ColumnCount;
    for (int i = 0; i < count; ++i) {
        const float h = CellSize.y + (i == _foldIndex ? static_cast<float>(_foldHeight) : 0.f);
        const float x = IsHorizontal ? bX * (i / C) : bX * (i % C);
        // Each y is the lower edge of a cell, with the container's top at 0 and y growing upward.
        // In a vertical list with 3 columns, blocks of 110 by 60 and cells of 100 by 50, index 7
        // is column 1, row 2, at x 110 and y -120 - 50 = -170.
        const float y = IsHorizontal ? -bY * (i % C) - CellSize.y : -bY * (i / C) - CellSize.y;
        mDict_dRect.emplace(i, DynamicRect(x, y, CellSize.x, h, i));
    }
}

void DynamicInfinityListRenderer::_SetListRenderSize(int count) {
    if (!mRectTransformContainer) return;
    const int C = std::max(ColumnCount, 1);
    // Divided as floats so that a part-filled line counts: 7 entries in 3 columns need ceil(2.33)
    // = 3.
    const float k = std::ceil(static_cast<float>(count) / static_cast<float>(C));
    const float fold = (count == _foldIndex + 1) ? static_cast<float>(_foldHeight) : 0.f;
    const engine::Vec2 size = mRectTransformContainer->SizeDelta();
    // The view window in container coordinates at the top of the list, given by its lower edge;
    // UpdateRender moves its y with the scroll.
    mRectMask = {0, -mMaskSize.y, mMaskSize.x, mMaskSize.y};
    if (IsHorizontal) {
        mRectTransformContainer->SetSizeDelta({GetBlockSizeX() * k + fold, size.y});
        if (mScrollRect) mScrollRect->horizontal = mRectTransformContainer->SizeDelta().x > mMaskSize.x;
    } else {
        mRectTransformContainer->SetSizeDelta({size.x, GetBlockSizeY() * k + fold});
        if (mScrollRect) mScrollRect->vertical = mRectTransformContainer->SizeDelta().y > mMaskSize.y;
    }
}

void DynamicInfinityListRenderer::_UpdateChildTransformPos(engine::GameObject* child, int index) {
    if (IsHorizontal) _UpdateChildTransformHorizontalPos(child, index);
    else _UpdateChildTransformVerticalPos(child, index);
}

void DynamicInfinityListRenderer::_UpdateChildTransformVerticalPos(engine::GameObject* child, int index) {
    auto* rect = engine::ui::RectOf(child);
    if (!rect || ColumnCount <= 0) return;
    const int C = ColumnCount;
    const engine::Vec2 pad = Pad();
    // The half cells aim at the middle of the cell, where the rectangle holds its corner. Index 7
    // in the example of _UpdateDynmicRects, without padding, lies at x 110 + 50 = 160 and y -120 -
    // 25 = -145.
    float y = -GetBlockSizeY() * (index / C) - CellSize.y * 0.5f - pad.y;
    // Entries behind the folded one move down by its extra height; the folded one keeps its place.
    if (_foldIndex != -1 && index > _foldIndex) y -= static_cast<float>(_foldHeight);
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetAnchoredPosition({GetBlockSizeX() * (index % C) + CellSize.x * 0.5f + pad.x, y});
}

void DynamicInfinityListRenderer::_UpdateChildTransformHorizontalPos(engine::GameObject* child, int index) {
    auto* rect = engine::ui::RectOf(child);
    if (!rect || ColumnCount <= 0) return;
    const int C = ColumnCount;
    const engine::Vec2 pad = Pad();
    float y = -GetBlockSizeY() * (index % C) - CellSize.y * 0.5f - pad.y;
    if (_foldIndex != -1 && index > _foldIndex) y -= static_cast<float>(_foldHeight);
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetAnchoredPosition({GetBlockSizeX() * (index / C) + CellSize.x * 0.5f + pad.x, y});
}

void DynamicInfinityListRendererPage::_UpdateChildTransformVerticalPos(engine::GameObject* child, int index) {
    auto* rect = engine::ui::RectOf(child);
    if (!rect || ColumnCount <= 0 || m_PageCount <= 0) return;
    const int C = ColumnCount, P = m_PageCount, page = index / P;
    const engine::Vec2 pad = Pad();
    const float bY = GetBlockSizeY();
    float y = -bY * ((index % P) / C) - CellSize.y * 0.5f - pad.y;
    if (_foldIndex != -1 && index > _foldIndex) y -= static_cast<float>(_foldHeight);
    y -= (bY * static_cast<float>(page) / static_cast<float>(P)) * static_cast<float>(C);
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetAnchoredPosition({GetBlockSizeX() * (index % C) + CellSize.x * 0.5f + pad.x, y});
}

void DynamicInfinityListRendererPage::_UpdateChildTransformHorizontalPos(engine::GameObject* child, int index) {
    auto* rect = engine::ui::RectOf(child);
    if (!rect || ColumnCount <= 0 || m_PageCount <= 0) return;
    // A page with fewer entries than columns would give P / C = 0, as 2 / 3 does; at least 1 keeps
    // the divisions by R defined.
    const int C = ColumnCount, P = m_PageCount, page = index / P, R = std::max(P / C, 1);
    const engine::Vec2 pad = Pad();
    const float bX = GetBlockSizeX();
    const float x = (bX * static_cast<float>(page) / static_cast<float>(P)) * static_cast<float>(C) + bX * (index % R) +
                    CellSize.x * 0.5f + pad.x;
    float y = -GetBlockSizeY() * (index / R) - CellSize.y * 0.5f - pad.y;
    if (_foldIndex != -1 && index > _foldIndex) y -= static_cast<float>(_foldHeight);
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetAnchoredPosition({x, y});
}

void DynamicInfinityListRenderer::SetDataProvider(std::vector<ListData> datas) {
    const int count = static_cast<int>(datas.size());
    _UpdateDynmicRects(count);
    _SetListRenderSize(count);
    mDataProviders = std::move(datas);
    mHasData = true;
    // Every cell has to be freed: BindRect skips an index that is already bound, so a cell kept
    // here would go on showing its old entry.
    ClearAllListRenderDr();
}

void DynamicInfinityListRenderer::RefreshDataProvider() {
    // The flag tells never provided from provided but empty; an empty list may be refreshed.
    if (!mHasData) {
        engine::Log::Error("dataProviders 为空！请先使用SetDataProvider ");
        return;
    }
    const int count = static_cast<int>(mDataProviders.size());
    _UpdateDynmicRects(count);
    _SetListRenderSize(count);
    ClearAllListRenderDr();
}

void DynamicInfinityListRenderer::ClearAllListRenderDr() {
    for (auto& cell : mList_items)
        if (cell) cell->SetDRect(std::nullopt);
}

void DynamicInfinityListRenderer::OpenFold(int index, int height) {
    _foldHeight = height;
    _foldIndex = index;
    _SetListRenderSize(static_cast<int>(mDataProviders.size()));
    // After setup, cells are positioned only when bound, so freeing them makes the next
    // UpdateRender place them with the fold.
    ClearAllListRenderDr();
}

DynamicInfinityItem* DynamicInfinityListRenderer::GetDynmicItem(const DynamicRect& rect) const {
    for (const auto& cell : mList_items)
        if (cell && cell->DRect() && cell->DRect()->Index == rect.Index) return cell.Get();
    return nullptr;
}

DynamicInfinityItem* DynamicInfinityListRenderer::GetNullDynmicItem() {
    for (const auto& cell : mList_items)
        if (cell && !cell->DRect()) return cell.Get();
    // More rectangles in view than cells: the extra ones stay unbound for now.
    if (!mOverflowLogged) {
        // Logged once per list, as UpdateRender would otherwise repeat it on call after call.
        engine::Log::Error("Error: " + GetGameObject()->Name() + " has more visible rectangles than its " +
                           std::to_string(mList_items.size()) + " cells");
        mOverflowLogged = true;
    }
    return nullptr;
}

void DynamicInfinityListRenderer::BindRect(const DynamicRect& rect) {
    if (GetDynmicItem(rect)) return;
    DynamicInfinityItem* cell = GetNullDynmicItem();
    if (!cell) return;
    cell->SetDRect(rect);
    _UpdateChildTransformPos(cell->GetGameObject(), rect.Index);
    if (mHasData && rect.Index < static_cast<int>(mDataProviders.size()))
        cell->SetData(mDataProviders[rect.Index], renderType, Aniduration);
}

void DynamicInfinityListRenderer::UpdateRender() {
    if (!mHasInited || !mRectTransformContainer) return;
    // The container moves up as the list scrolls down. With a mask height of 300, a position of
    // 130 and no fold, y is -430 and the window spans -430 to -130.
    mRectMask.y = -mMaskSize.y - mRectTransformContainer->AnchoredPosition().y + static_cast<float>(_foldHeight);
    std::vector<DynamicRect> inOverlaps;
    for (const auto& [index, rect] : mDict_dRect)
        if (rect.Overlaps(mRectMask)) inOverlaps.push_back(rect);
    // Freed before anything is bound: the cells that left the view are the ones needed for the
    // entries coming in.
    for (const auto& cell : mList_items) {
        if (!cell || !cell->DRect()) continue;
        const int index = cell->DRect()->Index;
        bool keep = std::any_of(inOverlaps.begin(), inOverlaps.end(), [&](const DynamicRect& r) { return r.Index == index; });
        if (!keep) cell->SetDRect(std::nullopt);
    }
    if (isDelayRender) {
        StartRoutine(DelayRender(std::move(inOverlaps)));
        return;
    }
    for (const auto& rect : inOverlaps) BindRect(rect);
}

// The rectangles are taken by value so that they live in the coroutine; a reference to the
// caller's vector would dangle once the caller returns.
engine::Routine DynamicInfinityListRenderer::DelayRender(std::vector<DynamicRect> inOverlaps) {
    for (const auto& rect : inOverlaps) {
        BindRect(rect);
        co_await engine::Seconds(delayCount);
    }
}

void DynamicInfinityListRenderer::MoveScrollRect(engine::Vec2 normalized) {
    if (!mRectTransformContainer) return;
    // Turns the normalized position into a length, so that the threshold does not depend on the
    // list size: -0.15 of a height of 1000 is -150 and fires, -0.05 is -50 and does not.
    const float product = IsHorizontal ? normalized.x * mRectTransformContainer->GetRect().width
                                       : normalized.y * mRectTransformContainer->GetRect().height;
    if (product < -100.f && !Loading()) {
        if (OnDragDown) OnDragDown();
        Loading() = true;
    }
}

std::optional<int> DynamicInfinityListRenderer::CheckedLocateIndex(int index) {
    const int count = static_cast<int>(mDataProviders.size());
    // An index outside the data is an error that moves nothing (and calls nothing back).
    if (index < 0 || index > count - 1) {
        engine::Log::Error("Locate Index Error " + std::to_string(index));
        return std::nullopt;
    }
    // Caps how far the list moves near its end. With 50 entries and 10 cells, 48 becomes 42 and 5
    // stays 5; with 4 entries the cap is -4 and the result 0.
    return std::max(0, std::min(index, count - mRendererCount + 2));
}

engine::Vec2 DynamicInfinityListRenderer::LocateTarget(int index, float offset) const {
    const engine::Vec2 start = mRectTransformContainer->AnchoredPosition();
    const int C = std::max(ColumnCount, 1);
    // Raising the container by whole rows brings the row of the index to the top: index 7 with 3
    // columns and rows of 60 gives 120 plus the offset. The container must exist, which the
    // callers check first.
    return {start.x, GetBlockSizeY() * static_cast<float>(index / C) + offset};
}

void DynamicInfinityListRenderer::LocateRenderItemAtTarget(const std::function<bool(const ListData&)>& isTarget, float delay) {
    int index = -1;
    for (size_t i = 0; i < mDataProviders.size(); ++i)
        if (isTarget && isTarget(mDataProviders[i])) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) {
        engine::Log::Error("Locate Index Error -1");
        return;
    }
    LocateRenderItemAtIndex(index, delay);
}

void DynamicInfinityListRenderer::LocateRenderItemAtIndex(int index, float delay) {
    if (!mRectTransformContainer) return;
    auto checked = CheckedLocateIndex(index);
    if (!checked) return;
    const engine::Vec2 start = mRectTransformContainer->AnchoredPosition();
    mLinearLocate = StartRoutine(TweenMoveToPos(start, LocateTarget(*checked, 0.f), delay));
}

void DynamicInfinityListRenderer::LocateRenderItemAtIndex2(int index, float delay, MoveCallBack MECB, MoveCallBack MMCB) {
    StartEased(index, delay, 0.f, std::move(MECB), std::move(MMCB), false);
}

void DynamicInfinityListRenderer::LocateRenderItemAtIndex3(int index, float delay, float offset, MoveCallBack MECB,
                                                           MoveCallBack MMCB) {
    StartEased(index, delay, offset, std::move(MECB), std::move(MMCB), true);
}

void DynamicInfinityListRenderer::StartEased(int index, float delay, float offset, MoveCallBack MECB, MoveCallBack MMCB,
                                             bool cubic) {
    if (!mRectTransformContainer) return;
    auto checked = CheckedLocateIndex(index);
    if (!checked) return;
    const engine::Vec2 start = mRectTransformContainer->AnchoredPosition();
    const engine::Vec2 target = LocateTarget(*checked, offset);
    // No duration means a jump, which also keeps the division by delay in the routine from meeting
    // zero.
    if (delay <= 0.f) {
        mRectTransformContainer->SetAnchoredPosition(target);
        if (MECB) MECB();
        return;
    }
    // The running routine reads m_MECB and m_MMCB from the members, so it is stopped before they
    // change; otherwise it would call the new ones.
    mEasedLocate.Stop();
    m_MECB = std::move(MECB);
    m_MMCB = std::move(MMCB);
    mEasedLocate = StartRoutine(TweenMoveToPosEased(start, target, delay, cubic));
}

engine::Routine DynamicInfinityListRenderer::TweenMoveToPos(engine::Vec2 start, engine::Vec2 target, float delay) {
    float elapsed = 0;
    co_await engine::EndOfFrame();
    while (true) {
        elapsed += engine::Time::DeltaTime();
        // Tested before the division, so a delay of 0 ends here. The exact target is set rather
        // than a last fraction, which could fall short.
        if (elapsed >= delay) {
            mRectTransformContainer->SetAnchoredPosition(target);
            co_return;
        }
        const float t = std::clamp(elapsed / delay, 0.f, 1.f);
        mRectTransformContainer->SetAnchoredPosition(start + (target - start) * t);
        co_await engine::EndOfFrame();
    }
}

engine::Routine DynamicInfinityListRenderer::TweenMoveToPosEased(engine::Vec2 start, engine::Vec2 target, float delay,
                                                                 bool cubic) {
    MoveYCount = 0;
    MoveCallbackTime = 0;
    float elapsed = 0;
    co_await engine::EndOfFrame();
    const float bY = GetBlockSizeY();
    while (true) {
        const float dt = engine::Time::DeltaTime();
        elapsed += dt;
        if (elapsed >= delay) {
            // Emptied before the call, so that a locate started by the callback can store its own
            // m_MECB without having it cleared afterwards.
            MoveCallBack end = std::move(m_MECB);
            m_MECB = nullptr;
            if (end) end();
            co_return;
        }
        const float t = elapsed / delay;
        const float e = std::clamp(cubic ? GlobalFunc::easeInOutCubic(0, 1, t) : GlobalFunc::easeOutQuart(0, 1, t), 0.f, 1.f);
        MoveCallbackTime -= dt;
        const engine::Vec2 p = start + (target - start) * e;
        // Measured against the position before this frame's move, so it has to stay ahead of
        // SetAnchoredPosition.
        MoveYCount += std::abs(mRectTransformContainer->AnchoredPosition().y - p.y);
        // Reports passing rows, at most one per frame and one per 0.05 seconds. With rows of 60,
        // 150 travelled gives one call and leaves 90; the next frame takes off another 60, without
        // a call if it comes within the 0.05 seconds.
        if (bY > 0.f && MoveYCount >= bY) {
            if (MoveCallbackTime <= 0) {
                MoveCallbackTime = 0.05f;
                if (m_MMCB) m_MMCB();
            }
            MoveYCount -= bY;
        }
        mRectTransformContainer->SetAnchoredPosition(p);
        co_await engine::EndOfFrame();
    }
}

}  // namespace game
