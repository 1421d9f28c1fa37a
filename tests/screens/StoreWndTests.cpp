/*
 * Tests the store window and the paged scrolling beneath it. The window tests open StoreWnd in a
 * full world and move its three pages either by a simulated finger, through Swipe(), or by
 * SetPage(), then check the page index, the slide position and the dots. The helper tests at the
 * end need no world: they check the gesture rule and the slider's snapping and smoothing as plain
 * calculations.
 */
#include <gtest/gtest.h>

#include "RunWindowsWorld.h"
#include "data/MyDataManager.h"
#include "engine/ui/Image.h"
#include "screens/StoreWnd.h"
#include "ui/PagedScrollRect.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

struct StoreWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    StoreWnd* Open() {
        if (!OpenWnd<StoreWnd>()) return nullptr;
        world.Frames(1);
        return StoreWnd::Live().get();
    }
    // A finger sliding sideways over the pages in `steps` frames.
    void Swipe(float dx, int steps) {
        auto where = engine::ui::LocateUIObject("Scroll View");
        ASSERT_TRUE(where);
        engine::Vec2 p = where->screenPosition;
        auto& input = world.engine->GetInput();
        input.PointerDown(0, p);
        world.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Spreads dx evenly over the steps, so the step count sets the speed: -300 moves 10 a
            // frame in 30 steps, but 60 a frame in 5.
            input.PointerMove(0, {p.x + dx * static_cast<float>(i) / static_cast<float>(steps), p.y});
            world.Frames(1);
        }
        input.PointerUp(0, {p.x + dx, p.y});
        world.Frames(1);
    }
    // The dots are the children of NavigationCs in page order. The current page's dot is opaque
    // and the others are at half alpha.
    float DotAlpha(StoreWnd& wnd, size_t i) {
        auto* dots = wnd.NavigationCs->GetTransform();
        return dots->GetChild(i)->GetGameObject()->GetComponent<engine::ui::Image>()->GetColor().a;
    }
};

TEST_F(StoreWndTest, OpensWithItsChildrenAndClearsTheShopRedDot) {
    MyDataManager::SetShowShopRedPoint(true);
    StoreWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr) << world.LogTail(10);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
    ASSERT_NE(wnd->GetScrollRectBase(), nullptr);
    ASSERT_NE(wnd->NavigationCs.Get(), nullptr);
    EXPECT_FALSE(MyDataManager::ShowShopRedPoint());
    EXPECT_FALSE(FindChildByName(wnd->WndObject(), "GetDiamondBtn", true)->ActiveSelf());
    EXPECT_EQ(wnd->SwitchOutline.size(), 18u) << "every item joins the outline switch";
    ASSERT_TRUE(world.Tap("CloseButton"));
    world.Frames(1);
    EXPECT_FALSE(StoreWnd::Live());
}

// A slow 300-pixel swipe slides back; a flick turns the page, and the dots follow; the
// last page keeps the last page.
TEST_F(StoreWndTest, SwipesTurnPagesOnlyWhenFastOrFar) {
    StoreWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    ScrollRectBase* pages = wnd->GetScrollRectBase();
    // The swipes run in order on one window, each starting from the page the last one left. The
    // slow -300 stays on 0, the quick one goes to 1, the slow but long -500 reaches 2, the next
    // stays there, and the swipe to the right returns to 1.
    const struct {
        float dx;
        int steps, page;
    } swipes[] = {{-300.f, 30, 0}, {-300.f, 5, 1}, {-500.f, 40, 2}, {-300.f, 3, 2}, {300.f, 3, 1}};
    for (const auto& s : swipes) {
        Swipe(s.dx, s.steps);
        // The page is settled when the finger lifts. The second of steps is only for the slide to
        // reach it.
        EXPECT_EQ(pages->GetPageCurrentIndex(), s.page) << s.dx << " in " << s.steps;
        world.Steps(1.f);
        EXPECT_NEAR(pages->HorizontalNormalizedPosition(), pages->PagePosition(s.page), 0.005f);
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(DotAlpha(*wnd, i), i == static_cast<size_t>(s.page) ? 1.f : 0.5f);
    }
}

TEST_F(StoreWndTest, SetPageSlidesReportsOnceAndIgnoresTheCurrentPage) {
    StoreWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    ScrollRectBase* pages = wnd->GetScrollRectBase();
    // told starts at -1, which is no page, so any report shows.
    int finished = 0, told = -1;
    pages->SetDragPageEvent([&](int p) { told = p; });
    pages->SetPage(0, true, [&] { ++finished; });
    world.Steps(1.f);
    EXPECT_EQ(finished, 0);
    pages->SetPage(2, true, [&] { ++finished; });
    // The page is reported as soon as the slide starts, while the finishing callback waits for its
    // end.
    EXPECT_EQ(told, 2);
    world.Steps(1.f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(pages->HorizontalNormalizedPosition(), 1.f);
    // Without the slide the position changes at once: the middle of three pages lies at 0.5.
    pages->SetPage(1, false, {});
    EXPECT_NEAR(pages->HorizontalNormalizedPosition(), 0.5f, 0.001f);
}

// The sideways part must be strictly larger than the upright one: (10, 9) is horizontal, while
// (10, 10) and no movement at all are not.
TEST(PagedScrollHelpers, GesturesAtFortyFiveDegreesOrSteeperAreVertical) {
    const struct {
        engine::Vec2 delta;
        bool horizontal;
    } cases[] = {{{10.f, 0.f}, true}, {{-10.f, 1.f}, true}, {{0.f, 10.f}, false}, {{10.f, 10.f}, false},
                 {{10.f, -10.f}, false}, {{0.f, 0.f}, false}, {{10.f, 9.f}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(MainUIScrollRectInsideCtrl::IsHorizontalGesture(c.delta), c.horizontal) << c.delta.x << "," << c.delta.y;
}

TEST(PagedScrollHelpers, SliderSnapsToTheNearestQuarter) {
    // A value exactly between two quarters goes down: 0.125 gives 0 and 0.625 gives 0.5, while
    // 0.13 already gives 0.25.
    const struct {
        float value, target;
    } cases[] = {{0.f, 0.f}, {0.125f, 0.f}, {0.13f, 0.25f}, {0.3f, 0.25f}, {0.625f, 0.5f}, {0.8f, 0.75f}, {0.9f, 1.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SliderControl::NearestQuarter(c.value), c.target) << c.value;
    SliderControl slider;
    slider.OnButtonClick(3);
    EXPECT_FLOAT_EQ(slider.mTargetValue, 0.75f);
    // Button 3 stands for 0.75. There is no button 7, so the target stays as it was.
    slider.OnButtonClick(7);
    EXPECT_FLOAT_EQ(slider.mTargetValue, 0.75f);
    EXPECT_TRUE(slider.mNeedMove);
    // The smoothing closes in without passing the target.
    float value = 0.f, velocity = 0.f;
    // Sixty steps make one second. The limit is checked at each step, since an overshoot that
    // swings back would not show in the final value.
    for (int i = 0; i < 60; ++i) {
        value = SliderControl::SmoothDamp(value, 0.75f, velocity, SliderControl::SMOOTH_TIME, 1.f / 60.f);
        ASSERT_LE(value, 0.75f);
    }
    EXPECT_NEAR(value, 0.75f, 0.01f);
}

}  // namespace
