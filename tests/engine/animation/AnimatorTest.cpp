/*
 * Drives an animation state machine loaded from JSON and checks which state it is in after a
 * number of frames. Tests set parameters or triggers, and the next frame evaluates the
 * transitions, so a change shows only after a frame has run; Play switches directly. A state may
 * name a pose function, which is looked up in a shared library and called with the state's
 * normalized time. The later tests cover wrong names and malformed controllers, which are logged
 * or rejected with a message that names the field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/TestEngine.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

// The runner's kind of machine: "State" picks idle/run/fall, "Happy" a cheer, a trigger jumps.
const char* kPlayer = R"({
  "parameters": [
    {"name": "State", "type": "int"},
    {"name": "Happy", "type": "bool"},
    {"name": "StrollIndex", "type": "int", "default": 2},
    {"name": "Speed", "type": "float"},
    {"name": "Jump", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "pose": "test.idle", "length": 2},
    {"name": "Run", "pose": "test.run", "length": 0.5},
    {"name": "Sprint"},
    {"name": "Cheer", "loop": false},
    {"name": "Jump", "length": 0.4, "loop": false}
  ],
  "transitions": [
    {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]},
    {"from": "Run", "to": "Sprint", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "State", "mode": "notEquals", "value": 1}]},
    {"from": "Idle", "to": "Cheer", "conditions": [{"parameter": "Happy", "mode": "if"}, {"parameter": "State", "mode": "less", "value": 1}]},
    {"from": "Cheer", "to": "Idle", "conditions": [{"parameter": "Happy", "mode": "ifNot"}], "exitTime": 0.5}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationComponents();
        // Written with the extension but loaded as "Animators/Player" without it.
        env.assets.Write("Animators/Player.json", kPlayer);
        // The library outlives the fixture while this lambda holds a pointer to it, so TearDown
        // has to remove the entry again.
        PoseLibrary::Instance().Register("test.run", [this](Animator& a, float t, float dt) {
            calls.push_back({t, dt});
            // Swing the arm child like a primitive-built runner.
            if (Transform* arm = a.Bone("ArmL")) arm->SetLocalEulerAngles({std::sin(t * 6.2831853f) * 40.f, 0, 0});
        });
        // Does nothing, so calls holds only the frames spent in Run.
        PoseLibrary::Instance().Register("test.idle", [](Animator&, float, float) {});
    }
    void TearDown() override {
        PoseLibrary::Instance().Unregister("test.run");
        PoseLibrary::Instance().Unregister("test.idle");
    }

    // The arm sits two levels below the animator, so finding it by name has to search deeper than
    // the direct children.
    Animator* MakeRunner() {
        GameObject* runner = GameObject::Create("Runner");
        GameObject* body = GameObject::Create("Body", runner->GetTransform());
        GameObject::Create("ArmL", body->GetTransform());
        Animator* animator = runner->AddComponent<Animator>();
        animator->SetController(AnimatorController::Load("Animators/Player"));
        return animator;
    }

    // One entry for each call of the Run pose, in frame order.
    struct PoseCall {
        float normalizedTime, dt;
    };
    enginetest::TestEngine env;
    std::vector<PoseCall> calls;
};

TEST_F(AnimatorTest, ParametersHaveDefaultsAndKeepValues) {
    Animator* a = MakeRunner();
    ASSERT_NE(a->Controller(), nullptr);
    // The default state is entered as soon as the controller is set, before any frame.
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->GetInteger("StrollIndex"), 2);
    a->SetInteger("StrollIndex", 5);
    a->SetBool("Happy", true);
    a->SetFloat("Speed", 2.5f);
    EXPECT_EQ(a->GetInteger("StrollIndex"), 5);
    EXPECT_TRUE(a->GetBool("Happy"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, TransitionsFollowParameters) {
    Animator* a = MakeRunner();
    a->SetInteger("State", 1);
    env.Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    a->SetFloat("Speed", 5.f);
    env.Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Run") << "greater is strict";
    // Run returns to Idle on State not equal to 1. The 0 also meets the State below 1 condition
    // that Cheer needs next, in addition to Happy.
    a->SetInteger("State", 0);
    env.Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    a->SetBool("Happy", true);
    env.Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Cheer");
    a->SetBool("Happy", false);
    // The condition already holds, but the exit time of 0.5 has to be reached as well. Cheer sets
    // no length, so the default applies: 0.2 s falls short of half of it, and the next four frames
    // go past.
    env.Frames(2, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Cheer") << "waits for its exit time";
    env.Frames(4, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    Animator* a = MakeRunner();
    a->SetTrigger("Jump");
    env.Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    // Jump lasts 0.4 s and has an exit time of 1, so four frames of 0.1 s complete it.
    env.Frames(4, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "left at exit time; the trigger was used up";
    // The jump starts from any state, so a trigger that was still set would show up again in these
    // frames.
    env.Frames(3, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    a->SetTrigger("Jump");
    // Set and cleared between two frames, so no transition gets to see it.
    a->ResetTrigger("Jump");
    env.Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, PoseHookGetsNormalizedTimeAndMovesChildren) {
    Animator* a = MakeRunner();
    a->SetInteger("State", 1);  // else Run leaves for Idle at once
    a->Play("Run");
    env.Frames(3, 0.125f);
    ASSERT_EQ(calls.size(), 3u);
    // A frame adds 0.125 / 0.5 = 0.25, and the first call already includes it: the time advances
    // before the pose is applied.
    EXPECT_NEAR(calls[0].normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(calls[2].normalizedTime, 0.75f, 1e-5f);
    EXPECT_NEAR(calls[2].dt, 0.125f, 1e-6f);
    EXPECT_NEAR(a->NormalizedTime(), 0.75f, 1e-5f);
    Transform* arm = a->GetTransform()->FindDeep("ArmL");
    // The sine at three quarters of a turn is -1, which gives -40 degrees; the angle is read back
    // as 320.
    EXPECT_NEAR(arm->LocalEulerAngles().x, 360.f - 40.f, 1e-2f) << "sin(3/4 turn) * 40";

    // At double speed one frame adds 0.125 * 2 / 0.5 = 0.5, so 0.75 becomes 1.25 and is not
    // wrapped back to 0.25.
    a->SetSpeed(2.f);
    env.Frames(1, 0.125f);
    EXPECT_NEAR(calls.back().normalizedTime, 1.25f, 1e-5f) << "looping states keep counting";
}

TEST_F(AnimatorTest, NonLoopingStateHoldsAtOne) {
    Animator* a = MakeRunner();
    // With Happy off, Cheer would leave for Idle at its exit time and the hold at 1 would not be
    // seen.
    a->SetBool("Happy", true);
    a->Play("Cheer");
    env.Frames(20, 0.1f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.f);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Animator* a = MakeRunner();
    a->SetInteger("State", 1);
    a->Play("Run");
    a->SetEnabled(false);
    env.Frames(3, 0.1f);
    EXPECT_TRUE(calls.empty());
    a->SetEnabled(true);
    env.Frames(1, 0.1f);
    // Exactly one call: the frames missed while disabled are not made up.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AnimatorTest, BadNamesAreLoggedOnceAndIgnored) {
    LogCapture capture;
    Animator* a = MakeRunner();
    a->SetInteger("Nope", 1);
    a->SetInteger("Nope", 2);
    a->SetBool("State", true);
    a->Play("Flying");
    EXPECT_EQ(a->GetInteger("Nope"), 0);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    // The two SetInteger calls on "Nope" count as one. SetBool on an int, Play of an unknown state
    // and GetInteger on "Nope" add one each, which makes four.
    EXPECT_EQ(capture.Count(LogChannel::Error), 4u) << "each bad call once, the getter too";
    EXPECT_TRUE(capture.Contains("\"Nope\""));
    EXPECT_TRUE(capture.Contains("not of that type"));
    EXPECT_TRUE(capture.Contains("no state \"Flying\""));

    // An animator without a controller has to accept triggers and frames; its state name is then
    // empty.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Jump");
    env.Frames(1);
    EXPECT_EQ(bare->CurrentStateName(), "");
}

TEST_F(AnimatorTest, TemplateLoadsControllerByPathOrInline) {
    // The controller field takes either an asset path or the controller itself as an object. The
    // inline one names no default state and starts in its only state.
    env.engine->TemplateCache().Add("Actor/Test", Json::parse(R"({
        "name": "Actor", "components": [ {"type": "Animator", "controller": "Animators/Player"} ],
        "children": [ {"name": "Pet", "components": [ {"type": "Animator", "controller": {
            "states": [ {"name": "Sit"} ] } } ] } ] })"));
    GameObject* actor = Templates::Instantiate("Actor/Test");
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetComponent<Animator>()->CurrentStateName(), "Idle");
    EXPECT_EQ(actor->GetTransform()->Find("Pet")->GetComponent<Animator>()->CurrentStateName(), "Sit");

    // Clones the live object rather than the template, and the copy has to come with its
    // controller's parameters.
    GameObject* copy = Templates::Instantiate(*actor);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<Animator>()->HasParameter("Happy"));
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The message is only a part of the expected error text.
struct BadController {
    const char* name;
    const char* json;
    const char* message;
};

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerTest, IsRejectedNamingTheField) {
    const BadController& c = GetParam();
    try {
        // The second argument is the label of the source; the error has to repeat it so that a bad
        // asset can be found.
        AnimatorController::Parse(Json::parse(c.json), "Animators/Bad");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Animators/Bad"), std::string::npos) << e.what();
    }
}

// Each entry breaks one rule. A transition needs a condition or an exit time, since otherwise
// nothing would decide when it fires. A length of 0 is refused because the normalized time is
// measured against it. Where a list entry is at fault, the message gives its index, as in
// "transitions[0].to".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadController{"NoStates", R"({"states": []})", "at least one state"},
        BadController{"UnknownType", R"({"parameters": [{"name": "A", "type": "long"}], "states": [{"name": "S"}]})",
                      "unknown type \"long\""},
        BadController{"UnknownTarget", R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T", "exitTime": 1}]})",
                      "transitions[0].to"},
        BadController{"ModeMismatch",
                      R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "S"}],
                          "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "B", "mode": "greater"}]}]})",
                      "does not fit"},
        BadController{"AlwaysTrue", R"({"states": [{"name": "S"}, {"name": "T"}], "transitions": [{"from": "S", "to": "T"}]})",
                      "conditions or an exit time"},
        BadController{"ZeroLength", R"({"states": [{"name": "S", "length": 0}]})", "states[0].length"},
        BadController{"BadDefault", R"({"states": [{"name": "S"}], "defaultState": "X"})", "defaultState"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, BadControllerInTemplateFailsTheInstantiateWithAClearError) {
    LogCapture capture;
    env.assets.Write("Animators/Broken.json", "{ not json");
    env.engine->TemplateCache().Add("Actor/Broken",
                                    Json::parse(R"({"components": [{"type": "Animator", "controller": "Animators/Broken"}]})"));
    env.engine->TemplateCache().Add("Actor/Missing",
                                    Json::parse(R"({"components": [{"type": "Animator", "controller": "Animators/None"}]})"));
    // Instantiating turns the controller error into a null result and a log entry, so the caller
    // checks a pointer and needs no catch. Broken JSON and an absent asset stay distinguishable by
    // their messages.
    EXPECT_EQ(Templates::Instantiate("Actor/Broken"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Actor/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "not valid JSON"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "\"Animators/None\" not found"));
}

}  // namespace
