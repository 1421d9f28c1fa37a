/*
 * Feeds a TimedEventList with the engine's game time and a replaceable local clock, which is read
 * afresh on each day-change registration and each frame.
 */
#include "foundation/Timer.h"

#include "engine/core/Time.h"

namespace game {

void Timer::AddTimeEvent(const TimeEventPtr& event) { events_.AddTimeEvent(event, engine::Time::GameTimeAsDouble()); }

void Timer::AddDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh) {
    events_.AddDailyRefreshEvent(refresh, localClock_());
}

void Timer::Update() { events_.Tick(engine::Time::GameTimeAsDouble(), localClock_()); }

}  // namespace game
