#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/LocalDateTime.h"

namespace game {

// A callback due after a delay, then every interval, `times` times (below 0: for ever).
class TimeEvent {
public:
    TimeEvent(float _delay, std::function<void()> _action, int _times, float _interval)
        : delay(_delay), action(std::move(_action)), times(_times), interval(_interval) {}

    float delay;
    std::function<void()> action;
    int times;
    double excuteTime = 0.0;  // game time at which it is next due
    float interval;
};
using TimeEventPtr = std::shared_ptr<TimeEvent>;

inline TimeEventPtr MakeTimeEvent(float delay, std::function<void()> action, int times, float interval) {
    return std::make_shared<TimeEvent>(delay, std::move(action), times, interval);
}

// Something to run once the local calendar date has moved past the day it was registered.
class IDailyRefresh {
public:
    virtual ~IDailyRefresh() = default;
    virtual LocalDateTime AddTime() const = 0;
    virtual void SetAddTime(const LocalDateTime& time) = 0;
    virtual void OnDailyRefresh() = 0;
};

// The timed events and day-change registrations of the timer, stepped once a frame.
// Each frame works on a snapshot of the lists, so an action that adds or removes events
// never makes another event skip its firing; an event removed before its turn in the
// frame does not fire. Events are compared by identity.
class TimedEventList {
public:
    // Ignores an event whose count is 0; otherwise it is due `delay` after `gameTime`.
    void AddTimeEvent(const TimeEventPtr& event, double gameTime);
    void RemoveTimeEvent(const TimeEventPtr& event);
    void AddDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh, const LocalDateTime& now);
    void RemoveDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh);

    void Tick(double gameTime, const LocalDateTime& now);

    size_t TimeEventCount() const { return timeEvents_.size(); }
    size_t DailyRefreshCount() const { return dailyRefreshes_.size(); }
    bool Contains(const TimeEventPtr& event) const;

private:
    void FireDueEvents(double gameTime);
    void RunDayChanges(const LocalDateTime& now);

    std::vector<TimeEventPtr> timeEvents_;
    std::vector<std::shared_ptr<IDailyRefresh>> dailyRefreshes_;
};

}  // namespace game
