/*
 * Shows long lists inside a scroll rect by giving objects to the cells in view and reusing them as
 * the content moves. Init must come first: it finds the content, measures the cell templates and
 * subscribes to scrolling. ShowList then sizes the content, stores a position for each cell and
 * takes objects from a pool for those in view. Scroll events lead to UpdateCheck, which parks the
 * objects of cells that left and places those that came in. A cell object carries its 0-based
 * index as its name, and taps are turned back into an index from it, while the fill and click
 * callbacks receive 1-based indexes. The group lists add background panels, worked out from the
 * finished cell positions.
 */
#include "ui/lists/CircularScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "foundation/EngineLog.h"
#include "foundation/ObjectPool.h"
#include "ui/EventTriggerListener.h"

namespace game::CircularScrollView {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectOf;
using engine::ui::RectTransform;

namespace detail {

namespace {
// Compares the squared distance, so points less than about 0.00001 apart count as equal and
// rounding in stored anchors does no harm.
bool Same(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}
}  // namespace

// Cell positions are counted from the top edge downwards, or from the left edge to the right. A
// vertical list therefore accepts the top-left corner or the full top row as anchors, and a
// horizontal one the same corner or the full left column. Anything else is replaced by the
// stretched form.
void CheckAnchor(RectTransform* rect, e_Direction direction) {
    if (!rect) return;
    Vec2 min = rect->AnchorMin(), max = rect->AnchorMax();
    if (direction == e_Direction::Vertical) {
        bool fixedCorner = Same(min, {0, 1}) && Same(max, {0, 1});
        bool topRow = Same(min, {0, 1}) && Same(max, {1, 1});
        if (!fixedCorner && !topRow) rect->SetAnchors({0, 1}, {1, 1});
    } else {
        bool fixedCorner = Same(min, {0, 1}) && Same(max, {0, 1});
        bool leftColumn = Same(min, {0, 0}) && Same(max, {0, 1});
        if (!fixedCorner && !leftColumn) rect->SetAnchors({0, 0}, {0, 1});
    }
}

// Reverses the naming done in PlaceCell. The whole name must be a non-negative number: "12" gives
// 12, while "12a", "-3" and an empty name give -1.
int IndexFromName(const GameObject* cell) {
    if (!cell) return -1;
    const std::string& name = cell->Name();
    int value = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || value < 0) return -1;
    return value;
}

void UpdateArrows(GameObject* first, GameObject* end, float normalized, float length, float viewSize) {
    // Content less than 10 units longer than the view counts as not scrollable, so both arrows go.
    // Otherwise they overlap in the middle: at 0.5 both show, at 0.95 only the end arrow does.
    if (length - viewSize < 10.f) {
        UIUtils::SetActive(first, false);
        UIUtils::SetActive(end, false);
        return;
    }
    UIUtils::SetActive(first, normalized < 0.9f);
    UIUtils::SetActive(end, normalized > 0.1f);
}

}  // namespace detail

namespace {

// Parks a cell object under the content, ready to be shown.
void TakeIntoContent(GameObject* cell, RectTransform* content) {
    // Placing a cell later sets just its anchored x and y, so depth and scale left over from
    // earlier use are reset here.
    if (content) cell->GetTransform()->SetParent(content, true);
    Vec3 local = cell->GetTransform()->LocalPosition();
    cell->GetTransform()->SetLocalPosition({local.x, local.y, 0.f});
    cell->GetTransform()->SetLocalScale(Vec3(1.f));
    cell->SetActive(true);
}

void SetAnchored(GameObject* cell, const Vec3& pos) {
    if (auto* rect = RectOf(cell)) rect->SetAnchoredPosition({pos.x, pos.y});
}

GameObject* MakeFromTemplate(GameObject* cellTemplate, RectTransform* content) {
    if (!cellTemplate) {
        EngineLog::Error("UICircularScrollView: no cell template");
        return nullptr;
    }
    return engine::Templates::Instantiate(*cellTemplate, content);
}

// The last parked object that is still alive, taken off the stack; null when none is.
GameObject* PopParked(std::vector<Ref<GameObject>>& parked) {
    GameObject* cell = nullptr;
    // A parked object may have been destroyed meanwhile; its reference then reads as null and is
    // dropped on the way to a live one.
    while (!cell && !parked.empty()) {
        cell = parked.back().Get();
        parked.pop_back();
    }
    return cell;
}

// Taps on the cell's pointer hub go to `onClick` while the cell lives.
void ListenForClicks(GameObject* cell, std::function<void(GameObject*)> onClick) {
    auto* listener = EventTriggerListener::Get(cell);
    if (!listener) return;
    Ref<GameObject> ref(cell);
    // Assigning replaces the previous handler, so a cell that goes through the pool many times
    // still answers a tap once.
    listener->onPointerClick = [ref, onClick = std::move(onClick)](engine::ui::PointerEventData&) {
        if (ref) onClick(ref.Get());
    };
}

// Moves the selection marker onto a cell.
void PlaceSelectFlag(GameObject* flag, GameObject* cell, Vec2 offset) {
    if (!cell || !flag) return;
    flag->SetActive(true);
    // As a child of the cell, the marker moves along with it while the list scrolls.
    flag->GetTransform()->SetParent(cell->GetTransform(), true);
    if (auto* rect = RectOf(flag)) rect->SetAnchoredPosition(offset);
}

// The materialised object of the 1-based cell `index`, or null.
template <class Infos>
GameObject* Materialised(const Infos& infos, int index) {
    // Callers pass 1-based indexes, so 0 and anything above the cell count give null, as does a
    // cell that is out of view and has no object.
    if (index < 1 || index > static_cast<int>(infos.size())) return nullptr;
    return infos[static_cast<size_t>(index - 1)].obj.Get();
}

// A template that lives in the content must not show as a cell of its own.
void HideTemplateInContent(GameObject* cellTemplate, GameObject* content) {
    if (cellTemplate && content && cellTemplate->Parent() == content) cellTemplate->SetActive(false);
}

}  // namespace

// ---- UICircularScrollViewBase ----

void UICircularScrollViewBase::Init(CellCallback fill) { Init(std::move(fill), nullptr); }

void UICircularScrollViewBase::Init(CellCallback fill, CellCallback click, ButtonClickCallback buttonClick) {
    // A null button callback leaves the earlier one in place, whereas fill and click are replaced
    // by each Init, even with null.
    if (buttonClick) m_FuncOnButtonClickCallBack = std::move(buttonClick);
    Init(std::move(fill), std::move(click));
}

// The callbacks are replaced on every call, but the rest runs once. m_IsSetUp is set at the very
// end, so after a failed attempt ShowList keeps refusing and a later Init tries the whole setup
// again.
void UICircularScrollViewBase::Init(CellCallback fill, CellCallback click) {
    m_FuncCallBackFunc = std::move(fill);
    m_FuncOnClickCallBack = std::move(click);
    if (m_IsSetUp) return;

    m_ScrollRect = GetGameObject()->GetComponent<engine::ui::ScrollRect>();
    if (!m_ScrollRect || !m_ScrollRect->content) {
        EngineLog::Error(std::string(m_LogName) + ": " + GetGameObject()->Name() + " needs a ScrollRect with a content");
        return;
    }
    // SetUpTemplates reads both content fields, so they have to be filled before it is called.
    m_ContentRectTrans = m_ScrollRect->content;
    m_Content = m_ContentRectTrans->GetGameObject();
    if (!SetUpTemplates()) return;

    rectTrans = RectOf(GetGameObject());
    UpdateSize();
    m_ContentWidth = m_ContentRectTrans->GetRect().width;
    m_ContentHeight = m_ContentRectTrans->GetRect().height;
    detail::CheckAnchor(m_ContentRectTrans.Get(), m_Direction);

    // This also drops listeners that other code put on the scroll rect earlier, so such code has
    // to subscribe after the first Init.
    m_ScrollRect->onValueChanged.RemoveAllListeners();
    // The call goes to the virtual ScrollRectListener, so a derived list changes its scroll
    // handling by overriding that method, with no subscription of its own.
    m_ScrollSubscription =
        engine::ui::UIEventSubscription(m_ScrollRect->onValueChanged, [this](Vec2 v) { ScrollRectListener(v); });
    if (m_PointingFirstArrow || m_PointingEndArrow) {
        m_ArrowSubscription =
            engine::ui::UIEventSubscription(m_ScrollRect->onValueChanged, [this](Vec2 v) { OnDragListener(v); });
        OnDragListener({0, 0});
    }
    m_IsSetUp = true;
}

// The in-view tests and SizeContent work with these stored sizes, so a resized view has no effect
// on them until this runs again.
void UICircularScrollViewBase::UpdateSize() {
    if (auto* rect = RectOf(GetGameObject())) {
        m_PlaneWidth = rect->GetRect().width;
        m_PlaneHeight = rect->GetRect().height;
    }
}

// The stored length is the true one, while the rect is stretched to at least the view: 300 units
// of cells in a view 500 high keep m_ContentHeight at 300 but give a content 500 high.
void UICircularScrollViewBase::SizeContent(int num, float length) {
    Vec2 contentSize = m_ContentRectTrans->SizeDelta();
    if (IsVertical()) {
        m_ContentHeight = length;
        m_ContentWidth = contentSize.x;
        m_ContentRectTrans->SetSizeDelta({m_ContentWidth, std::max(length, m_PlaneHeight)});
    } else {
        m_ContentWidth = length;
        m_ContentHeight = contentSize.y;
        m_ContentRectTrans->SetSizeDelta({std::max(length, m_PlaneWidth), m_ContentHeight});
    }
    // m_MaxCount still holds the count of the previous ShowList here, so callers must update it
    // only afterwards. A changed count sends the list back to its start, while an equal count
    // keeps the scroll position for a plain refresh.
    if (num != m_MaxCount) {
        Vec2 pos = m_ContentRectTrans->AnchoredPosition();
        if (IsVertical()) pos.y = 0;
        else pos.x = 0;
        m_ContentRectTrans->SetAnchoredPosition(pos);
    }
}

// Relies on ShowList resetting both indexes to -1 and then calling this in rising order: the first
// call fixes the minimum and each later one raises the maximum. The scroll checks do not call it,
// so the pair describes the state at the last ShowList.
void UICircularScrollViewBase::NoteMaterialised(int index) {
    if (m_MinIndex == -1) m_MinIndex = index;
    m_MaxIndex = index;
}

void UICircularScrollViewBase::PlaceCell(int index, GameObject* cell, const Vec3& pos) {
    if (!cell) return;
    SetAnchored(cell, pos);
    // Clicks are traced back through this name, so it must be a bare 0-based index: the first cell
    // is named "0" and its fill callback receives 1. Fill comes last so that the callback meets a
    // cell already placed, named and active.
    cell->SetName(std::to_string(index));
    cell->SetActive(true);
    Fill(cell, index);
}

void UICircularScrollViewBase::Fill(GameObject* cell, int index0) const {
    if (m_FuncCallBackFunc && cell) m_FuncCallBackFunc(cell, index0 + 1);
}

bool UICircularScrollViewBase::IsOutOfView(Vec2 pos, Vec2 size, float margin) const {
    if (!m_ContentRectTrans) return true;
    Vec2 content = m_ContentRectTrans->AnchoredPosition();
    if (IsVertical()) {
        // Here a is the cell's top edge measured from the top of the view, negative below it. A
        // cell at -300 with height 100 and the content moved by 450 gives 150, more than its
        // height, so it lies wholly above the view; moved by 380 it gives 80 and still shows.
        // Cells that just touch an edge count as in view.
        float a = pos.y + content.y;
        return a > size.y || a < -m_PlaneHeight;
    }
    float a = pos.x + content.x;
    // The margin widens the view on both sides, so horizontal cells keep their objects slightly
    // past the edge. The vertical test does not use it.
    return a < -margin - size.x || a > m_PlaneWidth + margin;
}

// The position is read from the scroll rect and the argument ignored, which is why other methods
// can call this with zeros to refresh the arrows.
void UICircularScrollViewBase::OnDragListener(Vec2) {
    if (!m_ScrollRect) return;
    Vec2 p = m_ScrollRect->NormalizedPosition();
    detail::UpdateArrows(m_PointingFirstArrow.Get(), m_PointingEndArrow.Get(), IsVertical() ? p.y : p.x,
                         ContentLength(), PlaneLength());
}

GameObject* UICircularScrollViewBase::PrepareTaken(GameObject* cell) {
    if (!cell) return nullptr;
    // The handler reaches the list through a reference it checks first, so a tap after the list is
    // gone does nothing. ClickRule is virtual, which lets a derived list choose its own reaction.
    ListenForClicks(cell, [self = Ref<UICircularScrollViewBase>(this)](GameObject* tapped) {
        if (self) self->ClickRule(tapped);
    });
    TakeIntoContent(cell, m_ContentRectTrans.Get());
    return cell;
}

// A cell whose name is no longer a plain index is not reported at all. The callback gets the
// 1-based number, so a cell named "4" reports 5.
void UICircularScrollViewBase::ReportClick(GameObject* cell) const {
    int index = detail::IndexFromName(cell);
    if (m_FuncOnClickCallBack && index >= 0) m_FuncOnClickCallBack(cell, index + 1);
}

// Refills cells that have an object now. The others need nothing, because they are filled when
// they scroll into view.
void UICircularScrollViewBase::UpdateList() {
    for (int i = 0; i < CellCount(); ++i)
        if (GameObject* obj = MaterialisedCell(i + 1)) Fill(obj, i);
}

void UICircularScrollViewBase::UpdateCell(int index) {
    // The index is 1-based but Fill counts from 0. An index outside the list, or a cell out of
    // view, is quietly skipped.
    if (GameObject* obj = MaterialisedCell(index)) Fill(obj, index - 1);
}

void UICircularScrollViewBase::SetSelectFlag(int index) {
    // When the cell has no object the marker stays where it was.
    if (GameObject* obj = MaterialisedCell(index)) SetSelectFlag(obj);
}

void UICircularScrollViewBase::SetSelectFlag(GameObject* cell) { PlaceSelectFlag(m_SelectFlag.Get(), cell, selectFlagOffset); }

// Drops the callbacks and with them whatever they captured. Cells, pools and the scroll
// subscription stay, so the list still scrolls but fills nothing until Init supplies callbacks
// again.
void UICircularScrollViewBase::DisposeAll() {
    m_FuncCallBackFunc = nullptr;
    m_FuncOnClickCallBack = nullptr;
    m_FuncOnButtonClickCallBack = nullptr;
}

// ---- UICircularScrollView ----

bool UICircularScrollView::SetUpTemplates() {
    // Without an assigned template, the content's first child takes the role. Returning false
    // below stops Init before it subscribes to scrolling.
    if (!m_CellGameObject && m_Content->ChildCount() > 0) m_CellGameObject = m_Content->Child(0);
    if (!m_CellGameObject) {
        EngineLog::Error("UICircularScrollView: " + GetGameObject()->Name() + " has no cell template");
        return false;
    }
    HideTemplateInContent(m_CellGameObject.Get(), m_Content.Get());

    auto* templateRect = RectOf(m_CellGameObject.Get());
    if (templateRect) {
        // Both rates are fractions of the content's width, so the cell keeps its proportions: a
        // width of 400 with rates 0.5 and 0.25 gives 200 by 100. Once one rate is set the other is
        // applied too, even at zero.
        if (IsVertical() && (m_CellSizeRate.x != 0.f || m_CellSizeRate.y != 0.f)) {
            float width = m_ContentRectTrans->GetRect().width;
            templateRect->SetSizeDelta({width * m_CellSizeRate.x, width * m_CellSizeRate.y});
        }
        // With the pivot at the top left, a cell's anchored position is its top-left corner, which
        // is what CellPosition and the in-view tests assume.
        templateRect->SetPivot({0, 1});
        detail::CheckAnchor(templateRect, m_Direction);
        templateRect->SetAnchoredPosition({0, 0});
    }
    // The size is taken from a real instance under the content, after its anchors are settled. The
    // instance is then parked and becomes the first cell handed out.
    if (GameObject* first = MakeFromTemplate(m_CellGameObject.Get(), m_ContentRectTrans.Get())) {
        auto* rect = RectOf(first);
        if (rect) {
            rect->SetPivot({0, 1});
            detail::CheckAnchor(rect, m_Direction);
            rect->SetAnchoredPosition({0, 0});
            m_CellObjectWidth = rect->GetRect().width;
            m_CellObjectHeight = rect->GetRect().height;
        }
        SetPoolsObj(first);
    }
    // Rows grow from the content's top-left corner; the pivot leaves its size as it is.
    m_ContentRectTrans->SetPivot({0, 1});
    return true;
}

GameObject* UICircularScrollView::MaterialisedCell(int index) const { return Materialised(m_CellInfos, index); }

Vec3 UICircularScrollView::CellPosition(int i) const {
    float W = m_CellObjectWidth, H = m_CellObjectHeight, s = m_Spacing;
    int r = Rows();
    float extra = ExtraAlong(i);
    if (IsVertical())
        return {(W + s) * static_cast<float>(i % r), -((H + s) * static_cast<float>(i / r) + extra), 0.f};
    return {(W + s) * static_cast<float>(i / r) + extra, -(H + s) * static_cast<float>(i % r), 0.f};
}

// Can be called again at any time to change the count or refresh. Cells present both before and
// after keep their stored info, and cells in view are refilled either way.
void UICircularScrollView::ShowList(int num) {
    if (!m_IsSetUp) {
        EngineLog::Error("UICircularScrollView: ShowList before Init on " + GetGameObject()->Name());
        return;
    }
    num = std::max(0, num);
    m_MinIndex = m_MaxIndex = -1;
    float along = IsVertical() ? m_CellObjectHeight : m_CellObjectWidth;
    // A part-filled last line counts in full: 7 cells at 3 across make 3 lines, so with height 50
    // and spacing 10 the length is 180 plus the extra gaps. The spacing after the last line is
    // included.
    SizeContent(num, (m_Spacing + along) * std::ceil(static_cast<float>(num) / static_cast<float>(Rows())) + ExtraAlong(num));

    int kept = 0;
    if (m_HasShownList) {
        // Cells below kept survive from the last call. Going from 10 to 6 parks the objects of
        // cells 6 to 9; going from 10 to 14 parks none and lays out 10 to 13 afresh. With
        // m_IsClearList on, nothing is kept and all objects return to the pool.
        kept = m_IsClearList ? 0 : std::min(num, m_MaxCount);
        int end = m_IsClearList ? static_cast<int>(m_CellInfos.size()) : std::min(m_MaxCount, static_cast<int>(m_CellInfos.size()));
        for (int i = kept; i < end; ++i) {
            if (GameObject* obj = m_CellInfos[static_cast<size_t>(i)].obj.Get()) SetPoolsObj(obj);
            m_CellInfos[static_cast<size_t>(i)].obj = nullptr;
        }
    }
    std::vector<CellInfo> old = std::move(m_CellInfos);
    m_CellInfos.assign(static_cast<size_t>(num), CellInfo{});
    for (int i = 0; i < num; ++i) {
        CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
        if (m_HasShownList && i < kept && static_cast<size_t>(i) < old.size()) {
            // The old position is copied, not worked out again, so a change of spacing or gaps
            // reaches kept cells only when m_IsClearList is on.
            info = old[static_cast<size_t>(i)];
            // A kept cell can be out of view now, since SizeContent may just have moved the
            // content back to the start. Its object must be parked before the reference is
            // cleared, or the pool would lose it.
            if (IsOutRange(info.pos)) {
                if (info.obj) SetPoolsObj(info.obj.Get());
                info.obj = nullptr;
                continue;
            }
            if (!info.obj) info.obj = GetPoolsObj();
            ShowCell(i, info.obj.Get());
            NoteMaterialised(i);
            continue;
        }
        info.pos = CellPosition(i);
        if (IsOutRange(info.pos)) continue;
        info.obj = GetPoolsObj();
        ShowCell(i, info.obj.Get());
        NoteMaterialised(i);
    }
    m_MaxCount = num;
    m_HasShownList = true;
    // The run of cells shown, for the bounded scroll check.
    m_shownFirst = 0;
    m_shownLast = -1;
    for (int i = 0; i < num; ++i) {
        if (!m_CellInfos[static_cast<size_t>(i)].obj) continue;
        // The run starts as 0 to -1, with its end before its start, so the first cell found with
        // an object sets the start. If none is found the run stays empty and the next check has
        // nothing to park.
        if (m_shownLast < m_shownFirst) m_shownFirst = i;
        m_shownLast = i;
    }
    OnDragListener({0, 0});
}

void UICircularScrollView::ShowCell(int index, GameObject* cell) {
    if (cell) PlaceCell(index, cell, m_CellInfos[static_cast<size_t>(index)].pos);
}

bool UICircularScrollView::IsOutRange(const Vec3& pos) const {
    return IsOutOfView({pos.x, pos.y}, {m_CellObjectWidth, m_CellObjectHeight}, 0.f);
}

void UICircularScrollView::ScrollRectListener(Vec2) { UpdateCheck(); }

// Uses the same bounds as IsOutOfView without a margin, but also tells which side: -1 for before
// the view, 0 for in it, 1 for past it. Change the two together, or the bounded check and the full
// one will disagree.
int UICircularScrollView::SideOfView(const Vec3& pos) const {
    Vec2 content = m_ContentRectTrans ? m_ContentRectTrans->AnchoredPosition() : Vec2(0.f);
    if (IsVertical()) {
        float a = pos.y + content.y;
        return a > m_CellObjectHeight ? -1 : (a < -m_PlaneHeight ? 1 : 0);
    }
    float a = pos.x + content.x;
    return a < -m_CellObjectWidth ? -1 : (a > m_PlaneWidth ? 1 : 0);
}

// The cells in view by bisection, and only the cells shown before are looked at: the cost
// follows the cells shown, not the length of the list.
void UICircularScrollView::UpdateCheckInOrder() {
    const int n = static_cast<int>(m_CellInfos.size());
    // Needs sides that never fall as the index rises. For sides -1, -1, 0, 0, 0, 1 it finds 2 for
    // side 0 and 5 for side 1, so cells 2 to 4 are in view. With no match it returns n, and with
    // nothing in view last ends up just before first.
    const auto firstWithSideAtLeast = [&](int side) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (SideOfView(m_CellInfos[static_cast<size_t>(mid)].pos) >= side) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    const int first = firstWithSideAtLeast(0);
    const int last = firstWithSideAtLeast(1) - 1;
    // Parking comes before taking, so objects that leave on one side are free for the cells
    // entering on the other.
    for (int i = std::max(0, m_shownFirst); i <= std::min(m_shownLast, n - 1); ++i) {
        if (i >= first && i <= last) continue;
        CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
        if (info.obj) {
            SetPoolsObj(info.obj.Get());
            info.obj = nullptr;
        }
    }
    for (int i = first; i <= last; ++i) {
        CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
        // Cells that stay in view are not filled again, so scrolling costs a fill call just for
        // the newcomers.
        if (info.obj) continue;
        info.obj = GetPoolsObj();
        ShowCell(i, info.obj.Get());
    }
    // The next call looks for objects to park only inside this run, so it must cover every cell
    // that holds one.
    m_shownFirst = first;
    m_shownLast = last;
}

void UICircularScrollView::UpdateCheck() {
    // Bisection is valid only while positions follow the index order, so lists that move cells
    // about override CellsInIndexOrder to return false and have every cell tested instead.
    if (CellsInIndexOrder() && m_shownFirst >= 0) {
        UpdateCheckInOrder();
        return;
    }
    for (size_t i = 0; i < m_CellInfos.size(); ++i) {
        CellInfo& info = m_CellInfos[i];
        bool out = IsOutRange(info.pos);
        // Parking and taking share one pass in index order. Scrolling back towards the start may
        // therefore take objects before those at the far end are parked, and a few more are
        // created.
        if (out && info.obj) {
            SetPoolsObj(info.obj.Get());
            info.obj = nullptr;
        } else if (!out && !info.obj) {
            info.obj = GetPoolsObj();
            ShowCell(static_cast<int>(i), info.obj.Get());
        }
    }
}

// Prefers a parked object and instantiates only when the pool has no live one. The result is null
// if there is no template either.
GameObject* UICircularScrollView::GetPoolsObj() {
    GameObject* cell = PopParked(poolsObj);
    if (!cell) cell = MakeFromTemplate(m_CellGameObject.Get(), m_ContentRectTrans.Get());
    return PrepareTaken(cell);
}

// The object stays under the content and is only switched off. The caller must also clear its own
// reference, or one object could end up serving two cells.
void UICircularScrollView::SetPoolsObj(GameObject* cell) {
    if (!cell) return;
    poolsObj.emplace_back(cell);
    cell->SetActive(false);
}

void UICircularScrollView::ClickRule(GameObject* cell) {
    // The marker moves before the click is reported, so the click callback has the last word on
    // where it sits.
    if (needAutoSetSelectFlag) SetSelectFlag(cell);
    ReportClick(cell);
}

// ---- UICircularScrollViewPlus ----

bool UICircularScrollViewPlus::SetUpTemplates() {
    // Empty entries are removed before anything is numbered, so prefab indexes count the remaining
    // templates: with the second of three unset, index 1 means the third.
    std::erase_if(m_CellGameObjects, [](const Ref<GameObject>& t) { return !t; });
    if (m_CellGameObjects.empty() && m_Content->ChildCount() > 0) m_CellGameObjects.emplace_back(m_Content->Child(0));
    if (m_CellGameObjects.empty()) {
        EngineLog::Error("UICircularScrollViewPlus: " + GetGameObject()->Name() + " has no cell template");
        return false;
    }
    m_CellSizes.clear();
    for (size_t k = 0; k < m_CellGameObjects.size(); ++k) {
        GameObject* cellTemplate = m_CellGameObjects[k].Get();
        HideTemplateInContent(cellTemplate, m_Content.Get());
        detail::CheckAnchor(RectOf(cellTemplate), m_Direction);
        GameObject* instance = MakeFromTemplate(cellTemplate, m_ContentRectTrans.Get());
        // A size is stored even when the instance or its rect is missing, zero in that case, so
        // that m_CellSizes stays in step with the templates.
        Vec2 size{0.f};
        if (auto* rect = instance ? RectOf(instance) : nullptr) {
            detail::CheckAnchor(rect, m_Direction);
            rect->SetAnchoredPosition({0, 0});
            size = rect->GetRect().Size();
        }
        SetPoolsObj(instance, static_cast<int>(k));
        m_CellSizes.push_back(size);
    }
    return true;
}

GameObject* UICircularScrollViewPlus::MaterialisedCell(int index) const { return Materialised(m_CellInfos, index); }

// Falls back to template 0 after logging, so the result can index m_CellSizes directly. That holds
// because setup fails when there are no templates.
int UICircularScrollViewPlus::ValidPrefab(int prefabIndex) const {
    if (prefabIndex >= 0 && prefabIndex < static_cast<int>(m_CellSizes.size())) return prefabIndex;
    EngineLog::Error("UICircularScrollViewPlus: no template " + std::to_string(prefabIndex) + ", template 0 used");
    return 0;
}

float UICircularScrollViewPlus::TemplateAlong(int prefabIndex) const {
    if (m_CellSizes.empty()) return 0.f;
    const Vec2& size = m_CellSizes[static_cast<size_t>(std::clamp(prefabIndex, 0, static_cast<int>(m_CellSizes.size()) - 1))];
    return IsVertical() ? size.y : size.x;
}

// Adds up the cells before index, each with its spacing, which is where cell index starts. With
// lengths 40 and 60, spacing 5 and prefabs 0, 1, 0, index 2 gives 45 + 65 = 110. Passing the cell
// count gives the whole length.
float UICircularScrollViewPlus::GetSize(int index, const std::vector<int>& prefabIndexes) const {
    float total = 0.f;
    int last = std::min(index, static_cast<int>(prefabIndexes.size()));
    for (int i = 0; i < last; ++i) total += TemplateAlong(prefabIndexes[static_cast<size_t>(i)]) + m_Spacing;
    return total;
}

// Here end is included, unlike the index in GetSize: in that same example, 1 to 2 gives 65 + 45 =
// 110.
float UICircularScrollViewPlus::GetSizeNotFromZero(int start, int end, const std::vector<int>& prefabIndexes) const {
    float total = 0.f;
    int last = std::min(end, static_cast<int>(prefabIndexes.size()) - 1);
    for (int i = std::max(0, start); i <= last; ++i) total += TemplateAlong(prefabIndexes[static_cast<size_t>(i)]) + m_Spacing;
    return total;
}

void UICircularScrollViewPlus::ShowList(int num, std::vector<int> prefabIndexes) {
    if (!m_IsSetUp) {
        EngineLog::Error("UICircularScrollViewPlus: ShowList before Init on " + GetGameObject()->Name());
        return;
    }
    num = std::max(0, num);
    // Cells without a prefab index use template 0. The list is padded and checked up front because
    // the lengths and m_CellSizes are looked up with it below.
    if (prefabIndexes.size() < static_cast<size_t>(num)) prefabIndexes.resize(static_cast<size_t>(num), 0);
    for (int& index : prefabIndexes) index = ValidPrefab(index);
    m_MinIndex = m_MaxIndex = -1;
    SizeContent(num, GetSize(num, prefabIndexes) + ExtraAlong(num));

    int kept = 0;
    if (m_HasShownList) {
        kept = m_IsClearList ? 0 : std::min(num, m_MaxCount);
        int end = m_IsClearList ? static_cast<int>(m_CellInfos.size()) : std::min(m_MaxCount, static_cast<int>(m_CellInfos.size()));
        for (int i = kept; i < end; ++i) {
            CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
            // Each template has its own pool, so an object must go back under the prefab index it
            // was made with.
            if (GameObject* obj = info.obj.Get()) SetPoolsObj(obj, info.prefabIndex);
            info.obj = nullptr;
        }
    }
    std::vector<CellInfo> old = std::move(m_CellInfos);
    m_CellInfos.assign(static_cast<size_t>(num), CellInfo{});
    for (int i = 0; i < num; ++i) {
        CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
        if (m_HasShownList && i < kept && static_cast<size_t>(i) < old.size()) {
            // Kept cells retain their old template and position as well, so new prefab indexes
            // apply to them only with m_IsClearList on.
            info = old[static_cast<size_t>(i)];
        } else {
            float along = GetSize(i, prefabIndexes) + ExtraAlong(i);
            info.pos = IsVertical() ? Vec3(0.f, -along, 0.f) : Vec3(along, 0.f, 0.f);
            info.prefabIndex = prefabIndexes[static_cast<size_t>(i)];
            info.size = m_CellSizes[static_cast<size_t>(info.prefabIndex)];
        }
        if (IsOutRange(info)) {
            if (info.obj) SetPoolsObj(info.obj.Get(), info.prefabIndex);
            info.obj = nullptr;
            continue;
        }
        if (!info.obj) info.obj = GetPoolsObj(info.prefabIndex);
        ShowCell(i, info);
        NoteMaterialised(i);
    }
    m_MaxCount = num;
    m_HasShownList = true;
    OnDragListener({0, 0});
}

void UICircularScrollViewPlus::ShowCell(int index, CellInfo& info) { PlaceCell(index, info.obj.Get(), info.pos); }

bool UICircularScrollViewPlus::IsOutRange(const CellInfo& info) const {
    // The margin of 2 matters to horizontal lists alone, as IsOutOfView ignores it for vertical
    // ones.
    return IsOutOfView({info.pos.x, info.pos.y}, info.size, 2.f);
}

void UICircularScrollViewPlus::ScrollRectListener(Vec2) { UpdateCheck(); }

void UICircularScrollViewPlus::UpdateCheck() {
    for (size_t i = 0; i < m_CellInfos.size(); ++i) {
        CellInfo& info = m_CellInfos[i];
        bool out = IsOutRange(info);
        if (out && info.obj) {
            SetPoolsObj(info.obj.Get(), info.prefabIndex);
            info.obj = nullptr;
        } else if (!out && !info.obj) {
            info.obj = GetPoolsObj(info.prefabIndex);
            ShowCell(static_cast<int>(i), info);
        }
    }
}

GameObject* UICircularScrollViewPlus::GetPoolsObj(int prefabIndex) {
    GameObject* cell = PopParked(poolsObj[prefabIndex]);
    if (!cell && prefabIndex >= 0 && prefabIndex < static_cast<int>(m_CellGameObjects.size()))
        cell = MakeFromTemplate(m_CellGameObjects[static_cast<size_t>(prefabIndex)].Get(), m_ContentRectTrans.Get());
    return PrepareTaken(cell);
}

void UICircularScrollViewPlus::SetPoolsObj(GameObject* cell, int prefabIndex) {
    if (!cell) return;
    poolsObj[prefabIndex].emplace_back(cell);
    cell->SetActive(false);
}

// Here the marker follows every tap, without the needAutoSetSelectFlag switch of
// UICircularScrollView.
void UICircularScrollViewPlus::ClickRule(GameObject* cell) {
    SetSelectFlag(cell);
    ReportClick(cell);
}

void UICircularScrollViewPlus::StopScroll() {
    // Puts the content back at the start of the list, rather than holding it where it is.
    if (m_ContentRectTrans) m_ContentRectTrans->SetAnchoredPosition({0, 0});
}

// ---- group backgrounds ----

float GetExtraGroupSize(const std::vector<ComGroup>& groups, int i) {
    // A group has a gap before its first member and another after its last. For members 1 to 3
    // with spacing 20, cell 0 gets 0, cells 1 to 3 get 20 and cell 4 gets 40. A second group from
    // 5 to 9 with spacing 50 gives cell 5 a total of 90 and cell 10 a total of 140.
    float extra = 0.f;
    for (const ComGroup& group : groups) {
        if (group.startMemberId <= i) extra += group.spacing;
        if (group.endMemberId < i) extra += group.spacing;
    }
    return extra;
}

namespace {

void RecycleBackground(ComGroup& group) {
    if (GameObject* obj = group.obj.Get()) ObjectPool::Recycle(obj);
    group.obj = nullptr;
}

void SpawnBackground(ComGroup& group, GameObject* groupTemplate, RectTransform* content) {
    if (!groupTemplate || !content) return;
    GameObject* background = ObjectPool::Spawn(groupTemplate, content);
    if (!background) return;
    // Placed ahead of the cells among the content's children, so that they draw over it.
    background->GetTransform()->SetAsFirstSibling();
    background->GetTransform()->SetLocalPosition({group.pos.x, group.pos.y, 0.f});
    if (auto* rect = RectOf(background)) rect->SetSizeDelta(group.size);
    group.obj = background;
    group.SetSprite();
}

// Spawns the backgrounds of groups coming into view and recycles those leaving it.
template <class IsOut>
void UpdateBackgrounds(std::vector<ComGroup>& groups, GameObject* groupTemplate, RectTransform* content, const IsOut& isOut) {
    for (ComGroup& group : groups) {
        bool out = isOut(group);
        if (out && group.obj) RecycleBackground(group);
        else if (!out && !group.obj && group.size != Vec2(0.f)) SpawnBackground(group, groupTemplate, content);
    }
}

// Members of a group clipped to the list; false when the group has none in it.
bool ClipMembers(const ComGroup& group, int count, int& start, int& end) {
    // Both ends are included. Members 5 to 9 in a list of 8 become 5 to 7; in a list of 4 they
    // become 5 to 3, which is empty and returns false.
    start = std::max(0, group.startMemberId);
    end = std::min(count - 1, group.endMemberId);
    return start <= end;
}

}  // namespace

template <class List>
void GroupedCircularList<List>::UpdateGroups() {
    // The list base depends on the template parameter, so its members have to be reached through
    // this->.
    UpdateBackgrounds(comGroups, groupTemplate.Get(), this->m_ContentRectTrans.Get(),
                      [this](const ComGroup& group) { return IsGroupOutRange(group); });
}

// The body of UpdateGroups is visible only in this source file, so these lines generate it for the
// two list types. Another list type would need a line of its own here.
template class GroupedCircularList<UICircularScrollView>;
template class GroupedCircularList<UICircularScrollViewPlus>;

void RandomGroupCircularScrollView::Init(CellCallback fill, CellCallback click) {
    // Member ids are 0-based cell indexes with both ends included, so cells 0 and 4 belong to
    // neither group.
    comGroups.push_back(ComGroup{.startMemberId = 1, .endMemberId = 3, .spacing = 20.f, .obj = {}});
    comGroups.push_back(ComGroup{.startMemberId = 5, .endMemberId = 9, .spacing = 50.f, .obj = {}});
    UICircularScrollView::Init(std::move(fill), std::move(click));
}

void RandomGroupCircularScrollView::ShowList(int num) {
    // The cells are laid out first because each background is derived from its first member's
    // position.
    UICircularScrollView::ShowList(num);
    if (!m_IsSetUp) return;
    float W = m_CellObjectWidth, H = m_CellObjectHeight, s = m_Spacing;
    for (ComGroup& group : comGroups) {
        int start = 0, end = 0;
        // Done before the membership test, so a group that no longer has cells in the list also
        // loses its background.
        RecycleBackground(group);
        if (!ClipMembers(group, static_cast<int>(m_CellInfos.size()), start, end)) continue;
        Vec3 P = m_CellInfos[static_cast<size_t>(start)].pos;
        float m = static_cast<float>(end - start + 1);
        if (IsVertical()) {
            // With one cell per line, height 50, spacing 10 and a gap of 20 around members 1 to 3,
            // cell 1 sits at -80. The background starts at -60 and is 180 - 10 + 40 = 210 long,
            // ending at -270, one spacing before cell 4 at -280.
            group.pos = {P.x, P.y + group.spacing};
            group.size = {W, (H + s) * m - s + 2.f * group.spacing};
        } else {
            // The gap before the first member lies to its left.
            group.pos = {P.x - group.spacing, P.y};
            group.size = {(W + s) * m - s + 2.f * group.spacing, H};
        }
        if (!IsGroupOutRange(group)) SpawnBackground(group, groupTemplate.Get(), m_ContentRectTrans.Get());
    }
}

void RandomGroupCircularScrollViewPlus::ShowList(int num, std::vector<int> prefabIndexes) {
    num = std::max(0, num);
    if (prefabIndexes.size() < static_cast<size_t>(num)) prefabIndexes.resize(static_cast<size_t>(num), 0);
    UICircularScrollViewPlus::ShowList(num, prefabIndexes);
    if (!m_IsSetUp) return;
    m_PrefabIndexes.clear();
    // Read back from the cells rather than from the argument, since the base list may have
    // replaced invalid indexes and kept cells hold on to their earlier template.
    for (const CellInfo& info : m_CellInfos) m_PrefabIndexes.push_back(info.prefabIndex);
    for (ComGroup& group : comGroups) {
        int start = 0, end = 0;
        RecycleBackground(group);
        if (!ClipMembers(group, static_cast<int>(m_CellInfos.size()), start, end)) continue;
        const CellInfo& first = m_CellInfos[static_cast<size_t>(start)];
        // The sum includes the spacing after the last member, which is taken off before the two
        // gaps are added. Lengths 40, 60 and 40 with spacing 5 and gap 20 give 155 - 5 + 40 = 190.
        // The size across the list comes from the first member alone.
        float length = GetSizeNotFromZero(start, end, m_PrefabIndexes) - m_Spacing + 2.f * group.spacing;
        if (IsVertical()) {
            group.pos = {first.pos.x, first.pos.y + group.spacing};
            group.size = {first.size.x, length};
        } else {
            group.pos = {first.pos.x - group.spacing, first.pos.y};
            group.size = {length, first.size.y};
        }
        if (!IsGroupOutRange(group)) SpawnBackground(group, groupTemplate.Get(), m_ContentRectTrans.Get());
    }
}

void RandomGroupCircularScrollViewPlus::ForceSetContentPos(Vec2 position) {
    if (!m_ContentRectTrans) return;
    m_ContentRectTrans->SetAnchoredPosition(position);
    // Called directly so that the in-view check runs at once, without waiting for the scroll rect
    // to report the move.
    ScrollRectListener(position);
}

Vec2 RandomGroupCircularScrollViewPlus::GetContentRectTransformPos() const {
    return m_ContentRectTrans ? m_ContentRectTrans->AnchoredPosition() : Vec2(0.f);
}

// Takes a 0-based index, unlike UpdateCell and SetSelectFlag. A bad index logs an error and
// returns zero, which can equally be the position of the first cell, so callers should check the
// range themselves.
Vec3 RandomGroupCircularScrollViewPlus::GetPos(int index) const {
    if (index < 0 || index >= static_cast<int>(m_CellInfos.size())) {
        EngineLog::Error("RandomGroupCircularScrollViewPlus: no cell " + std::to_string(index));
        return Vec3(0.f);
    }
    return m_CellInfos[static_cast<size_t>(index)].pos;
}

}  // namespace game::CircularScrollView
