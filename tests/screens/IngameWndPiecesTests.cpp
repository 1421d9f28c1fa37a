// The in-run display's template pieces the code drives: the slot machine's lever, the
// stars' burst and the clipped level bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RunWindowsWorld.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/ComStar.h"
#include "screens/IngameWnd.h"
#include "ui/ExtendImage.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

// Opens the display on a fresh world and runs two frames before a test looks at it. The plain
// window pointer is valid only while the display stays open.
struct IngameWndPiecesTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    IngameWnd* wnd = nullptr;
    void SetUp() override {
        ASSERT_TRUE(OpenWnd<IngameWnd>());
        wnd = IngameWnd::GetOrCreate().get();
        world.Frames(2);
    }
};

TEST_F(IngameWndPiecesTest, TheLeverSwingsDownAndBackWhenTheMachinePlays) {
    engine::GameObject* rocker = FindChildByName(wnd->WndObject(), "Rocker", true);
    ASSERT_NE(rocker, nullptr);
    auto* animator = rocker->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << "the lever needs an animator for its trigger";
    EXPECT_TRUE(animator->IsInState("Rest"));
    wnd->ShowGamblingMachine(1, {});
    // Starts at the resting scale of 1, so only a real swing can bring it lower.
    float lowest = 1.f;
    bool pulled = false;
    // The pull is short and is over by the end, so its state and the lowest scale are collected on
    // every frame. Checking only after the loop would see the lever at rest.
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        pulled = pulled || animator->IsInState("Pull");
        lowest = std::min(lowest, rocker->GetTransform()->LocalScale().y);
    }
    EXPECT_TRUE(pulled);
    // A negative vertical scale flips the lever over, which is how the swing below the pivot is
    // measured.
    EXPECT_LT(lowest, 0.f) << "the knob passes below the pivot";
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_FLOAT_EQ(rocker->GetTransform()->LocalScale().y, 1.f);
    // The swing must also not have logged any line about a missing pose.
    for (const std::string& line : world.log.Texts()) EXPECT_EQ(line.find("no pose"), std::string::npos) << line;
}

TEST_F(IngameWndPiecesTest, ALitStarBurstsAtHalfItsBackgroundsWidth) {
    ComStar* star = wnd->Star(0);
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(star->activeEffect) << "the star template carries its burst";
    // The burst is checked three times: hidden after start-up, active 0.2 s after the star lights,
    // and then with particles alive, since an active object alone could still show nothing.
    engine::GameObject* burst = star->activeEffect.Get();
    EXPECT_FALSE(burst->ActiveSelf()) << "the start-up flash hides it again";
    wnd->UpdateProgress(0.34f);  // the first star's threshold
    world.Frames(1);
    ASSERT_TRUE(star->IsActive);
    world.Steps(0.2f);
    ASSERT_TRUE(burst->ActiveSelf());
    // The position below is local, so half the background's width is an offset from the star only
    // while the star is the parent.
    EXPECT_EQ(burst->GetTransform()->Parent(), star->GetGameObject()->GetTransform());
    const float width = star->starBg->GetGameObject()->GetComponent<engine::ui::RectTransform>()->GetRect().width;
    EXPECT_GT(width, 0.f) << "the background stretches over the star";
    EXPECT_FLOAT_EQ(burst->GetTransform()->LocalPosition().x, width / 2.f);
    EXPECT_FLOAT_EQ(burst->GetTransform()->LocalPosition().y, 0.f);
    auto* particles = burst->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->ParticleCount(), 0u);
}

TEST_F(IngameWndPiecesTest, LevelBarsAreClippedSlicedImages) {
    for (int level = 1; level <= 4; ++level) {
        engine::GameObject* bar = FindChildByName(wnd->WndObject(), "Level" + std::to_string(level), true);
        ASSERT_NE(bar, nullptr) << level;
        auto* image = bar->GetComponent<ExtendImage>();
        ASSERT_NE(image, nullptr) << level;
        // The bar is set to half, a partial fill, before asking whether it is drawn as a clipped
        // sliced image.
        image->SetFillAmount(0.5f);
        EXPECT_TRUE(image->UsesSlicedClip()) << level;
    }
}

}  // namespace
