#pragma once

#include <functional>

#include "foundation/MonoSingleton.h"
#include "foundation/TimedEvents.h"

namespace game {

// The per-frame timed-event service on the engine's game time.
class Timer : public MonoSingleton<Timer> {
public:
    void AddTimeEvent(const TimeEventPtr& event);
    void RemoveTimeEvent(const TimeEventPtr& event) { events_.RemoveTimeEvent(event); }
    void AddDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh);
    void RemoveDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh) {
        events_.RemoveDailyRefreshEvent(refresh);
    }
    const TimedEventList& Events() const { return events_; }
    // The local clock of day changes (tests move it).
    void SetLocalClock(std::function<LocalDateTime()> clock) { localClock_ = std::move(clock); }

    void Update() override;

private:
    TimedEventList events_;
    std::function<LocalDateTime()> localClock_ = LocalDateTime::Now;
};

}  // namespace game
