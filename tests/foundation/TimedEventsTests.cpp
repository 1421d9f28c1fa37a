/*
 * Drives timed events and countdown timers with made-up times, so no test waits on a real clock.
 * An event list receives game time in seconds for its delays and a calendar time for its daily
 * refreshes, and the two move independently. Countdown timers take a frame length and a pause flag
 * instead. Several tests have an action change the list while it is being ticked, which must not
 * cost the remaining entries their turn.
 */
#include <gtest/gtest.h>

#include "foundation/Countdown.h"
#include "foundation/TimedEvents.h"

namespace {

using game::LocalDateTime;
using game::MakeTimeEvent;
using game::TimedEventList;

const LocalDateTime kToday{2025, 5, 1, 12};

// Steps `list` for `frames` frames of `step` seconds after game time `from`.
void RunFrames(TimedEventList& list, double from, double step, int frames) {
    // Each time is computed from the start instead of added up, so rounding errors do not pile up
    // over many frames. The first tick falls one step after `from`.
    for (int i = 1; i <= frames; ++i) list.Tick(from + step * i, kToday);
}

TEST(TimedEvents, CountZeroIsNeitherRegisteredNorScheduled) {
    TimedEventList list;
    auto event = MakeTimeEvent(2, [] {}, 0, 1);
    // A marker value: if the list had scheduled the event, a due time would have replaced it.
    event->excuteTime = -1;
    list.AddTimeEvent(event, 10);
    EXPECT_EQ(list.TimeEventCount(), 0u);
    EXPECT_EQ(event->excuteTime, -1);
}

TEST(TimedEvents, FiringAndRepeatRules) {
    struct Case {
        const char* what;
        float delay;
        int times;
        float interval;
        double step;
        int frames;
        int firings;
        bool stillListed;
    };
    // A count of -1 repeats without end. "Three times" starts at 10 and is due at 11, 12 and 13,
    // well before the last frame at 30. In the last case an interval of 0.1 s would allow all five
    // firings within the first second, but a frame fires an event at most once. Three frames thus
    // give 3, and the event stays listed with two to go.
    const Case cases[] = {
        {"one-shot fires once at its due time", 2, 1, 1, 0.5, 40, 1, false},
        {"three times", 1, 3, 1, 0.5, 40, 3, false},
        {"for ever each half second", 0.5f, -1, 0.5f, 0.5, 20, 20, true},
        {"for ever each half second, quarter-second frames", 0.5f, -1, 0.5f, 0.25, 40, 20, true},
        {"for ever with interval 0 fires every frame", 0, -1, 0, 0.1, 10, 10, true},
        {"late frames never catch up", 0, 5, 0.1f, 1.0, 3, 3, true},
    };
    for (const Case& c : cases) {
        TimedEventList list;
        int firings = 0;
        auto event = MakeTimeEvent(c.delay, [&] { ++firings; }, c.times, c.interval);
        list.AddTimeEvent(event, 10);
        RunFrames(list, 10, c.step, c.frames);
        EXPECT_EQ(firings, c.firings) << c.what;
        EXPECT_EQ(list.Contains(event), c.stillListed) << c.what;
    }
}

TEST(TimedEvents, TwoSecondOneShotFiresInTheFirstFrameReachingItsDueTime) {
    TimedEventList list;
    int firings = 0;
    // Due at 10 + 2 = 12; a tick at exactly that time fires it.
    list.AddTimeEvent(MakeTimeEvent(2, [&] { ++firings; }, 1, 1), 10.0);
    list.Tick(11.99, kToday);
    EXPECT_EQ(firings, 0);
    list.Tick(12.0, kToday);
    EXPECT_EQ(firings, 1);
    EXPECT_EQ(list.TimeEventCount(), 0u);
}

TEST(TimedEvents, PausedGameTimeFiresNothingButDaysStillChange) {
    struct Refresh : game::IDailyRefresh {
        LocalDateTime added;
        int refreshed = 0;
        LocalDateTime AddTime() const override { return added; }
        void SetAddTime(const LocalDateTime& t) override { added = t; }
        void OnDailyRefresh() override { ++refreshed; }
    };
    TimedEventList list;
    int firings = 0;
    // Due at 5 + 1 = 6, which the ticks at 5 below do not reach.
    list.AddTimeEvent(MakeTimeEvent(1, [&] { ++firings; }, -1, 1), 5);
    auto refresh = std::make_shared<Refresh>();
    list.AddDailyRefreshEvent(refresh, {2025, 5, 1, 23, 59});
    list.AddDailyRefreshEvent(refresh, {2025, 5, 1, 23, 59, 30});  // second registration ignored
    EXPECT_EQ(list.DailyRefreshCount(), 1u);
    // The list passes the registration time to the object through SetAddTime; the ignored second
    // call must not overwrite it.
    EXPECT_EQ(refresh->added, (LocalDateTime{2025, 5, 1, 23, 59}));
    // Time scale 0: game time stands still at 5.
    list.Tick(5, {2025, 5, 1, 23, 59, 59});
    EXPECT_EQ(refresh->refreshed, 0);
    // Two seconds after the previous tick but on a new date: the calendar day counts, not 24
    // elapsed hours. The refresh is dropped once it has run, so the tick on 3 May adds nothing.
    list.Tick(5, {2025, 5, 2, 0, 0, 1});
    list.Tick(5, {2025, 5, 3});
    EXPECT_EQ(firings, 0);
    EXPECT_EQ(refresh->refreshed, 1);
    EXPECT_EQ(list.DailyRefreshCount(), 0u);
}

TEST(TimedEvents, RemovingUnknownEventChangesNothing) {
    TimedEventList list;
    auto kept = MakeTimeEvent(1, [] {}, 1, 1);
    list.AddTimeEvent(kept, 0);
    // Events are matched by identity, so a different event with equal settings does not remove the
    // kept one.
    list.RemoveTimeEvent(MakeTimeEvent(1, [] {}, 1, 1));
    list.RemoveTimeEvent(nullptr);
    EXPECT_TRUE(list.Contains(kept));
}

TEST(TimedEvents, AnActionRemovingEventsNeverCostsAnotherEventItsFiring) {
    TimedEventList list;
    std::vector<std::string> fired;
    // Declared before the actions are built, because the lambdas capture these handles by
    // reference and read them only when fired.
    game::TimeEventPtr self, other, third;
    // The first removes itself and a later one; the one after still fires this frame.
    self = MakeTimeEvent(1, [&] {
        fired.push_back("self");
        list.RemoveTimeEvent(self);
        list.RemoveTimeEvent(other);
    }, 1, 1);
    other = MakeTimeEvent(1, [&] { fired.push_back("other"); }, 1, 1);
    third = MakeTimeEvent(1, [&] { fired.push_back("third"); }, 1, 1);
    list.AddTimeEvent(self, 0);
    list.AddTimeEvent(other, 0);
    list.AddTimeEvent(third, 0);
    list.Tick(1, kToday);
    list.Tick(2, kToday);
    // "other" was due in the same frame but had been removed before its turn. "third" must not be
    // skipped when the entries ahead of it disappear.
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "third"}));
    EXPECT_EQ(list.TimeEventCount(), 0u);
}

TEST(TimedEvents, ARepeatingEventRemovedByItsOwnActionNeverFiresAgain) {
    TimedEventList list;
    int firings = 0;
    game::TimeEventPtr event;
    event = MakeTimeEvent(0, [&] {
        ++firings;
        list.RemoveTimeEvent(event);
    }, -1, 0);
    list.AddTimeEvent(event, 0);
    RunFrames(list, 0, 0.1, 10);
    // With delay 0, interval 0 and no end, the event would fire in all ten frames; a count of 1
    // shows that its removal is not undone by rescheduling.
    EXPECT_EQ(firings, 1);
}

TEST(TimedEvents, AnActionThatClearsTheListStillLetsTheDayPassRun) {
    struct Refresh : game::IDailyRefresh {
        LocalDateTime added;
        bool refreshed = false;
        LocalDateTime AddTime() const override { return added; }
        void SetAddTime(const LocalDateTime& t) override { added = t; }
        void OnDailyRefresh() override { refreshed = true; }
    };
    TimedEventList list;
    game::TimeEventPtr a, b;
    a = MakeTimeEvent(0, [&] {
        list.RemoveTimeEvent(a);
        list.RemoveTimeEvent(b);
    }, 1, 0);
    b = MakeTimeEvent(0, [] {}, 1, 0);
    list.AddTimeEvent(a, 0);
    list.AddTimeEvent(b, 0);
    auto refresh = std::make_shared<Refresh>();
    list.AddDailyRefreshEvent(refresh, {2025, 5, 1});
    // Action a empties the timed events in the middle of this tick, and the daily refresh must
    // still run afterwards.
    list.Tick(1, {2025, 5, 2});
    EXPECT_TRUE(refresh->refreshed);
}

TEST(Countdown, RaisesEveryIntervalThenGoesInert) {
    game::CountdownList timers;
    std::vector<int> dealt;
    std::vector<float> left;
    auto handle = timers.StartTimer(1.0f, 0.25f, [&](game::TimerHandler&, const game::TimeEventArgs& args) {
        dealt.push_back(args.DealTimes);
        left.push_back(args.LostTime);
    });
    // 10 steps of 0.125 s make 1.25 s, past the 1 s length. The handler runs at 0.25, 0.5, 0.75
    // and 1.0, and the last two steps raise nothing.
    for (int i = 0; i < 10; ++i) timers.Step(0.125f, false);
    EXPECT_EQ(dealt, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(left.back(), 0.f);
    // A finished timer stays in the list until DeleteTimer, which is why it can be restarted
    // below.
    EXPECT_EQ(timers.Count(), 1u);
    timers.Step(0.5f, true);  // paused: nothing
    timers.RestartTimer(handle);
    EXPECT_EQ(handle->args.DealTimes, 0);
    timers.Step(0.25f, true);
    EXPECT_EQ(dealt.size(), 4u);
    timers.Step(0.25f, false);
    // The count starts again at 1 after a restart instead of going on to 5.
    EXPECT_EQ(dealt.back(), 1);
    timers.DeleteTimer(handle);
    EXPECT_EQ(timers.Count(), 0u);
}

}  // namespace
