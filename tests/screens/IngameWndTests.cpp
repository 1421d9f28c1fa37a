/*
 * Drives the in-run display directly and checks what the player would see: progress slider, stars,
 * money and combo texts, slot machine and turntable. The fixture opens the window and runs two
 * frames before each test. Calls on the window start an effect, and stepping the world then
 * carries its animation and callbacks forward. Tests therefore look at an effect both while it
 * runs and after it should have ended.
 */
#include <gtest/gtest.h>

#include "RunWindowsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "run/GameManager.h"
#include "screens/ComStar.h"
#include "screens/IngameWnd.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

struct IngameWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    IngameWnd* wnd = nullptr;
    void SetUp() override {
        ASSERT_TRUE(OpenWnd<IngameWnd>());
        wnd = IngameWnd::GetOrCreate().get();
        world.Frames(2);
    }
    // Counts a star that is missing as unlit, so a broken binding shows up as a wrong count and
    // not as a crash.
    int LitStars() const {
        int n = 0;
        for (size_t i = 0; i < 3; ++i) n += wnd->Star(i) && wnd->Star(i)->IsActive ? 1 : 0;
        return n;
    }
};

TEST_F(IngameWndTest, TemplateHasEveryChildTheDisplayBinds) {
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
    EXPECT_NE(wnd->ProgressSlider(), nullptr);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(wnd->Star(i), nullptr) << i;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(wnd->Panel(i), nullptr) << i;
        EXPECT_FALSE(wnd->Panel(i)->ActiveSelf()) << "text panels start hidden: " << i;
    }
    EXPECT_NE(wnd->AddMoneyText(), nullptr);
    EXPECT_NE(wnd->ReduceMoneyText(), nullptr);
    EXPECT_EQ(wnd->m_Slot.Strip().size(), 164u);
    EXPECT_EQ(wnd->m_Slot.Lamps().size(), 8u);
    // The machine is part of the template and starts hidden until a play is requested.
    ASSERT_NE(wnd->m_Slot.Machine(), nullptr);
    EXPECT_FALSE(wnd->m_Slot.Machine()->ActiveSelf());
}

// A run's progress frame by frame: the slider and the stars follow it.
TEST_F(IngameWndTest, SliderAndStarsFollowTheRun) {
    struct Step {
        float progress, slider;
        int stars;
    };
    // Below the end the slider follows 0.12 + 0.725 * progress, so 0.5 gives 0.4825. At 1 that
    // line would give only 0.845, but the slider is expected to be full, and it stays at 1 for
    // 1.05. The third star is not lit at exactly 1.
    const Step steps[] = {{0.f, 0.12f, 0},    {0.2f, 0.265f, 0},   {0.34f, 0.3665f, 1}, {0.5f, 0.4825f, 1},
                          {0.7f, 0.6275f, 2}, {1.f, 1.f, 2},       {1.05f, 1.f, 3}};
    for (const Step& s : steps) {
        wnd->UpdateProgress(s.progress);
        world.Frames(1);
        EXPECT_NEAR(wnd->ProgressSlider()->Value(), s.slider, 1e-5) << s.progress;
        EXPECT_EQ(LitStars(), s.stars) << s.progress;
    }
    // The lit star pops in: after its animation its filled image is on at full size.
    world.Steps(0.5f);
    auto* full = FindChildByName(wnd->Star(0)->GetGameObject(), "Full", true);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->GetComponent<engine::ui::Image>()->Enabled());
    EXPECT_NEAR(full->GetTransform()->LocalScale().x, 1.f, 1e-4);
}

// A star lights only once progress is strictly above its mark (a third, two thirds, the
// end), one star per frame, and raises the run's star count with it.
TEST_F(IngameWndTest, StarsLightOnlyStrictlyAboveTheirMarks) {
    GameManager* flow = GameManager::GetOrCreate();
    ASSERT_NE(flow, nullptr);
    // The run's star count belongs to the game manager, not the window, so it is set to 0 to start
    // level with the unlit stars.
    flow->SetStarCount(0);
    struct Step {
        float progress;
        int stars;
    };
    // Values come in pairs, on a mark and just above it: 0.33 leaves the star dark and 0.3301
    // lights it. No step crosses more than one mark, so one update for each is enough.
    const Step steps[] = {{0.33f, 0}, {0.3301f, 1}, {0.66f, 1}, {0.6601f, 2}, {1.f, 2}, {1.0001f, 3}};
    for (const Step& s : steps) {
        wnd->UpdateProgress(s.progress);
        EXPECT_EQ(LitStars(), s.stars) << s.progress;
        EXPECT_EQ(flow->StarCount(), s.stars) << s.progress;
    }
}

TEST_F(IngameWndTest, AJumpPastEveryMarkLightsOneStarPerFrame) {
    for (int stars = 1; stars <= 3; ++stars) {
        // Progress of 1.5 is above all three marks, yet each update may light only the next star.
        // Three equal calls therefore give 1, 2 and then 3.
        wnd->UpdateProgress(1.5f);
        EXPECT_EQ(LitStars(), stars);
    }
}

TEST_F(IngameWndTest, MoneyPopupsShowTheChangeAndHideThemselves) {
    struct Case {
        int money;
        const char* panel;
        const char* text;
    };
    // Zero goes to the panel for losses and has no sign, while a gain gets a plus.
    for (const Case& c : {Case{50, "AddMoneyPanel", "+50$"}, Case{-250, "ReduceMoneyPanel", "-250$"},
                          Case{0, "ReduceMoneyPanel", "0$"}}) {
        wnd->ShowMoneyEffect(c.money);
        world.Frames(1);
        auto* panel = FindChildByName(wnd->WndObject(), c.panel, true);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->ActiveSelf()) << c.money;
        EXPECT_EQ(FindChildByName(panel, "Text", true)->GetComponent<engine::ui::Text>()->GetText(), c.text);
        world.Steps(1.f);
        EXPECT_FALSE(panel->ActiveSelf()) << c.money;
    }
}

TEST_F(IngameWndTest, ComboTextShowsAtTheThirdQuickPickupAndHides) {
    wnd->ShowPerfect(false);
    wnd->ShowPerfect(false);
    // Two pickups in a row are not enough to show the panel; the third one, with no time passing
    // between the calls, is.
    EXPECT_FALSE(wnd->Panel(1)->ActiveSelf());
    wnd->ShowPerfect(false);
    EXPECT_TRUE(wnd->Panel(1)->ActiveSelf());
    world.Steps(3.f);
    EXPECT_FALSE(wnd->Panel(1)->ActiveSelf());
    // With true a single call is enough, and a different panel shows.
    wnd->ShowPerfect(true);
    EXPECT_TRUE(wnd->Panel(2)->ActiveSelf());
}

TEST_F(IngameWndTest, SlotMachineWinPaysOnceAndHides) {
    int paid = 0;
    wnd->ShowGamblingMachine(2, [&] { ++paid; });
    world.Frames(2);
    EXPECT_TRUE(wnd->m_Slot.Machine()->ActiveInHierarchy());
    // The payout comes while the machine is still on show. The wait for it to hide follows, so the
    // final count also covers the closing part of the play.
    ASSERT_TRUE(world.StepUntil([&] { return paid > 0; }, 4.f)) << world.LogTail(10);
    // All three reels stop at the same strip position for this win.
    EXPECT_EQ(wnd->m_Slot.Targets(), (std::array<int, 3>{5, 5, 5}));
    ASSERT_TRUE(world.StepUntil([&] { return !wnd->m_Slot.Machine()->ActiveSelf(); }, 4.f));
    EXPECT_EQ(paid, 1);
}

// Once stopped, each reel window shows one whole symbol, centred, and it is the target's.
TEST_F(IngameWndTest, StoppedReelsShowOneCentredSymbol) {
    int paid = 0;
    wnd->ShowGamblingMachine(2, [&] { ++paid; });
    ASSERT_TRUE(world.StepUntil([&] { return paid > 0; }, 4.f)) << world.LogTail(10);
    const char* names[] = {"GamblingMachineNumber1", "GamblingMachineNumber2", "GamblingMachineNumber3"};
    for (size_t reel = 0; reel < 3; ++reel) {
        const char* name = names[reel];
        // A target is a position on the strip, and the strip holds the symbol number at that
        // position. The number then selects the child named "Symbol" plus that number.
        const int symbol = wnd->m_Slot.Strip()[static_cast<size_t>(wnd->m_Slot.Targets()[reel])];
        engine::GameObject* holder = FindChildByName(wnd->WndObject(), name, true);
        ASSERT_NE(holder, nullptr) << name;
        engine::GameObject* viewport = FindChildByName(holder, "Viewport", true);
        engine::GameObject* content = FindChildByName(holder, "Content", true);
        ASSERT_TRUE(viewport && content) << name;
        const auto view = engine::ui::RectOf(viewport)->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
        const float viewBottom = view[0].y, viewTop = view[1].y, viewHeight = viewTop - viewBottom;
        int whole = 0, partial = 0;
        for (size_t i = 0; i < content->GetTransform()->ChildCount(); ++i) {
            engine::GameObject* cell = content->GetTransform()->GetChild(i)->GetGameObject();
            // Inactive cells can't be seen, so their position does not matter.
            if (!cell->ActiveSelf()) continue;
            const auto c = engine::ui::RectOf(cell)->WorldCorners();
            const float bottom = c[0].y, top = c[1].y;
            // The half unit of tolerance keeps a neighbour that merely touches the edge from
            // counting. With a window from 0 to 100, a cell from 100 to 200 is skipped, one from 0
            // to 100 is whole and one from 60 to 160 is partial.
            if (top <= viewBottom + 0.5f || bottom >= viewTop - 0.5f) continue;  // out of the window
            const bool inside = bottom >= viewBottom - 0.5f && top <= viewTop + 0.5f;
            inside ? ++whole : ++partial;
            if (!inside) continue;
            // The middle of the cell may differ from the middle of the window by 1% of the
            // window's height at most.
            EXPECT_NEAR((top + bottom) * 0.5f, (viewTop + viewBottom) * 0.5f, viewHeight * 0.01f) << name;
            engine::GameObject* shown = FindChildByName(cell, "Symbol" + std::to_string(symbol), true);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->ActiveSelf()) << name << ": the stop's symbol " << symbol << " is the one shown";
        }
        EXPECT_EQ(whole, 1) << name;
        EXPECT_EQ(partial, 0) << name << ": no half symbols above or below";
    }
}

TEST_F(IngameWndTest, TurntableSwingsUntilTheTap) {
    wnd->ShowTurntable();
    world.Frames(1);
    // Twenty steps of 1/60 s move the arrow for a third of a second, enough for its angle to leave
    // zero.
    for (int i = 0; i < 20; ++i) wnd->Step(1.f / 60.f);
    EXPECT_GT(wnd->m_Arrow.m_Angle, 0.f);
    ASSERT_TRUE(world.Tap("TurntableImage"));
    // The tap stops the arrow but does not remove the turntable; hiding it is a separate call.
    EXPECT_FALSE(wnd->m_Arrow.m_IsRun);
    wnd->HideTurntable();
    EXPECT_FALSE(FindChildByName(wnd->WndObject(), "TurntableUI", true)->ActiveSelf());
}

TEST_F(IngameWndTest, CloseStopsTheSlotMachine) {
    int paid = 0;
    wnd->ShowGamblingMachine(1, [&] { ++paid; });
    // A few frames let the play begin, so the close interrupts a running machine.
    world.Frames(5);
    wnd->Close();
    // The win tests allow up to 4 s for a payout, so the same time passes here. A callback that
    // survived the close would have had its chance to raise the counter.
    world.Steps(4.f);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(IngameWnd::Live());
}

}  // namespace
