#include <gtest/gtest.h>
#include "engine/ui/RectTransform.h"

#include "RunWindowsWorld.h"
#include "data/MyDataManager.h"
#include "screens/IngameWnd.h"
#include "screens/ReviveWnd.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

struct ReviveWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world{runwindows::kWithAdvertisements};
    ReviveWnd* Open() {
        EXPECT_TRUE(OpenWnd<IngameWnd>());
        EXPECT_TRUE(OpenWnd<ReviveWnd>());
        world.Frames(1);
        return ReviveWnd::Live().get();
    }
    bool Shown(const char* name) {
        auto* go = FindChildByName(ReviveWnd::GetOrCreate()->WndObject(), name, true);
        return go && go->ActiveInHierarchy();
    }
};

TEST_F(ReviveWndTest, TemplateHasEveryChildTheOfferBinds) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
}

// From 4 the digits run 4, 3, 2, 1, 1 a second apart with the ring emptying; then the run is
// ended: the offer and the in-run display close.
TEST_F(ReviveWndTest, CountdownRunsOutToARetry) {
    ReviveWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    const struct {
        int digit;
        float ring;
    } seconds[] = {{4, 1.f}, {3, 0.75f}, {2, 0.5f}, {1, 0.25f}, {1, 0.f}};
    for (const auto& s : seconds) {
        world.Steps(0.5f);
        ASSERT_TRUE(ReviveWnd::Live());
        EXPECT_EQ(wnd->ShownDigit(), s.digit);
        EXPECT_FLOAT_EQ(wnd->RingFill(), s.ring);
        world.Steps(0.5f);
    }
    ASSERT_TRUE(world.StepUntil([] { return !ReviveWnd::Live(); }, 1.5f));
    EXPECT_FALSE(IngameWnd::Live());
}

// The count goes on while the advertisement is waited for; one that does not pay starts it
// again from 4, not from wherever the wait left it.
TEST_F(ReviveWndTest, AnAdvertisementThatDoesNotPayRestartsTheCountFromFour) {
    ReviveWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    platform::DesktopMediationConfig slow;
    slow.loadDelaySeconds = 2.5f;  // still loading when the digit is read, on screen within the 3 s wait
    world.Ads()->SetConfig(slow);
    world.Steps(1.5f);
    ASSERT_TRUE(world.Tap("ContinueBtn2")) << world.LogTail(10);
    world.Steps(2.2f);
    ASSERT_TRUE(ReviveWnd::Live());
    EXPECT_EQ(wnd->ShownDigit(), 2);
    ASSERT_TRUE(world.StepUntilAdvertisementShows()) << world.LogTail(10);
    world.Ads()->CloseEarly();
    world.Frames(2);
    EXPECT_EQ(wnd->ShownDigit(), 4);
    EXPECT_FLOAT_EQ(wnd->RingFill(), 1.f);
}

// A press restarts the count from 4; a second press within a second of game-clock time is
// ignored, a later one counts again.
TEST_F(ReviveWndTest, AContinuePressWithinASecondOfTheLastIsIgnored) {
    ReviveWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    platform::DesktopMediationConfig never;
    never.loadDelaySeconds = 100.f;  // no advertisement comes to hold the count
    world.Ads()->SetConfig(never);
    world.Steps(1.5f);
    ASSERT_TRUE(world.Tap("ContinueBtn2"));
    world.Steps(0.6f);
    ASSERT_TRUE(world.Tap("ContinueBtn2"));  // 0.7 s after the first: ignored
    world.Steps(0.9f);
    EXPECT_EQ(wnd->ShownDigit(), 2) << "counted on from the first press";
    ASSERT_TRUE(world.Tap("ContinueBtn2"));  // 1.6 s after the first: counts
    world.Steps(1.f);
    EXPECT_EQ(wnd->ShownDigit(), 3) << "counted again from 4";
}

TEST_F(ReviveWndTest, FirstOfferShowsItsOwnVariantLaterOffersTheOther) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown("Continue2"));
    EXPECT_FALSE(Shown("Continue"));
    ASSERT_TRUE(world.Tap("RetryBtn"));
    EXPECT_FALSE(ReviveWnd::Live());
    EXPECT_FALSE(IngameWnd::Live());
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown("Continue"));
    EXPECT_FALSE(Shown("Continue2"));
}

// The advertisement's reward callback revives: the offer closes and the run goes on.
TEST_F(ReviveWndTest, RewardRevivesAndTheRunGoesOn) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(world.Tap("ContinueBtn2")) << world.LogTail(10);
    ASSERT_TRUE(world.StepUntilAdvertisementShows()) << world.LogTail(10);
    world.Ads()->Complete();
    world.Frames(2);
    EXPECT_FALSE(ReviveWnd::Live());
    EXPECT_TRUE(IngameWnd::Live());
    EXPECT_EQ(MyDataManager::ReviveTimes(), 1);
    // A countdown step after the revive ends nothing.
    world.Steps(6.f);
    EXPECT_TRUE(IngameWnd::Live());
}


// The countdown ring sits clear of the hint under it (the hint's top line is not touched).
TEST_F(ReviveWndTest, TheCountdownRingKeepsClearOfTheHint) {
    ASSERT_NE(Open(), nullptr);
    engine::GameObject* root = ReviveWnd::GetOrCreate()->WndObject();
    auto* ring = engine::ui::RectOf(FindChildByName(root, "Timer", true));
    auto* hint = engine::ui::RectOf(FindChildByName(FindChildByName(root, "Continue2", true), "Hint", true));
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(hint, nullptr);
    const float ringBottom = ring->WorldCorners()[0].y;
    const float hintTop = hint->WorldCorners()[1].y;
    const float scale = ring->GetTransform()->LossyScale().y;
    EXPECT_GE((ringBottom - hintTop) / scale, 16.f) << "ring bottom " << ringBottom << ", hint top " << hintTop;
}

}  // namespace
