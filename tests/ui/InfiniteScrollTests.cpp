/*
 * Checks a list that reuses a small set of views for many items, on a simulated canvas. The
 * fixture wires up size, fill and pull callbacks and records what they receive; InitData then
 * creates and lays out the views. The tests scroll, pull, add, remove or jump, and compare content
 * size, offset and bound views with computed values. In the vertical tests items are 100 high with
 * gaps of 2 and a padding of 10 at both ends, so item i starts at i * 102 + 10.
 */
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "foundation/LogCapture.h"
#include "ui/lists/InfiniteScroll.h"

using game::InfiniteScroll;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectOf;
using Direction = InfiniteScroll::Direction;

namespace {

// An infinite list on a view centred on the screen, its views made from a hittable rect.
struct InfiniteEnv {
    uitest::CanvasEnv ui;
    uitest::CanvasEnv::ScrollView view;
    InfiniteScroll* list = nullptr;
    std::vector<std::pair<int, GameObject*>> fills;
    std::vector<Direction> pulls;
    int itemSize = 100;

    // The callbacks capture this, so the fixture has to stay where it was built and must not be
    // copied or moved.
    InfiniteEnv(Vec2 viewSize, bool vertical, engine::ui::ScrollRect::MovementType movement =
                                                  engine::ui::ScrollRect::MovementType::Elastic) {
        view = ui.MakeScrollView(viewSize, vertical, vertical ? Vec2(0, 0) : Vec2(0, 0));
        // The content stretches across the scroll axis and is pinned to the top or the left edge,
        // so the list only has to set its length.
        view.content->SetAnchors(vertical ? Vec2(0, 1) : Vec2(0, 0), vertical ? Vec2(1, 1) : Vec2(0, 1));
        view.scroll->movementType = movement;
        view.scroll->inertia = false;
        GameObject* prefab = ui.ImageRect("Row", {100, 100})->GetGameObject();
        // The prefab is only a pattern, so it is hidden; otherwise it would remain on the canvas
        // as an extra row.
        prefab->SetActive(false);
        list = view.Object()->AddComponent<InfiniteScroll>();
        list->Type = vertical ? 0 : 1;
        list->Prefab = prefab;
        // One size for all items makes the average 100 too. Serving both callbacks lets the
        // fixture work for either direction.
        auto size = [this](int) { return itemSize; };
        list->OnHeight = size;
        list->OnWidth = size;
        list->OnFill = [this](int index, GameObject* v) { fills.emplace_back(index, v); };
        list->OnPull = [this](Direction d) { pulls.push_back(d); };
        view.Activate();
        ui.Frame();
    }
    int ActiveViews() const {
        int n = 0;
        for (const auto& v : list->Views()) n += v && v->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Every active view shows the item its name says, at that item's place and size.
    void ExpectViewsMatchTheirItems(float spacing, float padding) const {
        for (const auto& v : list->Views()) {
            if (!v || !v->ActiveSelf()) continue;
            int index = std::stoi(v->Name());
            auto* rect = RectOf(v.Get());
            float pos = -(static_cast<float>(index) * (static_cast<float>(itemSize) + spacing) + padding);
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, pos) << index;
            EXPECT_FLOAT_EQ(rect->SizeDelta().y, static_cast<float>(itemSize)) << index;
        }
    }
};

}  // namespace

TEST(InfiniteScrollTest, ViewCountsFollowTheContainerAndTheAverageSize) {
    struct Case {
        bool vertical;
        Vec2 size;
        int extend;
        int views;
    };
    // The count is the container length divided by the average item size, rounded, plus
    // extendCount. Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding
    // halves up would give 7 views in the second case.
    const Case cases[] = {
        {true, {400, 600}, 4, 10},  // 6 + 4
        {true, {400, 250}, 4, 6},   // 2.5 rounds to 2
        {true, {400, 350}, 4, 8},   // 3.5 rounds to 4
        {false, {600, 400}, 6, 12}, // two more than the vertical list of the same proportions
    };
    for (const Case& c : cases) {
        InfiniteEnv env(c.size, c.vertical);
        // Set before InitData, which is where the views are created.
        env.list->extendCount = c.extend;
        env.list->InitData(50);
        EXPECT_EQ(env.list->ViewCount(), c.views) << c.size.x << "x" << c.size.y;
    }
}

TEST(InfiniteScrollTest, LaysOutFromTheStartAndLeavesSurplusViewsInactive) {
    InfiniteEnv env({400, 600}, true);
    env.list->InitData(3);
    EXPECT_EQ(env.list->ViewCount(), 10);
    EXPECT_EQ(env.ActiveViews(), 3);
    // Three items, two paddings of 10 and two gaps of 2.
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 300 + 20 + 4);
    ASSERT_EQ(env.fills.size(), 3u);
    EXPECT_EQ(env.fills[2].first, 2);
    env.ExpectViewsMatchTheirItems(2, 10);

    // The two paddings alone for no items.
    env.list->SetCount(0);
    env.list->TryCalcSizesPositions();
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 20);
    env.list->InitData(0);
    EXPECT_EQ(env.ActiveViews(), 0);
}

TEST(InfiniteScrollTest, ScrollingRebindsTheViewsToTheItemsInView) {
    InfiniteEnv env({400, 600}, true);
    env.list->InitData(100);
    // A drag up of 900 through the event system (the first move passes the threshold).
    env.ui.DragBy({540, 700}, {0, 100}, 10);
    env.ui.Release({540, 1700});
    env.ui.Frame(3);
    float y = env.view.content->AnchoredPosition().y;
    ASSERT_NEAR(y, 900, 1);
    int first = env.list->PreviousPosition();
    EXPECT_GT(first, 0);
    std::set<int> shown;
    for (const auto& v : env.list->Views())
        if (v && v->ActiveSelf()) shown.insert(std::stoi(v->Name()));
    // Every item overlapping the view has a view.
    int top = static_cast<int>((y - 10) / 102), bottom = static_cast<int>((y + 600 - 10) / 102);
    for (int i = top; i <= bottom; ++i) EXPECT_TRUE(shown.contains(i)) << i;
    env.ExpectViewsMatchTheirItems(2, 10);

    // Back above the top lays the list out from its start again.
    env.view.content->SetAnchoredPosition({0, -50});
    env.ui.Frame(2);
    EXPECT_EQ(env.list->PreviousPosition(), 0);
    EXPECT_EQ(env.list->Views()[0]->Name(), "0");
}

TEST(InfiniteScrollTest, PullingTheTopShowsTheLabelsAndReleasingLoads) {
    // Unrestricted movement lets the content follow the pointer one to one beyond its end, so the
    // pull distances are exact.
    InfiniteEnv env({400, 600}, true, engine::ui::ScrollRect::MovementType::Unrestricted);
    env.list->InitData(20);
    auto* label = env.list->TopLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(label->Style().fontSize, 24);

    // The first move passes the drag threshold; then 100 down: past 85 only.
    env.ui.DragBy({540, 1000}, {0, -20}, 6);
    ASSERT_NEAR(env.view.content->AnchoredPosition().y, -100, 1);
    EXPECT_TRUE(label->GetGameObject()->ActiveSelf());
    EXPECT_EQ(label->GetText(), "Pull to refresh");
    env.ui.Move({540, 1000 - 160});  // 140 down: beyond 127.5
    EXPECT_EQ(label->GetText(), "Release to load");
    env.ui.Release({540, 1000 - 160});
    // The pull is reported on release, and once, although the pointer passed the limit earlier.
    EXPECT_EQ(env.pulls, std::vector<Direction>{Direction::Top});

    // A short pull released early loads nothing.
    env.view.content->SetAnchoredPosition({0, 0});
    env.ui.Frame();
    // The same pull of 100: enough for the label at 85 but short of 127.5, so the count stays at
    // the one earlier pull.
    env.ui.DragBy({540, 1000}, {0, -20}, 6);
    env.ui.Release({540, 880});
    EXPECT_EQ(env.pulls.size(), 1u);

    // Switched off, the top never reacts.
    env.list->IsPullTop = false;
    // 200 is beyond both limits, so only the switch can keep the label hidden.
    env.view.content->SetAnchoredPosition({0, -200});
    env.ui.Frame();
    EXPECT_FALSE(label->GetGameObject()->ActiveSelf());
}

TEST(InfiniteScrollTest, AddingItemsKeepsTheShownOnesInPlace) {
    InfiniteEnv env({400, 600}, true);
    env.list->InitData(20);
    // The arguments are the new total, the number of added items and the side they were added to.
    // Five items above push the old ones down by 5 * 102 = 510, and the content moves by the same
    // amount.
    env.list->ApplyDataTo(25, 5, Direction::Top);
    EXPECT_EQ(env.list->Count(), 25);
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 25 * 100 + 20 + 24 * 2);
    EXPECT_FLOAT_EQ(env.view.content->AnchoredPosition().y, 5 * 102) << "the old first item stays at the top";
    EXPECT_EQ(env.list->PreviousPosition(), 5);
    env.ExpectViewsMatchTheirItems(2, 10);

    env.list->ApplyDataTo(30, 5, Direction::Bottom);
    // The new length is 3078; without the five added items it is 2568, the old length. Subtracting
    // the view's 600 gives 1968, so the old last item stays at the bottom edge.
    EXPECT_FLOAT_EQ(env.view.content->AnchoredPosition().y, (30 * 100 + 20 + 29 * 2) - 5 * 102 - 600);

    // With as many views as items the list is simply laid out again.
    env.list->ApplyDataTo(4, 4, Direction::Top);
    EXPECT_EQ(env.ActiveViews(), 4);
    EXPECT_FLOAT_EQ(env.view.content->AnchoredPosition().y, 0);
}

TEST(InfiniteScrollTest, RecyclingAndJumping) {
    InfiniteEnv env({400, 600}, true);
    env.list->InitData(20);
    // Cleared so that the check below sees only the fills caused by the removal.
    env.fills.clear();
    // Items after the removed one move up by one index, so a view named "2" must still be active,
    // now showing the former item 3.
    env.list->Recycle(2);
    EXPECT_EQ(env.list->Count(), 19);
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 19 * 100 + 20 + 18 * 2);
    bool twoShown = false;
    for (const auto& v : env.list->Views()) twoShown |= v->ActiveSelf() && v->Name() == "2";
    EXPECT_TRUE(twoShown) << "the item after the removed one moved into its place";
    EXPECT_FALSE(env.fills.empty());
    env.list->Recycle(77);
    EXPECT_EQ(env.list->Count(), 18) << "an index no view shows only lowers the count";

    env.list->UpdatePos(1020);
    EXPECT_FLOAT_EQ(env.view.content->AnchoredPosition().y, 1020);
    // Item 9 spans 928 to 1028, so at 1020 it is the first one still in view; the spare above it
    // is 8.
    EXPECT_EQ(env.list->PreviousPosition(), 8) << "one spare item above the first one in view";

    env.list->RecycleAll();
    EXPECT_EQ(env.list->Count(), 0);
    EXPECT_EQ(env.ActiveViews(), 0);
}

TEST(InfiniteScrollTest, AnimatedMovesAreRateLimited) {
    InfiniteEnv env({400, 600}, true);
    env.list->InitData(50);
    // Twenty frames are enough for the move to reach the end, where the normalized position is 0;
    // the top would be 1.
    env.list->MoveToSide(Direction::Bottom);
    env.ui.Frame(20);
    EXPECT_NEAR(env.view.scroll->VerticalNormalizedPosition(), 0.f, 0.02f);
    float y = env.view.content->AnchoredPosition().y;
    // Simulated frames don't advance this clock. The test relies on the frames above taking less
    // than 500 ms of real time, so a long pause between the two calls would let the second move
    // run.
    env.list->MoveToSide(Direction::Top);  // within 500 ms of wall-clock time: ignored
    env.ui.Frame(20);
    EXPECT_NEAR(env.view.content->AnchoredPosition().y, y, 60);
    EXPECT_LT(env.view.scroll->VerticalNormalizedPosition(), 0.1f);
}

TEST(InfiniteScrollTest, AMissingSizeSourceIsReportedNotCalled) {
    InfiniteEnv env({400, 600}, true);
    // Only the height source is removed. The width source is still set, and the list must not fall
    // back on it: it logs and creates no views.
    env.list->OnHeight = nullptr;
    game::LogCapture log;
    env.list->InitData(10);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(env.list->ViewCount(), 0);
}
