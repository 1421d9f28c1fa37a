/*
 * Steps a test engine frame by frame to check when coroutine routines resume and when dispatcher
 * messages arrive. A component starts routines that write down the frame number after each wait,
 * and the tests compare those entries with frames worked out from the step lengths. Time moves
 * only through the Frames calls, so the expected frame numbers depend on the order and size of
 * those calls. The dispatcher test uses the same clock for delayed messages, then changes the
 * listeners while a message is being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Routine.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// Owner of the routines under test. Log entries have the form "step@frame", so one string shows
// both the order and the moment of a resume.
class Host : public Component {
public:
    std::vector<std::string> log;

    // `op` is taken by value, so the suspended coroutine holds its own share of the operation.
    // `flag` is a bare pointer, and the bool behind it must outlive the wait that reads it.
    Routine WaitKinds(AsyncOperationPtr op, bool* flag) {
        log.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        log.push_back("frame@" + std::to_string(Time::FrameCount()));
        co_await EndOfFrame();
        log.push_back("endofframe@" + std::to_string(Time::FrameCount()));
        co_await Seconds(0.45f);
        log.push_back("seconds@" + std::to_string(Time::FrameCount()));
        co_await RealSeconds(0.25f);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
        co_await Until([flag] { return *flag; });
        log.push_back("until@" + std::to_string(Time::FrameCount()));
        co_await WaitFor(op);
        log.push_back("async@" + std::to_string(Time::FrameCount()));
        // Awaiting another routine runs it at once up to its first wait and holds this one back
        // until it has finished.
        co_await Child();
        log.push_back("child-done@" + std::to_string(Time::FrameCount()));
    }

    Routine Child() {
        log.push_back("child@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        co_await NextFrame();
    }

    Routine Forever(int* ticks) {
        for (;;) {
            // Counting before the wait gives one tick at the start and one more per frame: after
            // three frames the count is 4.
            ++*ticks;
            co_await NextFrame();
        }
    }

    Routine Immediate(int* ran) {
        ++*ran;
        // There is no wait, but the co_return is what makes this function a coroutine. It finishes
        // inside StartRoutine.
        co_return;
    }

    Routine Throws() {
        // The wait comes first so that the exception leaves the body during a later frame step and
        // not inside the StartRoutine call.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

TEST(Routines, EveryWaitKindResumesAtTheRightFrame) {
    enginetest::TestEngine env;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    auto op = std::make_shared<AsyncOperation>();
    bool flag = false;

    env.Frames(1);  // frame 1
    RoutineHandle h = host->StartRoutine(host->WaitKinds(op, &flag));
    ASSERT_EQ(host->log, (std::vector<std::string>{"begin@1"})) << "runs synchronously to its first wait";
    env.Frames(1);  // frame 2: next frame, then end of frame of the same frame
    EXPECT_EQ(host->log.at(1), "frame@2");
    EXPECT_EQ(host->log.at(2), "endofframe@2");

    // Issued at t = 2/60; 0.45 s later is passed at frame 7 (t = 0.533) with 0.1 s frames.
    env.Frames(5, 0.1f);
    ASSERT_EQ(host->log.size(), 4u);
    EXPECT_EQ(host->log.at(3), "seconds@7");

    // Real seconds ignore time scale.
    Time::SetTimeScale(0.f);
    // RealSeconds was issued at frame 7, so 0.25 s is passed at frame 10, after three steps of 0.1
    // s, although scaled time stands still.
    env.Frames(3, 0.1f);  // frames 8..10, real time +0.3
    Time::SetTimeScale(1.f);
    ASSERT_EQ(host->log.size(), 5u);
    EXPECT_EQ(host->log.at(4), "real@10");

    env.Frames(3);
    EXPECT_EQ(host->log.size(), 5u) << "still waiting for the predicate";
    flag = true;
    env.Frames(1);
    EXPECT_EQ(host->log.at(5), "until@14");

    env.Frames(2);
    EXPECT_EQ(host->log.size(), 6u);
    op->Complete();
    env.Frames(1);
    EXPECT_EQ(host->log.at(6), "async@17");
    EXPECT_EQ(host->log.at(7), "child@17");
    // The child started at frame 17 and its two waits take it to frame 19. The parent resumes one
    // frame after the child's end, at 20, so the handle still reports running here.
    env.Frames(2);
    EXPECT_TRUE(h.IsRunning());
    env.Frames(1);
    EXPECT_EQ(host->log.back(), "child-done@20");
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, StopByHandleAndWithTheirOwner) {
    enginetest::TestEngine env;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(host->Forever(&a));
    RoutineHandle hb = host->StartRoutine(host->Forever(&b));
    env.Frames(3);
    EXPECT_EQ(a, 4);
    ha.Stop();
    env.Frames(2);
    EXPECT_EQ(a, 4);
    // One tick at the start, three from the first frames and two more after the other routine was
    // stopped.
    EXPECT_EQ(b, 6);

    // Deactivating the owner's object stops its routines, as destroying does.
    go->SetActive(false);
    env.Frames(2);
    EXPECT_EQ(b, 6);
    EXPECT_FALSE(hb.IsRunning());

    go->SetActive(true);
    int c = 0;
    RoutineHandle hc = host->StartRoutine(host->Forever(&c));
    // The object is not gone when this returns: its routine still gets its step in the next frame,
    // and only then does the count stay put.
    GameObject::Destroy(go);
    env.Frames(3);
    EXPECT_EQ(c, 2) << "ran once at start and once on the frame of the destroy";
    EXPECT_FALSE(hc.IsRunning());
}

TEST(Routines, ImmediateEndInactiveOwnerAndExceptions) {
    enginetest::TestEngine env;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    int ran = 0;
    RoutineHandle h = host->StartRoutine(host->Immediate(&ran));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(h.IsRunning());

    LogCapture log;
    go->SetActive(false);
    RoutineHandle refused = host->StartRoutine(host->Immediate(&ran));
    EXPECT_EQ(ran, 1);
    // The refusal comes before the body runs at all, so `ran` stays at 1 and the handle is
    // invalid, not merely finished.
    EXPECT_FALSE(refused.IsValid());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "inactive"));

    go->SetActive(true);
    RoutineHandle failing = host->StartRoutine(host->Throws());
    // The first frame resumes the routine into its throw. The exception ends that routine and goes
    // to the log, and the frame loop carries on.
    env.Frames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "boom"));
}

TEST(Dispatcher, DeliversAtOnceOrAfterDelayInOrder) {
    enginetest::TestEngine env;
    auto& d = env.engine->Dispatcher();
    std::vector<std::string> got;
    auto id = d.AddListener("VIPRefresh", [&](const Message& m) {
        // The has_value test is needed because any_cast on an empty std::any throws
        // std::bad_any_cast.
        got.push_back(m.data.has_value() ? std::any_cast<std::string>(m.data) : "none");
    });
    d.Send("VIPRefresh");
    EXPECT_EQ(got, (std::vector<std::string>{"none"}));

    // The later message is sent first, so the order of arrival shows that due time decides and not
    // the order of sending.
    d.Send("VIPRefresh", std::string("late"), 0.5f);
    d.Send("VIPRefresh", std::string("early"), 0.25f);
    d.Send("Other", std::string("x"));
    env.Frames(10, 0.02f);  // 0.2 s
    EXPECT_EQ(got.size(), 1u);
    env.Frames(5, 0.02f);  // 0.3 s
    EXPECT_EQ(got.back(), "early");
    // That makes 26 steps in all. After 25 the sum would sit right at 0.5, where float rounding
    // could fall on either side.
    env.Frames(11, 0.02f);  // 0.52 s
    EXPECT_EQ(got, (std::vector<std::string>{"none", "early", "late"}));

    // A listener that removes itself and another during delivery.
    int second = 0;
    MessageDispatcher::ListenerId other = 0;
    // `other` is captured by reference because its id is assigned only after this listener exists.
    // By the time of the Send it holds the real id.
    auto self = d.AddListener("Chain", [&](const Message&) {
        d.RemoveListener(other);
    });
    other = d.AddListener("Chain", [&](const Message&) { ++second; });
    d.Send("Chain");
    EXPECT_EQ(second, 0) << "a listener removed during delivery is skipped";
    d.RemoveListener(self);
    d.RemoveListener(id);
    EXPECT_EQ(d.ListenerCount("VIPRefresh"), 0u);

    {
        // Takes no dispatcher, yet a Send on the engine's dispatcher reaches it. Its destructor
        // ends the listening, so the object has to be kept for as long as messages are wanted.
        MessageSubscription sub("LanguagleChangeUI", [&](const Message&) { ++second; });
        d.Send("LanguagleChangeUI");
        EXPECT_EQ(second, 1);
    }
    d.Send("LanguagleChangeUI");
    EXPECT_EQ(second, 1) << "the subscription ended with its scope";
}

}  // namespace
