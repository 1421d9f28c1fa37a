/*
 * Shows a long list through a small ring of reused views, where item i sits in slot i %
 * ViewCount(). InitData measures the items through OnHeight or OnWidth, creates the views and
 * fills them from the start. After that, scroll events and physics steps compare the content
 * position with the stored item extents and rebind slots to newly visible items through OnFill.
 * Scroll events also drive the pull labels and the load flags that OnDrop turns into OnPull. The
 * size and position maps, _count and _previousPosition are shared by these paths, so sizes must be
 * recalculated before anything is placed.
 */
#include "ui/lists/InfiniteScroll.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "foundation/EngineLog.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectOf;
using engine::ui::RectTransform;

// Runs from Awake and again from InitData. _isInit is set only at the very end, so a call that
// stopped at a missing ScrollRect or missing content is retried by the next InitData.
void InfiniteScroll::Initialize() {
    if (_isInit) return;
    _container = RectOf(GetGameObject());
    _scroll = GetGameObject()->GetComponent<engine::ui::ScrollRect>();
    if (!_scroll) {
        EngineLog::Error("InfiniteScroll: no ScrollRect on " + GetGameObject()->Name());
        return;
    }
    // The callback captures this, so it must not outlive the component; the subscription is held
    // in a member for that reason.
    _scrollSubscription =
        engine::ui::UIEventSubscription(_scroll->onValueChanged, [this](Vec2 value) { OnScrollChange(value); });
    // Without a viewport the component's own rect stands in for it. CreateLabel makes the same
    // choice, so labels and content share a parent.
    RectTransform* viewport = _scroll->viewport ? _scroll->viewport.Get() : _container.Get();
    // The content is taken as child 0 before CreateLabels adds the labels to the same parent.
    if (viewport && viewport->GetGameObject()->ChildCount() > 0) _content = RectOf(viewport->GetGameObject()->Child(0));
    if (!_content) {
        EngineLog::Error("InfiniteScroll: the viewport of " + GetGameObject()->Name() + " has no content");
        return;
    }
    _heights.clear();
    _positions.clear();
    CreateLabels();
    _isInit = true;
}

// Builds one label under the viewport rather than the content, so it does not travel with the
// items. It starts inactive, and ShowLabel switches it on during a pull.
engine::ui::Text* InfiniteScroll::CreateLabel(const char* name, const std::string& text, Vec2 pivot, Vec2 anchorMin,
                                              Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    RectTransform* viewport = _scroll->viewport ? _scroll->viewport.Get() : _container.Get();
    GameObject* go = GameObject::Create(name, viewport);
    auto* rect = go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<engine::ui::Text>();
    label->EditStyle().fontSize = 24;
    label->EditStyle().alignment = engine::TextAnchor::MiddleCenter;
    go->GetTransform()->SetLocalScale(Vec3(1.f));
    rect->SetAnchoredPosition3D(Vec3(0.f));
    rect->SetPivot(pivot);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    label->SetText(text);
    go->SetActive(false);
    return label;
}

// Creates labels for the list's own axis only; the other two references stay null, which ShowLabel
// tolerates. Type is read once here, so it has to be set before initialization.
void InfiniteScroll::CreateLabels() {
    if (IsVertical()) {
        // With the default LabelOffset of 85 the offsets give a strip 85 high, stretched over the
        // full width and hanging down from the top edge.
        _topLabel = CreateLabel("TopLabel", TopPullLabel, {0.5f, 1}, {0, 1}, {1, 1}, {0, -LabelOffset}, {0, 0});
        _bottomLabel = CreateLabel("BottomLabel", BottomPullLabel, {0.5f, 0}, {0, 0}, {1, 0}, {0, 0}, {0, LabelOffset});
    } else {
        _leftLabel = CreateLabel("LeftLabel", LeftPullLabel, {0, 0.5f}, {0, 0}, {0, 1}, {-2 * LabelOffset, 0}, {0, 0});
        _rightLabel = CreateLabel("RightLabel", RightPullLabel, {1, 0.5f}, {1, 0}, {1, 1}, {0, 0}, {2 * LabelOffset, 0});
    }
}

bool InfiniteScroll::HasSizeSource() const { return IsVertical() ? static_cast<bool>(OnHeight) : static_cast<bool>(OnWidth); }

// Measures items 0 to count - 1 and returns the full content length, paddings included. For a
// vertical list with sizes 100 and 50, paddings of 10 and spacing 2, the positions are -10 and
// -112 and the length is 150 + 20 + 2 = 172.
int InfiniteScroll::CalcSizesPositions(int count) {
    _heights.clear();
    _positions.clear();
    const HeightItem& source = IsVertical() ? OnHeight : OnWidth;
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        // A missing callback gives size 0 here; only InitData refuses to run without one.
        int size = source ? source(i) : 0;
        _heights[i] = size;
        float before = static_cast<float>(sum + ItemSpacing * i);
        // Rows go down from the content's top, so their positions are negative; columns go right
        // and stay positive. Extent takes the absolute value to treat both alike.
        _positions[i] = IsVertical() ? -(before + static_cast<float>(TopPadding)) : before + static_cast<float>(LeftPadding);
        sum += size;
    }
    int paddings = IsVertical() ? TopPadding + BottomPadding : LeftPadding + RightPadding;
    // Spacing lies only between items, hence count - 1 gaps, and an empty list is just its
    // paddings.
    return sum + paddings + (count > 0 ? ItemSpacing * (count - 1) : 0);
}

// Creates the ring once; while views exist this returns at once, so their number does not follow
// later changes in item sizes or container size. RefreshViews is the way to get a new number.
// CalcSizesPositions must run first, because the number depends on the average size.
void InfiniteScroll::CreateViews() {
    if (!_views.empty() || !_content) return;
    if (!Prefab) {
        EngineLog::Error("InfiniteScroll: no Prefab on " + GetGameObject()->Name());
        return;
    }
    // Without items the average size is unknown: the views wait for a list with items.
    if (_heights.empty()) return;
    int sum = 0;
    for (const auto& [index, size] : _heights) sum += size;
    int average = sum / static_cast<int>(_heights.size());
    // The integer division can give 0 even with some positive sizes, such as 1 and 0. Stopping
    // here keeps the division below from using zero.
    if (average <= 0) {
        EngineLog::Error("InfiniteScroll: item sizes of " + GetGameObject()->Name() + " average to nothing");
        return;
    }
    Vec2 container = _container ? _container->GetRect().Size() : Vec2(0.f);
    float across = IsVertical() ? container.y : container.x;
    // Enough views to cover the container plus spares to hide the recycling. A container 800 high
    // with rows averaging 100 gets 8 + 4 = 12 views.
    int n = static_cast<int>(std::nearbyint(across / static_cast<float>(average))) + (IsVertical() ? 4 : extendCount);
    for (int k = 0; k < n; ++k) {
        GameObject* view = engine::Templates::Instantiate(*Prefab, _content.Get());
        // A failed instantiation is skipped, so there may be fewer than n views. Slot arithmetic
        // therefore uses ViewCount() and not this number.
        if (!view) continue;
        view->GetTransform()->SetLocalScale(Vec3(1.f));
        view->GetTransform()->SetLocalPosition(Vec3(0.f));
        RectTransform* rect = RectOf(view);
        if (!rect) rect = view->AddComponent<RectTransform>();
        if (IsVertical()) {
            rect->SetPivot({0.5f, 1});
            rect->SetAnchors({0, 1}, {1, 1});
        } else {
            rect->SetPivot({0, 0.5f});
            rect->SetAnchors({0, 0}, {0, 1});
        }
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        _views.emplace_back(view);
        // Both vectors grow together, so _rects[k] belongs to _views[k].
        _rects.emplace_back(rect);
    }
}

// Replaces the ring, for instance after Prefab has changed. The new views are not bound to items
// here; InitData or a rebind has to fill them. Both vectors are cleared first because CreateViews
// does nothing while _views has entries.
void InfiniteScroll::RefreshViews() {
    for (auto& view : _views)
        if (view) GameObject::Destroy(view.Get());
    _views.clear();
    _rects.clear();
    CreateViews();
}

// An unknown index gives 0 and adds no entry. That matters because the size of _heights serves as
// the item count in the searches.
int InfiniteScroll::SizeOf(int index) const {
    auto found = _heights.find(index);
    return found == _heights.end() ? 0 : found->second;
}

float InfiniteScroll::PositionOf(int index) const {
    auto found = _positions.find(index);
    return found == _positions.end() ? 0.f : found->second;
}

// Distance from the start of the content to the far edge of the item. With a top padding of 10,
// spacing 2 and rows of 100, items 0, 1 and 2 reach 110, 212 and 314.
float InfiniteScroll::Extent(int index) const { return std::fabs(PositionOf(index)) + static_cast<float>(SizeOf(index)); }

// Changes the content only along the scroll axis and keeps its other dimension.
void InfiniteScroll::SetLength(float length) {
    if (!_content) return;
    Vec2 size = _content->SizeDelta();
    if (IsVertical()) size.y = length;
    else size.x = length;
    _content->SetSizeDelta(size);
}

float InfiniteScroll::CurrentPosition() const {
    if (!_content) return 0.f;
    return IsVertical() ? _content->AnchoredPosition().y : _content->AnchoredPosition().x;
}

// Sets the place and the size along the scroll axis from the stored maps. The size delta across
// the axis is left as it is, since the views' anchors stretch that way.
void InfiniteScroll::PlaceView(GameObject* view, int index) {
    RectTransform* rect = RectOf(view);
    if (!rect) return;
    Vec2 size = rect->SizeDelta();
    if (IsVertical()) {
        rect->SetAnchoredPosition({0, PositionOf(index)});
        size.y = static_cast<float>(SizeOf(index));
    } else {
        rect->SetAnchoredPosition({PositionOf(index), 0});
        size.x = static_cast<float>(SizeOf(index));
    }
    rect->SetSizeDelta(size);
}

// Puts an item into a slot; the caller must pass slot = index % ViewCount() and an index below
// _count. The name is set before OnFill and later read back as the item index by Recycle and
// UpdateVisible. Placement follows OnFill, so the list's own position and length win over what the
// handler set.
void InfiniteScroll::Bind(int slot, int index) {
    GameObject* view = _views[static_cast<size_t>(slot)].Get();
    if (!view) return;
    view->SetActive(true);
    view->SetName(std::to_string(index));
    if (OnFill) OnFill(index, view);
    PlaceView(view, index);
}

// Binds one ring's worth of items starting at p. With 5 views and p = 7, items 7 to 11 go to slots
// 2, 3, 4, 0 and 1. Near the end the loop stops at _count, and the remaining slots keep the items
// they had.
void InfiniteScroll::RebindFrom(int p) {
    int n = ViewCount();
    if (n == 0 || p < 0) return;
    for (int turn = 0; turn < n && p < _count; ++turn, ++p) Bind(p % n, p);
}

// Starts the list afresh with count items and scrolls back to its beginning. UpdateVertical,
// UpdateHorizontal and ApplyDataTo also use it as their full reset. It needs the size callback of
// the list's axis; a negative count is treated as 0.
void InfiniteScroll::InitData(int count) {
    Initialize();
    if (!_isInit) return;
    if (!HasSizeSource()) {
        EngineLog::Error(std::string("InfiniteScroll: ") + (IsVertical() ? "OnHeight" : "OnWidth") +
                         " is not set on " + GetGameObject()->Name());
        return;
    }
    count = std::max(0, count);
    int total = CalcSizesPositions(count);
    // Must follow the size calculation, which supplies the average item size.
    CreateViews();
    _previousPosition = 0;
    _count = count;
    SetLength(static_cast<float>(total));
    Vec2 pos = _content->AnchoredPosition();
    if (IsVertical()) pos.y = 0;
    else pos.x = 0;
    _content->SetAnchoredPosition(pos);
    // At the start of the list slot k holds item k, so no modulo is needed. Slots beyond the item
    // count are hidden.
    for (int k = 0; k < ViewCount(); ++k) {
        GameObject* view = _views[static_cast<size_t>(k)].Get();
        if (!view) continue;
        view->SetActive(k < count);
        if (k >= count) continue;
        PlaceView(view, k);
        view->SetName(std::to_string(k));
        if (OnFill) OnFill(k, view);
    }
}

void InfiniteScroll::FixedUpdate() {
    if (!_isInit) return;
    if (IsVertical()) UpdateVertical();
    else UpdateHorizontal();
}

// The first item whose extent reaches `position` (item geometry grows with the index, so
// a binary search finds it); the item count when none does.
int InfiniteScroll::FirstItemReaching(float position) const {
    int lo = 0, hi = static_cast<int>(_heights.size()) - 1;
    // The last extent is tested first, so the loop below can rely on an answer existing. An empty
    // list gives 0.
    if (hi < 0 || Extent(hi) < position) return hi + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // The answer stays within lo to hi. With extents 110, 212 and 314 and position 150, mid is
        // 1 and reaches it, then item 0 does not, and the result is 1.
        if (Extent(mid) >= position) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

int InfiniteScroll::FirstVisibleVertical() const {
    // The first i with y <= extent(i + 1), looking only while i + 1 is below the item count.
    const int sizes = static_cast<int>(_heights.size());
    if (sizes < 2) return 0;
    const float y = _content->AnchoredPosition().y;
    // Past the last item (a jump beyond the end) the last views' worth of items is in view.
    const int reaching = FirstItemReaching(y);
    // Steps back by one item, so a row above the visible one stays bound. With extents 110, 212
    // and 314, y = 250 is first reached by item 2 and the result is 1.
    return reaching >= sizes ? std::max(0, sizes - ViewCount()) : std::max(0, reaching - 1);
}

void InfiniteScroll::UpdateVertical() {
    if (_count == 0 || ViewCount() == 0) return;
    float y = _content->AnchoredPosition().y - static_cast<float>(ItemSpacing);
    RectTransform* first = _rects[0].Get();
    // At the top every view must show its first item: also after a jump there from further down.
    if (y <= 0 && first && (first->AnchoredPosition().y < -static_cast<float>(TopPadding) - 10.f || _previousPosition != 0)) {
        InitData(_count);
        return;
    }
    if (y < 0) return;
    int p = FirstVisibleVertical();
    // While the first item is unchanged the ring already holds the right rows, so OnFill is not
    // called again.
    if (p == _previousPosition) return;
    _previousPosition = p;
    RebindFrom(p);
}

// Rebinds even when the first item has not changed, which UpdateVertical would skip. Useful after
// TryCalcSizesPositions, which updates the maps but leaves the views where they are.
void InfiniteScroll::UpdateVerticalForce() {
    if (!_isInit || !IsVertical()) return;
    RebindFrom(FirstVisibleVertical());
}

void InfiniteScroll::UpdateHorizontal() {
    if (_count == 0 || ViewCount() == 0) return;
    // The content moves towards negative x as the list advances, so the sign is turned to compare
    // with the positive extents.
    float x = -_content->AnchoredPosition().x - static_cast<float>(ItemSpacing);
    RectTransform* first = _rects[0].Get();
    // Columns lie at positive x: view 0 right of the first column's place means it does not
    // show column 0 (the vertical test, mirrored, could never hold here).
    if (x <= 0 && first && (first->AnchoredPosition().x > static_cast<float>(LeftPadding) + 10.f || _previousPosition != 0)) {
        InitData(_count);
        return;
    }
    if (x < 0) return;
    // The candidate for a single step: forward once the previous column has been passed, otherwise
    // back. It is used only if the search below arrives at the same column.
    int q = x > Extent(_previousPosition) ? _previousPosition + 1 : _previousPosition - 1;
    if (q < 0) return;
    // One column per step only keeps up with a slow scroll, and a fling stops with its last
    // columns unfilled: when the content has moved more than one column from the previous
    // one, or the scroll has come to rest, the views are rebound from the first column in view.
    const int inView = std::min(FirstItemReaching(x), std::max(0, _count - ViewCount()));
    if (inView != q || _scroll->Velocity().x == 0.f) {
        if (inView == _previousPosition) return;
        _previousPosition = inView;
        RebindFrom(inView);
        return;
    }
    int n = ViewCount();
    if (q > _previousPosition) {
        // One step forward needs just one new column. With 8 views, going from 3 to 4 binds item
        // 11 into slot 3, which held item 3; going back from 3 to 2 puts item 2 into slot 2 in
        // place of item 10.
        int item = q + n - 1;
        if (item < _count) Bind(item % n, item);
    } else {
        Bind(q % n, q);
    }
    _previousPosition = q;
}

void InfiniteScroll::OnScrollChange(Vec2 value) {
    if (IsVertical()) {
        UpdateVerticalLabels();
        OnScroll(value.y);
    } else {
        OnScroll(value.x);
        UpdateHorizontalLabels();
    }
    // The scroll rect moves the content after the physics steps of its frame: tracking the
    // move here too keeps the frame being drawn filled.
    FixedUpdate();
}

namespace {
// Sets the text only when showing, so callers may pass an empty text to hide. A null label, as on
// the unused axis, is ignored.
void ShowLabel(engine::ui::Text* label, bool show, const std::string& text) {
    if (!label) return;
    label->GetGameObject()->SetActive(show);
    if (show) label->SetText(text);
}
}  // namespace

// Recomputes the load flags on each scroll event, so OnDrop sees the state of the latest one. By
// default a label appears beyond a pull of 85 and changes to its release text beyond 1.5 * 85 =
// 127.5.
void InfiniteScroll::UpdateVerticalLabels() {
    _isLoadUp = _isLoadDown = false;
    if (_views.empty() || !_content) return;
    float y = _content->AnchoredPosition().y;
    float normalized = _scroll->VerticalNormalizedPosition();
    float b = y;
    if (normalized != 0.f && normalized != 1.f) {
        if (normalized < 0.f) {
            // Below 0 the content is pulled past its bottom, and the pull is measured from the
            // last y recorded before that. If that was 1000 and y is now 1100, b is 100: the label
            // shows, but a release would not load yet.
            b = y - _previousScrollPosition;
        } else {
            b = 0.f;
            _previousScrollPosition = y;
        }
    }
    if (y < -LabelOffset && IsPullTop) {
        bool release = y < -(PullValue * LabelOffset);
        ShowLabel(_topLabel.Get(), true, release ? TopReleaseLabel : TopPullLabel);
        _isLoadUp = release;
    } else {
        ShowLabel(_topLabel.Get(), false, {});
    }
    if (b > LabelOffset && IsPullBottom) {
        bool release = b > PullValue * LabelOffset;
        ShowLabel(_bottomLabel.Get(), true, release ? BottomReleaseLabel : BottomPullLabel);
        _isLoadDown = release;
    } else {
        ShowLabel(_bottomLabel.Get(), false, {});
    }
}

void InfiniteScroll::UpdateHorizontalLabels() {
    _isLoadLeft = _isLoadRight = false;
    if (_views.empty() || !_content) return;
    float x = _content->AnchoredPosition().x;
    float normalized = _scroll->HorizontalNormalizedPosition();
    float r = x;
    if (normalized != 0.f && normalized != 1.f) {
        // On this axis the far end lies above 1 and x falls as the list advances, so the pull
        // comes out negative. From a recorded -1000 to -1130 gives r = -130, past the default
        // release limit of -127.5.
        if (normalized > 1.f) {
            r = x - _previousScrollPosition;
        } else {
            r = 0.f;
            _previousScrollPosition = x;
        }
    }
    if (x > LabelOffset && IsPullLeft) {
        bool release = x > PullValue * LabelOffset;
        ShowLabel(_leftLabel.Get(), true, release ? LeftReleaseLabel : LeftPullLabel);
        _isLoadLeft = release;
    } else {
        ShowLabel(_leftLabel.Get(), false, {});
    }
    if (r < -LabelOffset && IsPullRight) {
        bool release = r < -(PullValue * LabelOffset);
        ShowLabel(_rightLabel.Get(), true, release ? RightReleaseLabel : RightPullLabel);
        _isLoadRight = release;
    } else {
        ShowLabel(_rightLabel.Get(), false, {});
    }
}

// Reports at most one pull per drop, with top before bottom and left before right. The flags are
// cleared afterwards, so another drop without a scroll event in between reports nothing.
void InfiniteScroll::OnDrop(engine::ui::PointerEventData&) {
    if (IsVertical()) {
        if (_isLoadUp) OnPull(Direction::Top);
        else if (_isLoadDown) OnPull(Direction::Bottom);
        _isLoadUp = _isLoadDown = false;
    } else {
        if (_isLoadLeft) OnPull(Direction::Left);
        else if (_isLoadRight) OnPull(Direction::Right);
        _isLoadLeft = _isLoadRight = false;
    }
}

// Takes a changed total count and adjusts the scroll position for newCount items added at the
// given end. The size callback and OnFill must already answer for the new list, since both are
// called from here.
void InfiniteScroll::ApplyDataTo(int count, int newCount, Direction direction) {
    if (!_isInit) return;
    _count = std::max(0, count);
    // When the ring can hold the whole list, slot and item index coincide and a full reset is
    // enough; this also returns the scroll to the start.
    if (ViewCount() >= _count) {
        InitData(_count);
        return;
    }
    int total = CalcSizesPositions(_count);
    SetLength(static_cast<float>(total));
    // Bounds the sums below to real items: an index outside the list has size 0 but would still
    // add ItemSpacing.
    newCount = std::clamp(newCount, 0, _count);
    auto sumFirst = [this](int k) {
        float s = 0;
        for (int i = 0; i < k; ++i) s += static_cast<float>(SizeOf(i) + ItemSpacing);
        return s;
    };
    auto sumLast = [this](int k) {
        float s = 0;
        for (int i = _count - k; i < _count; ++i) s += static_cast<float>(SizeOf(i) + ItemSpacing);
        return s;
    };
    Vec2 pos = _content->AnchoredPosition();
    Vec2 container = _container ? _container->GetRect().Size() : Vec2(0.f);
    if (IsVertical()) {
        if (direction == Direction::Top) {
            // Moves past the added rows so the former first row keeps its place. Three new rows of
            // 100 with spacing 2 give 306, and row 3 then lies TopPadding below the edge, as row 0
            // did before.
            pos.y = newCount < 1 ? 0.f : sumFirst(newCount);
            _previousPosition = newCount;
        } else {
            // Puts the lower edge of the container about where the added rows begin. With a length
            // of 5000, a container of 800 and the same three rows, y is 5000 - 306 - 800 = 3894.
            pos.y = static_cast<float>(total) - sumLast(newCount) - container.y;
        }
    } else {
        if (direction == Direction::Left) {
            pos.x = newCount < 1 ? 0.f : -sumFirst(newCount);
            _previousPosition = newCount;
        } else {
            pos.x = sumLast(newCount) - static_cast<float>(total) + container.x;
        }
    }
    _content->SetAnchoredPosition(pos);
    float along = (IsVertical() ? pos.y : pos.x) - static_cast<float>(ItemSpacing);
    int start = along > Extent(_previousPosition) ? _previousPosition + 1 : _previousPosition - 1;
    if (start < 0) {
        _previousPosition = 0;
        start = 1;
    }
    RebindFrom(start);
}

// Jumps a vertical list to a content offset, then rebinds at once rather than waiting for the next
// update.
void InfiniteScroll::UpdatePos(float height) {
    if (!_isInit || !IsVertical()) return;
    Vec2 pos = _content->AnchoredPosition();
    pos.y = height;
    _content->SetAnchoredPosition(pos);
    int previous = 1;
    int sizes = static_cast<int>(_heights.size());
    while (previous < sizes && height > Extent(previous)) ++previous;
    // Keeps one row above the one that reaches the offset: with extents 110, 212 and 314, a height
    // of 250 stops at row 2 and binds from row 1.
    _previousPosition = previous < sizes ? previous - 1 : 0;
    RebindFrom(_previousPosition);
}

// Sets the content length and binds the ring from index on, without changing the scroll offset.
// Unlike RebindFrom, it hides the slots for which no item is left.
void InfiniteScroll::MoveDataTo(int index, float size) {
    if (!_isInit) return;
    SetLength(size);
    int n = ViewCount();
    index = std::max(0, index);
    // Every slot gets the next item, or is hidden once the items run out.
    for (int turn = 0; turn < n; ++turn) {
        int item = index + turn;
        int slot = item % n;
        GameObject* view = _views[static_cast<size_t>(slot)].Get();
        if (!view) continue;
        view->SetName(std::to_string(item));
        if (item < _count) Bind(slot, item);
        else view->SetActive(false);
    }
}

void InfiniteScroll::RecycleAll() {
    _count = 0;
    for (auto& view : _views)
        if (view) view->SetActive(false);
}

// Removes one item from the count and closes the gap on screen. The caller's data must already
// lack the item, because sizes and contents are requested again under the shifted indices.
void InfiniteScroll::Recycle(int index) {
    if (!_isInit || _count <= 0) return;
    _count -= 1;
    int total = CalcSizesPositions(_count);
    std::string name = std::to_string(index);
    for (auto& view : _views) {
        if (!view || view->Name() != name) continue;
        view->SetActive(false);
        // The window on screen is rebound, so the items after the removed one move up
        // into place whatever slot showed it.
        MoveDataTo(std::clamp(_previousPosition, 0, std::max(0, _count)), static_cast<float>(total));
        return;
    }
}

// Fills the views again in place, without measuring or moving them, for data that changed while
// sizes did not.
void InfiniteScroll::UpdateVisible() {
    for (int k = 0; k < ViewCount(); ++k) {
        GameObject* view = _views[static_cast<size_t>(k)].Get();
        if (!view) continue;
        view->SetActive(k < _count);
        if (k >= _count) continue;
        int index = k;
        const std::string& name = view->Name();
        // The item index is read from the view's name. If the name does not start with a number,
        // from_chars leaves index at the slot number k.
        std::from_chars(name.data(), name.data() + name.size(), index);
        if (OnFill) OnFill(index, view);
    }
}

// Measures again after item sizes changed. The scroll offset and the bound views are not touched.
void InfiniteScroll::TryCalcSizesPositions() {
    if (!_isInit) return;
    SetLength(static_cast<float>(CalcSizesPositions(_count)));
}

// Limits programmatic moves by real time, so the limit does not depend on game time. After a move
// at 1.0 s, one at 1.3 s is refused and one at 1.5 s accepted; a refusal does not restart the
// wait. _hasMoved lets the first move through whatever the clock shows.
bool InfiniteScroll::AcceptMove() {
    const double now = engine::Time::RealtimeSinceStartup();
    if (_hasMoved && (now - _lastMoveTime) * 1000.0 < UPDATE_TIME_DIFF) return false;
    _hasMoved = true;
    _lastMoveTime = now;
    return true;
}

float InfiniteScroll::Normalized() const {
    return IsVertical() ? _scroll->VerticalNormalizedPosition() : _scroll->HorizontalNormalizedPosition();
}

void InfiniteScroll::SetNormalized(float value) {
    if (IsVertical()) _scroll->SetVerticalNormalizedPosition(value);
    else _scroll->SetHorizontalNormalizedPosition(value);
}

// Going to the top lowers the content's y towards 0 and going left raises its x towards 0, hence
// the opposite signs on the two axes.
void InfiniteScroll::SetVelocityFor(Direction direction, float speed) {
    if (IsVertical()) _scroll->SetVelocity({0, direction == Direction::Top ? -speed : speed});
    else _scroll->SetVelocity({direction == Direction::Left ? speed : -speed, 0});
}

void InfiniteScroll::MoveToTarget(float normalizedPosition) {
    if (!_isInit || !AcceptMove()) return;
    StartRoutine(MoveToTargetRoutine(normalizedPosition));
}

void InfiniteScroll::MoveToSide(Direction direction) {
    if (!_isInit || !AcceptMove()) return;
    StartRoutine(MoveToSideRoutine(direction));
}

engine::Routine InfiniteScroll::MoveToTargetRoutine(float end) {
    float speed = SCROLL_SPEED;
    float start = Normalized();
    Direction direction = IsVertical() ? (end > start ? Direction::Top : Direction::Bottom)
                                       : (end > start ? Direction::Left : Direction::Right);
    float timer = 0.f;
    // The timer gains 1 per SCROLL_DURATION, so the target is reached after about 0.25 s and then
    // held for as long again, overriding other movement of the content.
    while (timer <= 2.f) {
        float t = std::clamp(timer, 0.f, 1.f);
        speed += (100.f - speed) * t;
        SetNormalized(start + (end - start) * t);
        SetVelocityFor(direction, speed);
        timer += engine::Time::DeltaTime() / SCROLL_DURATION;
        co_await engine::NextFrame();
    }
}

engine::Routine InfiniteScroll::MoveToSideRoutine(Direction direction) {
    float speed = SCROLL_SPEED;
    float start = Normalized();
    // A vertical list has its bottom at 0 and its top at 1; a horizontal one has left at 0 and
    // right at 1.
    float end = IsVertical() ? (direction == Direction::Bottom ? 0.f : 1.f) : (direction == Direction::Left ? 0.f : 1.f);
    float timer = 0.f;
    while (timer <= 1.f) {
        float t = std::clamp(timer, 0.f, 1.f);
        speed += (0.f - speed) * t;
        SetNormalized(start + (end - start) * t);
        SetVelocityFor(direction, speed);
        timer += engine::Time::DeltaTime() / SCROLL_DURATION;
        co_await engine::NextFrame();
    }
    SetVelocityFor(direction, SCROLL_SPEED);
    // The loop may end before t reaches 1: with timer steps of 0.4 the last t is 0.8. This puts
    // the list exactly at its end.
    SetNormalized(end);
}

}  // namespace game
