/*
 * Declares a scroll list component that is set up through public fields and callbacks and then
 * driven by count. The owner sets Type, Prefab and the size callback for the axis, then calls
 * InitData before the other data calls. Scrolling then asks OnFill to fill reused views, while
 * OnPull and OnScroll report gestures and movement. The private state links item indices to sizes,
 * positions and view slots.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

// A long list of rows (vertical) or columns (horizontal) of varying size shown through a
// small fixed set of views made from one template, with pull labels at its ends for
// pull-to-refresh and load-more gestures.
class InfiniteScroll : public engine::Component, public engine::ui::IDropHandler {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    static constexpr int UPDATE_TIME_DIFF = 500;  // ms between two accepted programmatic moves
    static constexpr float SCROLL_SPEED = 50.f;
    // Seconds for a programmatic move to get from its start to its target.
    static constexpr float SCROLL_DURATION = 0.25f;

    using HeightItem = std::function<int(int)>;
    // Returns an item's height by index. Each recalculation calls it once for every item, not just
    // the visible ones, so it should be cheap. OnWidth takes its place in horizontal lists.
    HeightItem OnHeight;
    HeightItem OnWidth;
    // Receives the item index and the view to fill. The same view comes back with other indices,
    // so a handler has to reset whatever an earlier item left in it.
    std::function<void(int, engine::GameObject*)> OnFill = [](int, engine::GameObject*) {};
    // Called without a check for an empty function, as is OnScroll; the default lambdas make that
    // valid when no handler is set.
    std::function<void(Direction)> OnPull = [](Direction) {};
    std::function<void(float)> OnScroll = [](float) {};

    engine::Ref<engine::GameObject> Prefab;
    int Type = 0;  // 0 vertical, anything else horizontal
    int TopPadding = 10, BottomPadding = 10, LeftPadding = 10, RightPadding = 10;
    int ItemSpacing = 2;
    // Spare views for horizontal lists; vertical lists use a fixed 4.
    int extendCount = 4;
    std::string TopPullLabel = "Pull to refresh", BottomPullLabel = "Pull to refresh";
    std::string LeftPullLabel = "Pull to refresh", RightPullLabel = "Pull to refresh";
    std::string TopReleaseLabel = "Release to load", BottomReleaseLabel = "Release to load";
    std::string LeftReleaseLabel = "Release to load", RightReleaseLabel = "Release to load";
    bool IsPullTop = true, IsPullBottom = true, IsPullLeft = true, IsPullRight = true;
    // Multiple of LabelOffset at which a release starts loading. It should be above 1 if the pull
    // text is to be seen before the release text.
    float PullValue = 1.5f;
    float LabelOffset = 85.f;

    int Count() const { return _count; }
    // Changes only the number: sizes, content length and views stay as they are until a call such
    // as TryCalcSizesPositions or InitData.
    void SetCount(int count) { _count = count; }
    const std::vector<engine::Ref<engine::GameObject>>& Views() const { return _views; }
    int ViewCount() const { return static_cast<int>(_views.size()); }
    // An item index, not a scroll offset: the item the ring was last bound from, or -1 before the
    // first InitData.
    int PreviousPosition() const { return _previousPosition; }
    float CurrentPosition() const;
    engine::ui::Text* TopLabel() const { return _topLabel.Get(); }
    engine::ui::Text* BottomLabel() const { return _bottomLabel.Get(); }
    engine::ui::Text* LeftLabel() const { return _leftLabel.Get(); }
    engine::ui::Text* RightLabel() const { return _rightLabel.Get(); }

    void Awake() override { Initialize(); }
    void FixedUpdate() override;
    void OnDrop(engine::ui::PointerEventData& data) override;

    void InitData(int count);
    void ApplyDataTo(int count, int newCount, Direction direction);
    void UpdatePos(float height);
    // Here size is the length of the whole content, not of an item.
    void MoveDataTo(int index, float size);
    void MoveToTarget(float normalizedPosition);
    void MoveToSide(Direction direction);
    // Hides the views and sets the count to 0 but keeps the views for reuse by a later InitData.
    void RecycleAll();
    void Recycle(int index);
    void UpdateVisible();
    void RefreshViews();
    void TryCalcSizesPositions();
    void UpdateVerticalForce();

private:
    bool IsVertical() const { return Type == 0; }
    void Initialize();
    void CreateLabels();
    engine::ui::Text* CreateLabel(const char* name, const std::string& text, engine::Vec2 pivot, engine::Vec2 anchorMin,
                                  engine::Vec2 anchorMax, engine::Vec2 offsetMin, engine::Vec2 offsetMax);
    int CalcSizesPositions(int count);
    void CreateViews();
    float Extent(int index) const;
    int SizeOf(int index) const;
    float PositionOf(int index) const;
    void SetLength(float length);
    void PlaceView(engine::GameObject* view, int index);
    void Bind(int slot, int index);
    void RebindFrom(int p);
    int FirstItemReaching(float position) const;
    int FirstVisibleVertical() const;
    void UpdateVertical();
    void UpdateHorizontal();
    void OnScrollChange(engine::Vec2 value);
    void UpdateVerticalLabels();
    void UpdateHorizontalLabels();
    bool AcceptMove();
    float Normalized() const;
    void SetNormalized(float value);
    void SetVelocityFor(Direction direction, float speed);
    engine::Routine MoveToTargetRoutine(float end);
    engine::Routine MoveToSideRoutine(Direction direction);
    bool HasSizeSource() const;

    engine::Ref<engine::ui::ScrollRect> _scroll;
    engine::ui::UIEventSubscription _scrollSubscription;
    engine::Ref<engine::ui::RectTransform> _content;
    engine::Ref<engine::ui::RectTransform> _container;
    std::vector<engine::Ref<engine::GameObject>> _views;
    // Rects of _views under the same slot numbers; the two must be changed together.
    std::vector<engine::Ref<engine::ui::RectTransform>> _rects;
    // Set while a pull is past its release limit and consumed by OnDrop.
    bool _isLoadUp = false, _isLoadDown = false, _isLoadLeft = false, _isLoadRight = false;
    int _previousPosition = -1;
    int _count = 0;
    // Sizes by item index, with keys running from 0 without gaps. Covers widths too in a
    // horizontal list, and is always rebuilt together with _positions.
    std::map<int, int> _heights;
    std::map<int, float> _positions;
    double _lastMoveTime = 0.0;  // engine real time of the last accepted move
    bool _hasMoved = false;
    // Content offset recorded by the label updates while the list is not pulled past its far end;
    // the pull there is measured from it.
    float _previousScrollPosition = 0.f;
    bool _isInit = false;
    // Only the pair for the list's axis is created; the others stay null.
    engine::Ref<engine::ui::Text> _topLabel, _bottomLabel, _leftLabel, _rightLabel;
};

}  // namespace game
