/*
 * Runs tweens inside a test engine and checks what they do to plain floats and transforms. A test
 * starts tweens through Tweens, steps time with Frames, then compares the moved value, the state
 * of the handle and the labels that callbacks appended to the log. Where a tween is linear, the
 * expected number is simply start plus distance times elapsed time over duration. Sequences are
 * checked the same way, as a timeline of steps, gaps and callbacks. Handle calls such as Complete,
 * Restart and Kill(true) are expected to change the value at once, without another frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    // Frames of exactly 0.1 s, so tween positions are easy to reason about.
    void Frames(int n) { env.Frames(n, kFrame); }

    enginetest::TestEngine env;
    // Labels land here in firing order, so comparing the whole vector checks which callbacks ran,
    // how often and in what order.
    std::vector<std::string> log;
    float value = 0.f;

    // Getter and setter both work on the fixture's value, so two of these running at once would
    // write the same float. Linear replaces the default ease: from 0 to 10 in 1 s, three frames
    // give 3.
    Tween ValueTween(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
    }
    // The closure holds its own copy of the label, so a temporary string may be passed.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenTest, MovesOverItsDurationThenCompletesAndDies) {
    GameObject* box = GameObject::Create("Box");
    Tween move = Tweens::Move(box->GetTransform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete(Note("done"));
    Frames(5);
    EXPECT_NEAR(box->GetTransform()->Position().x, 5.f, 1e-4f);
    EXPECT_TRUE(move.IsPlaying());
    // The tenth frame reaches the full second. In that same frame the end value is written, the
    // callback runs and the handle goes inactive, leaving nothing in the system.
    Frames(5);
    EXPECT_NEAR(box->GetTransform()->Position().x, 10.f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Engine::Instance().GetOrAddSystem<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    GameObject* box = GameObject::Create("Box");
    Tweens::LocalMove(box->GetTransform(), {4, 0, 0}, 1.f);
    Frames(5);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, so 3 of the 4 units are covered.
    EXPECT_NEAR(box->GetTransform()->LocalPosition().x, 4.f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayReadsStartValueWhenTheDelayEnds) {
    ValueTween(10.f, 1.f).SetDelay(0.5f).OnStart(Note("start"));
    Frames(3);
    EXPECT_EQ(value, 0.f);
    value = 2.f;  // changed during the delay: the tween starts from here
    // The fifth frame uses up the 0.5 s delay. OnStart fires there, while the value still sits at
    // its start of 2.
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_NEAR(value, 2.f, 1e-5f);
    Frames(5);
    // Half of the 1 s duration has run since the delay: 2 + (10 - 2) * 0.5 = 6.
    EXPECT_NEAR(value, 6.f, 1e-4f);
}

TEST_F(TweenTest, RelativeMoveAddsToTheStart) {
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->SetLocalPosition({1, 2, 3});
    // The vector is an offset here, so the end is (1, 2, 3) + (0, 5, 0). Six frames overrun the
    // 0.5 s duration, which makes the default ease irrelevant to the result.
    Tweens::LocalMove(box->GetTransform(), {0, 5, 0}, 0.5f).SetRelative();
    Frames(6);
    EXPECT_TRUE(math::NearlyEqual(box->GetTransform()->LocalPosition(), Vec3(1, 7, 3)));
}

struct LoopCase {
    const char* name;
    LoopType type;
    // A count of -1 means endless; the test branches on whether this is above 0.
    int loops;
    float afterOnePointFive;  // 1.5 loops in
    float atEnd;              // value once finished (or after 4 s when endless)
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsAsTheirTypeSays) {
    const LoopCase& c = GetParam();
    int steps = 0;
    Tween tween = ValueTween(10.f, 1.f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    // Halfway through the second loop, Restart is climbing again and Yoyo is on its way back, both
    // at 5, while Incremental has added its first 10 and stands at 15.
    Frames(15);
    EXPECT_NEAR(value, c.afterOnePointFive, 1e-3f);
    EXPECT_EQ(steps, 1);
    // Four seconds in total, past the end of the cases with two or three loops. The endless yoyo
    // has then made two full round trips and is back at 0 with four steps counted.
    Frames(25);
    EXPECT_NEAR(value, c.atEnd, 1e-3f);
    if (c.loops > 0) {
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(tween.IsActive());
    } else {
        EXPECT_EQ(steps, 4);
        EXPECT_TRUE(tween.IsActive()) << "endless loops never complete";
    }
}

// An even yoyo count ends at the start value and an odd one at the target, while three incremental
// loops add up to 30. The name field becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 2, 5.f, 10.f},
                                           LoopCase{"YoyoEven", LoopType::Yoyo, 2, 5.f, 0.f},
                                           LoopCase{"YoyoOdd", LoopType::Yoyo, 3, 5.f, 10.f},
                                           LoopCase{"Incremental", LoopType::Incremental, 3, 15.f, 30.f},
                                           LoopCase{"ForeverYoyo", LoopType::Yoyo, -1, 5.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, LongFrameStillReachesEveryLoopEnd) {
    int steps = 0;
    ValueTween(1.f, 0.1f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete(Note("done"));
    env.engine->Step(0.32f);  // one frame covers all three loops
    // Each loop end inside the frame is reported separately, and the 0.02 s left over after 0.3 s
    // does not push the value past 1.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScaleAndTweenTimeScaleApplies) {
    float scaled = 0.f, unscaled = 0.f, fast = 0.f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    // The tween's own scale multiplies the global one: 0 * 2 keeps it still during the stop, and 1
    // * 2 later covers 0.4 in two frames.
    Tweens::To([&] { return fast; }, [&](float v) { fast = v; }, 1.f, 1.f).SetEase(Ease::Linear).SetTimeScale(2.f);
    Time::SetTimeScale(0.f);
    Frames(3);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(fast, 0.f);
    EXPECT_NEAR(unscaled, 0.3f, 1e-4f);
    Time::SetTimeScale(1.f);
    Frames(2);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(fast, 0.4f, 1e-4f);
}

TEST_F(TweenTest, HandleControlsPauseRestartCompleteAndKill) {
    Tween tween = ValueTween(10.f, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(3);
    // A paused tween stays active and keeps its position, so the next three frames must leave the
    // value at 3.
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Frames(3);
    EXPECT_NEAR(value, 3.f, 1e-4f);
    tween.Play();
    // The start value is written inside the call itself; the check that follows has no frame in
    // between.
    tween.Restart();
    EXPECT_EQ(value, 0.f) << "restart puts the start value back";
    Frames(2);
    EXPECT_NEAR(value, 2.f, 1e-4f);
    // Completing jumps to the end value and runs OnComplete before OnKill, all within this call.
    tween.Complete();
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();  // a dead handle is harmless
    // Setters on a dead handle still return something to chain on, and the log staying at two
    // entries shows that no callback fires again.
    tween.SetEase(Ease::InBack).Restart();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsOnComplete) {
    Tween tween = ValueTween(10.f, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(4);
    // Without the complete flag the value stays at 4, where four frames left it, and only OnKill
    // runs.
    tween.Kill();
    Frames(10);
    EXPECT_NEAR(value, 4.f, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});

    Tween other = ValueTween(-5.f, 1.f).OnComplete(Note("complete2"));
    Frames(1);
    // With the flag set, the value goes straight to -5 after a single frame and OnComplete runs.
    other.Kill(true);
    EXPECT_EQ(value, -5.f);
    EXPECT_EQ(log.back(), "complete2");
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    GameObject* box = GameObject::Create("Box");
    GameObject* child = GameObject::Create("Child", box->GetTransform());
    Tween move = Tweens::Move(child->GetTransform(), {5, 0, 0}, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Tween scale = Tweens::Scale(box->GetTransform(), 3.f, 1.f);
    Frames(2);
    // The child goes with its parent, so this ends the target of both tweens. Unlike Kill, losing
    // a target runs neither OnComplete nor OnKill.
    GameObject::Destroy(box);
    Frames(1);  // destroyed at the end of this frame
    Frames(1);  // the tweens notice at their next update, without touching the freed transforms
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Engine::Instance().GetOrAddSystem<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetKillsTweensOfTheObjectAndItsComponents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tween ta = Tweens::Move(a->GetTransform(), {1, 0, 0}, 1.f);
    // This tween moves the fixture's float, so only SetTarget links it to the object. Together
    // with the tween on the object's transform it makes the count of 2 below.
    Tween tv = ValueTween(1.f, 1.f).SetTarget(a);
    Tween tb = Tweens::Move(b->GetTransform(), {1, 0, 0}, 1.f);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tv.IsActive());
    EXPECT_TRUE(tb.IsActive());
    // The component itself also works as the key, and the complete flag moves it to its end
    // position before the tween goes.
    EXPECT_EQ(Tweens::Kill(b->GetTransform(), true), 1);
    EXPECT_TRUE(math::NearlyEqual(b->GetTransform()->Position(), Vec3(1, 0, 0)));
}

TEST_F(TweenTest, RotateFastTakesTheShortWayAndBeyond360Spins) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees forward, so half time lands on 360, which reads
    // back as 0.
    Tweens::LocalRotate(a->GetTransform(), {0, 10, 0}, 1.f).SetEase(Ease::Linear);
    int turns = 0;
    float lastYaw = 0.f;
    Tweens::LocalRotate(b->GetTransform(), {0, 720, 0}, 1.f, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            float yaw = b->GetTransform()->LocalEulerAngles().y;
            // The yaw read back wraps at 360, so a drop marks a finished turn. The margin of one
            // degree keeps rounding noise from counting.
            if (yaw + 1.f < lastYaw) ++turns;
            lastYaw = yaw;
        });
    // 0.3 of 720 degrees is 216, which a shortest-path rotation could not pass through.
    Frames(3);
    EXPECT_NEAR(b->GetTransform()->LocalEulerAngles().y, 216.f, 0.01f) << "the long way, past 180";
    Frames(2);
    EXPECT_NEAR(a->GetTransform()->LocalEulerAngles().y, 0.f, 0.01f) << "through 0, not back through 180";
    Frames(5);
    EXPECT_GE(turns, 1) << "wrapped past 360 on the way to 720";
    // The yaw may read just under 360 or just over 0. Adding 0.005 before the modulo brings both
    // near 0: 359.999 becomes 0.004.
    EXPECT_NEAR(std::fmod(b->GetTransform()->LocalEulerAngles().y + 0.005f, 360.f), 0.f, 0.02f);
}

TEST_F(TweenTest, SequenceJoinIntervalCallbackAndStepCallbacks) {
    float a = 0.f, b = 0.f, c = 0.f;
    auto tweenOf = [](float& v, float to, float d) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, d).SetEase(Ease::Linear);
    };
    // Timeline: a runs from 0 to 0.5 s and b from 0 to 1 s. The interval follows the longer of the
    // two and ends at 1.5 s, where the callback fires, and c runs until 2 s.
    Sequence seq = Tweens::CreateSequence();
    seq.Append(tweenOf(a, 1.f, 0.5f).OnComplete(Note("a")))
        .Join(tweenOf(b, 2.f, 1.f).OnComplete(Note("b")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Append(tweenOf(c, 3.f, 0.5f).OnStart(Note("c start")).OnComplete(Note("c")));
    seq.OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.f);

    Frames(5);
    EXPECT_NEAR(a, 1.f, 1e-5f);
    EXPECT_NEAR(b, 1.f, 1e-4f) << "joined: runs alongside the first step";
    Frames(10);
    EXPECT_NEAR(b, 2.f, 1e-5f);
    EXPECT_EQ(c, 0.f) << "still in the interval";
    // At 1.8 s, c is 0.3 s into its 0.5 s: 3 * 0.6 = 1.8.
    Frames(3);
    EXPECT_NEAR(c, 1.8f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "callback", "c start"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "callback", "c start", "c", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceKilledWithoutCompleteStopsItsStepsWhereTheyAre) {
    float a = 0.f;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(ValueTween(1.f, 1.f).OnComplete(Note("step")))
        .AppendCallback(Note("callback"))
        .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f));
    seq.OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(5);
    // Half way through the first step, this stops everything: the step's own OnComplete, the
    // callback and the second tween never run, and only the sequence's OnKill is logged.
    seq.Kill(false);
    Frames(20);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});

    log.clear();
    value = 0.f;
    Sequence finished = Tweens::CreateSequence();
    finished.Append(ValueTween(1.f, 1.f)).AppendCallback(Note("callback"));
    finished.OnComplete(Note("complete"));
    Frames(2);
    // Killing with completion plays the rest out at once: the step reaches 1 and the pending
    // callback runs before the sequence's OnComplete.
    finished.Kill(true);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
}

TEST_F(TweenTest, SequenceRestartLoopsReplayStepsAndCallbacks) {
    int calls = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(ValueTween(1.f, 0.5f)).AppendCallback([&] { ++calls; });
    seq.SetLoops(3);
    Frames(7);  // 0.7 s: second loop, 0.2 in
    EXPECT_EQ(calls, 1);
    // 0.2 s of a 0.5 s step gives 0.4, which shows that the second loop starts from 0 again and
    // not from the 1 that the first loop left.
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    Frames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceStepWhoseTargetDiesIsSkippedAndTheRestRuns) {
    GameObject* box = GameObject::Create("Box");
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Move(box->GetTransform(), {1, 0, 0}, 1.f)).Join(ValueTween(1.f, 1.f));
    seq.OnComplete(Note("complete"));
    Frames(2);
    GameObject::Destroy(box);
    // The joined value tween needs ten frames in all and gets twelve. The lost move neither holds
    // up the sequence nor stops its OnComplete.
    Frames(10);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    // Declared ahead of the callback that captures it by reference, so the callback can test and
    // assign it.
    Tween second;
    Tween first = ValueTween(1.f, 0.2f);
    first.OnUpdate([&] {
        // After one frame the value is exactly half, so this first holds in the second frame.
        // There the tween kills itself from its own callback and its replacement runs from the
        // current value down to -1.
        if (value > 0.5f && !second.IsActive()) {
            first.Kill();
            second = ValueTween(-1.f, 0.2f);
        }
    });
    Frames(10);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(value, -1.f);
}

TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
    LogCapture capture;
    Tween none = Tweens::Move(nullptr, {1, 1, 1}, 1.f);
    EXPECT_FALSE(none.IsActive());
    // Calls on an inactive handle do nothing, even Kill(true), so "never" must not reach the log.
    none.SetDelay(1.f).OnComplete(Note("never")).Kill(true);
    Tween negative = ValueTween(1.f, -3.f);
    Tween noSetter = Tweens::To(std::function<float()>{}, [](float) {}, 1.f, 1.f);
    EXPECT_FALSE(noSetter.IsActive());
    Frames(1);
    EXPECT_EQ(value, 1.f) << "a negative duration is taken as 0";
    Sequence seq = Tweens::CreateSequence();
    Tween step = ValueTween(2.f, 1.f);
    // The second Append of the same tween is refused with an error.
    seq.Append(step).Append(step);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "no target transform"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "duration must be 0 or more"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "getter and a setter"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "one sequence only"));
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, DelayedCallFiresOnce) {
    Tweens::DelayedCall(0.25f, Note("call"));
    // 0.2 s is still short of the delay; the third frame passes 0.25 s, and the four after it
    // would expose a repeated call.
    Frames(2);
    EXPECT_TRUE(log.empty());
    Frames(5);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
}

}  // namespace

namespace {

// A value moved by other code after a sequence step has finished keeps that value: the
// sequence does not re-apply finished steps while it plays on.
TEST_F(TweenTest, SequenceLeavesAFinishedStepsValueToOthers) {
    Sequence seq = Tweens::CreateSequence();
    seq.Append(ValueTween(1.f, 0.3f)).AppendInterval(1.f);
    // The step ends at 0.3 s and the interval at 1.3 s, so both this point and the later checks at
    // 0.7 s fall inside the interval.
    Frames(4);
    EXPECT_NEAR(value, 1.f, 1e-5f);
    value = 5.f;  // e.g. a list pushing an older line up
    Frames(3);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_TRUE(seq.IsActive());
}

}  // namespace
