/*
 * Checks the game's foundation components inside a running test engine: object pool, timer, frame
 * countdowns, main script and stored switches. Tests create objects, advance frames by hand and
 * read the results from counters, captured logs or preferences. Destruction and start-up work show
 * after a frame, so Frames(1) often stands between an action and its check. Hooks and the log
 * level outlive a single test, which is why the main script tests share a fixture that resets
 * them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FoundationEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "foundation/ControlHelper.h"
#include "foundation/GameLog.h"
#include "foundation/LogCapture.h"
#include "foundation/MainScript.h"
#include "foundation/ObjectPool.h"
#include "foundation/Timer.h"

namespace {

using engine::GameObject;
using game::ObjectPool;

TEST(ObjectPoolTest, SpawnRecycleAndReuseOldestFirst) {
    foundationtest::TestEngine engine;
    GameObject* prefab = GameObject::Create("Coin");
    GameObject* parent = GameObject::Create("Parent");

    GameObject* a = ObjectPool::Spawn(prefab);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(ObjectPool::CountPooled(prefab), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(prefab), 1);
    EXPECT_TRUE(ObjectPool::IsSpawned(a));

    // The scale is changed on purpose, so that the reuse below proves Spawn sets it back to 1.
    a->GetTransform()->SetLocalScale(engine::Vec3(3.f));
    ObjectPool::Recycle(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(ObjectPool::CountPooled(prefab), 1);
    GameObject* again = ObjectPool::Spawn(prefab, parent->GetTransform(), engine::Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(again->GetTransform()->LocalPosition(), engine::Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(again->GetTransform()->LocalScale(), engine::Vec3(1.f));

    // The pool is empty at this point because a is in use, so b is a second instance. Recycling a
    // before b then fixes the order in which they must come back.
    GameObject* b = ObjectPool::Spawn(prefab);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    EXPECT_EQ(ObjectPool::Spawn(prefab), a);
    EXPECT_EQ(ObjectPool::Spawn(prefab), b);
}

TEST(ObjectPoolTest, DestroyedWaitingInstanceIsSkippedAndForeignObjectsDestroyed) {
    foundationtest::TestEngine engine;
    GameObject* prefab = GameObject::Create("Gem");
    GameObject* a = ObjectPool::Spawn(prefab);
    ObjectPool::Recycle(a);
    // Destroys the instance while it waits in the pool, and the frame completes the destruction.
    // Spawn then has to pass over the dead entry and still return a living object.
    GameObject::Destroy(a);
    engine.Frames(1);
    GameObject* fresh = ObjectPool::Spawn(prefab);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());

    // The pool did not spawn this object, so Recycle destroys it instead of storing it. The Ref
    // turns false once the object is gone, which a plain pointer could not show.
    engine::Ref<GameObject> stranger(GameObject::Create("Stranger"));
    ObjectPool::Recycle(stranger.Get());
    engine.Frames(1);
    EXPECT_FALSE(stranger);

    game::LogCapture capture;
    EXPECT_EQ(ObjectPool::Spawn(nullptr), nullptr);
    EXPECT_TRUE(capture.Contains("ObjectPool.Spawn: no template given"));
}

TEST(TimerComponent, FiresOnGameTime) {
    foundationtest::TestEngine engine;
    int fired = 0;
    game::Timer::GetOrCreate()->AddTimeEvent(game::MakeTimeEvent(2.f, [&] { ++fired; }, 1, 1.f));
    // 19 steps of 0.1 make 1.9 seconds, short of the 2 second delay; two more make 2.1. Stopping
    // on either side of 2.0 keeps float rounding from deciding the result.
    engine.Frames(19, 0.1f);
    EXPECT_EQ(fired, 0);
    engine.Frames(2, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(ControlHelperTest, NextFrameCountsAndReplacement) {
    foundationtest::TestEngine engine;
    GameObject* window = GameObject::Create("Wnd");
    game::ControlHelper* helper = game::ControlHelper::Attach(window);
    EXPECT_EQ(game::ControlHelper::Attach(window), helper);
    EXPECT_EQ(game::ControlHelper::Attach(nullptr), nullptr);
    engine.Frames(1);  // past Start

    struct Case {
        int frames;
        int calledOnStep;  // 0: never
    };
    // Outlive the loop: a countdown that never starts keeps its completion callback.
    int calledAt = 0, step = 0, completed = 0;
    // A countdown of n frames calls back on step n + 1, so 1 gives step 2 and 3 gives step 4,
    // while 0 does not start. The zero case goes last because its leftover completion would
    // otherwise be counted in a later case.
    for (Case c : {Case{1, 2}, Case{3, 4}, Case{0, 0}}) {
        calledAt = step = completed = 0;
        helper->DoOnNextFrame([&] { calledAt = step; }, c.frames)->OnComplete([&] { ++completed; });
        // The callback reads this same step variable by reference, so the loop counter must be the
        // outer one and not a new local.
        for (step = 1; step <= 6; ++step) engine.Frames(1);
        EXPECT_EQ(calledAt, c.calledOnStep) << c.frames;
        EXPECT_EQ(completed, c.calledOnStep ? 1 : 0) << c.frames;
    }
    int first = 0, second = 0;
    helper->DoOnNextFrame([&] { ++first; }, 2);
    engine.Frames(1);
    // Issued after one frame, before the first countdown is due, so it replaces that countdown and
    // first stays at 0.
    helper->DoOnNextFrame([&] { ++second; }, 2);
    engine.Frames(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completed, 1) << "the completion left by the never-started countdown runs after the next one";

    int updates = 0;
    helper->OnUpdate = [&] { ++updates; };
    engine.Frames(3);
    EXPECT_EQ(updates, 3);
}

class MainScriptTest : public ::testing::Test {
protected:
    void SetUp() override { game::MainScript::Hooks() = {}; }
    // The hooks may hold lambdas that captured locals of the finished test by reference, so they
    // are cleared before the engine member is destroyed.
    void TearDown() override {
        game::MainScript::Hooks() = {};
        game::GameLog::SetDebugLevel(0);
    }
    engine::PreferenceStore& Prefs() { return engine.Engine().Preferences(); }
    foundationtest::TestEngine engine;
};

TEST_F(MainScriptTest, MissingTemplateIsLoggedAndADefaultStandsIn) {
    game::LogCapture capture;
    game::MainScript* script = game::MainScript::GetOrCreate();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(capture.Contains("[ERROR]--Can Not Find The MainScript Prefab"));
    EXPECT_EQ(game::MainScript::GetOrCreate(), script);
}

TEST_F(MainScriptTest, DailyResetByDayKey) {
    struct Case {
        const char* what;
        int stored;
        int today;
        bool reset;
    };
    // The day key is the year times 1000 plus the day of the year, so 2025036 is day 36 of 2025. A
    // reset needs a stored key other than 0 that differs from today's, in either direction: a
    // clock set back counts as a new day too.
    const Case cases[] = {
        {"first start ever", 0, 2025036, false},
        {"same day", 2025036, 2025036, false},
        {"later day", 2025036, 2025037, true},
        {"new year after a leap year", 2024366, 2025001, true},
        {"clock set back", 2025036, 2025035, true},
    };
    for (const Case& c : cases) {
        Prefs().DeleteAll();
        Prefs().SetInt("GameDayofYear", c.stored);
        Prefs().SetInt("IsOldUserNextDay", 0);
        Prefs().SetInt("DayAutoPopPrepareSkin", 1);
        Prefs().SetInt("OpenVipWndTimesDay", 5);
        GameObject* object = GameObject::Create("Main");
        // Each case needs a new script, because one that has been initialized ignores a second
        // Initialize. The day source is set before that call, which reads it.
        game::MainScript* script = object->AddComponent<game::MainScript>();
        script->SetDayKeySource([&] { return c.today; });
        script->Initialize();
        EXPECT_EQ(Prefs().GetInt("GameDayofYear"), c.today) << c.what;
        EXPECT_EQ(Prefs().GetInt("IsOldUserNextDay"), c.reset ? 1 : 0) << c.what;
        EXPECT_EQ(Prefs().GetInt("DayAutoPopPrepareSkin"), c.reset ? 0 : 1) << c.what;
        EXPECT_EQ(Prefs().GetInt("OpenVipWndTimesDay"), c.reset ? 0 : 5) << c.what;
        // Once per process: a second Initialize on a later day does nothing.
        Prefs().SetInt("OpenVipWndTimesDay", 5);
        // A day later would normally trigger a reset, so the 5 written just above survives only if
        // this Initialize does nothing.
        script->SetDayKeySource([&] { return c.today + 1; });
        script->Initialize();
        EXPECT_EQ(Prefs().GetInt("OpenVipWndTimesDay"), 5) << c.what;
        GameObject::Destroy(object);
        engine.Frames(1);
    }
}

TEST_F(MainScriptTest, StartAppliesTheStoredLogLevelAndHooksRun) {
    // Stored before the script exists, as the level is applied when the script starts in the first
    // frame.
    Prefs().SetInt("DebugLevel", 2);
    std::vector<std::string> calls;
    auto& hooks = game::MainScript::Hooks();
    hooks.attachAdvertisement = [&](game::MainScript&) { calls.push_back("attach"); };
    hooks.showHint = [&](const std::string& text) { calls.push_back("hint " + text); };
    // Wrapping the key in angle brackets makes it visible in the log that the hint text went
    // through this hook.
    hooks.localize = [](const std::string& key) { return "<" + key + ">"; };
    hooks.setListenerVolume = [&](float v) { calls.push_back("volume " + std::to_string(static_cast<int>(v))); };
    hooks.checkAdLoad = [&] { calls.push_back("ads"); };
    hooks.initializeAnalytics = [&] { calls.push_back("analytics"); };
    hooks.showAdWaitWindow = [&](float s) { calls.push_back("wait " + std::to_string(static_cast<int>(s))); };

    game::MainScript* script = GameObject::Create("Main")->AddComponent<game::MainScript>();
    engine.Frames(1);
    EXPECT_EQ(game::GameLog::DebugLevel(), game::EDebugLevel::Info);
    EXPECT_EQ(script->WaitAdWnd(), 3.f);
    script->FailAds();
    script->DayAdvCountUpperlimit();
    engine.Engine().SetApplicationPaused(true);
    engine.Engine().SetApplicationPaused(false);
    script->OnFinishLoadTables();
    // Comparing the whole list fixes the order as well as the content: pausing gives volume 0, and
    // resuming gives volume 1 before the ad check.
    EXPECT_EQ(calls, (std::vector<std::string>{"attach", "wait 3", "hint <network_failed>",
                                               "hint <guanggao_shangxian>", "volume 0", "volume 1", "ads",
                                               "analytics"}));
}

TEST(MemoryClass, RangesAndGaps) {
    struct Case {
        int size, result;
    };
    // Sizes on the borders belong to no class and give 0: 1699 is class 1, 1700 and 1701 give 0,
    // and 1702 is class 2. The last gap is narrower, with 5200 giving 0 and 5201 already class 6.
    const Case cases[] = {{0, 0},    {1, 1},    {1699, 1}, {1700, 0}, {1701, 0}, {1702, 2}, {2699, 2},
                          {2700, 0}, {2702, 3}, {3199, 3}, {3200, 0}, {3202, 4}, {4699, 4}, {4700, 0},
                          {4702, 5}, {5199, 5}, {5200, 0}, {5201, 6}, {-5, 0}};
    for (const Case& c : cases) EXPECT_EQ(game::MainScript::calcMemorySize(c.size), c.result) << c.size;
}

}  // namespace

#include "foundation/GoldFingerManager.h"

namespace {

TEST(GoldFinger, StoredSwitchesAndPassCount) {
    foundationtest::TestEngine engine;
    game::GoldFingerManager* gold = game::GoldFingerManager::GetOrCreate();
    struct Case {
        int stored, read;
    };
    // The value read is the magnitude, held to at most 5: -3 reads as 3 and -7 as 5. INT_MIN is
    // included because its magnitude does not fit in an int, so simply negating it would overflow.
    for (Case c : {Case{-7, 5}, Case{2, 2}, Case{-3, 3}, Case{INT_MIN, 5}}) {
        gold->setBloomNumOfPass(c.stored);
        EXPECT_EQ(gold->bloomNumOfPass(), c.read) << c.stored;
    }
    // A stored 2 must read as off, so the switch is not a plain test for a nonzero value.
    engine.Engine().Preferences().SetInt("showFps", 2);
    EXPECT_FALSE(gold->showFps());
    gold->setShowFps(true);
    EXPECT_TRUE(gold->showFps());
    EXPECT_EQ(gold->FPSMin(), 58);
    gold->setFPSMin(40);
    EXPECT_EQ(gold->fpsMin, 40);
}

}  // namespace
