/*
 * Feeds made-up pointer touches through the engine's input system and checks the drag steps that
 * come back through a callback. A test makes a pointer call, runs a frame, and then either calls
 * Move on a controller itself or relies on InputManager having done so during the frame. Steps
 * arrive as fractions of the 1080 px screen width and collect in the fixture's vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "foundation/MoveInput.h"
#include "FoundationEngine.h"

using namespace game;

namespace {

struct MoveInputFixture : ::testing::Test {
    foundationtest::TestEngine env;
    std::vector<float> steps;
    // Members initialise in declaration order, so env must stay above this line for the test
    // engine to exist before the reference is taken.
    engine::InputSystem& input = engine::Engine::Instance().GetInput();
    void SetUp() override { input.SetScreen(1080, 1920, 160.f); }
    void Frame() { engine::Engine::Instance().Step(0.02f); }  // one physics step per frame
};

TEST_F(MoveInputFixture, PhoneControllerReportsStepsAsScreenFractions) {
    PhoneMoveCtrl ctrl(1080.f * 1080.f / 6.f, [&](float f) { steps.push_back(f); });
    input.PointerDown(0, {540, 500});
    Frame();
    ctrl.Move();
    input.PointerMove(0, {594, 500});
    Frame();
    ctrl.Move();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FLOAT_EQ(steps[0], 0.f) << "the first touch only records the position";
    // 594 - 540 = 54 px, and 54 / 1080 = 0.05 of the width.
    EXPECT_FLOAT_EQ(steps[1], 54.f / 1080.f);

    // A touch starting at the origin counts as unset: the next step is measured from there.
    PhoneMoveCtrl origin(0.f, [&](float f) { steps.push_back(f); });
    // Both controllers push into the same vector, so the first one's steps are dropped before the
    // second is checked.
    steps.clear();
    input.PointerUp(0, {594, 500});
    Frame();
    input.PointerDown(1, {0, 0});
    Frame();
    origin.Move();
    input.PointerMove(1, {108, 0});
    Frame();
    origin.Move();
    EXPECT_EQ(steps, (std::vector<float>{0.f, 0.f})) << "(0,0) stays unset, so 108 px is recorded, not reported";
}

TEST_F(MoveInputFixture, PhoneControllerRefusesOnlyALongRightwardJump) {
    // The limit passed is 0, yet the leftward step below is accepted, so this argument does not
    // bound a phone step.
    PhoneMoveCtrl ctrl(0.f, [&](float f) { steps.push_back(f); });
    input.PointerDown(0, {10, 10});
    Frame();
    ctrl.Move();
    input.PointerMove(0, {1100, 10});  // +1090 px: more than a width
    Frame();
    ctrl.Move();
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(ctrl.LastPosition().x, 10.f) << "a refused step keeps the old position";
    input.PointerMove(0, {-1000, 10});  // a long leftward jump is accepted
    Frame();
    ctrl.Move();
    ASSERT_EQ(steps.size(), 2u);
    // Measured from the kept 10, not from the refused 1100: -1000 - 10 = -1010 px.
    EXPECT_FLOAT_EQ(steps[1], -1010.f / 1080.f);
}

TEST_F(MoveInputFixture, EditorControllerRefusesStepsBeyondTheLimit) {
    InputManager* manager = InputManager::GetOrCreate();
    manager->SetPlatform(RuntimePlatform::Editor);
    manager->SetDragHandler([&](float f) { steps.push_back(f); });
    // The limit is a squared length in pixels: 1080 * 1080 / 6 = 194400, so the longest accepted
    // step is just under 441 px.
    EXPECT_FLOAT_EQ(manager->MaxMoveLen(), 194400.f);
    ASSERT_NE(dynamic_cast<EditorMoveCtrl*>(manager->Controller()), nullptr);

    // No Move call is needed from here on, because the manager runs its controller within the
    // frame.
    input.PointerDown(0, {100, 100});
    Frame();
    input.PointerMove(0, {540, 100});  // 440 px: 193600 <= 194400
    Frame();
    input.PointerMove(0, {985, 100});  // 445 px: refused
    Frame();
    ASSERT_EQ(steps.size(), 2u) << "the press, the accepted step, nothing for the refused one";
    EXPECT_FLOAT_EQ(steps[0], 0.f);
    EXPECT_FLOAT_EQ(steps[1], 440.f / 1080.f);
    EXPECT_FLOAT_EQ(manager->Controller()->LastPosition().x, 540.f);
}

TEST_F(MoveInputFixture, DisabledInputClearsThePositionSoReenablingDoesNotJump) {
    InputManager* manager = InputManager::GetOrCreate();
    manager->SetPlatform(RuntimePlatform::Host);
    manager->SetDragHandler([&](float f) { steps.push_back(f); });
    input.PointerDown(0, {100, 100});
    Frame();
    manager->SetInputEnable(false);
    input.PointerMove(0, {400, 100});
    Frame();
    EXPECT_FLOAT_EQ(manager->Controller()->LastPosition().x, 0.f);
    manager->ModifyInputState(engine::Message{"InputIsEnable", true});
    input.PointerMove(0, {500, 100});
    Frame();
    ASSERT_FALSE(steps.empty());
    // Had the old position survived, this step would have been (500 - 100) / 1080 instead of 0.
    EXPECT_FLOAT_EQ(steps.back(), 0.f) << "the first enabled step records the position";
}

}  // namespace
