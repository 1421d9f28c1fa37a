/*
 * Keeps two lists, timed callbacks and day-change registrations, and steps both from Tick using
 * times the caller passes in, so no clock is read here. Each pass walks a copy of its list and
 * looks every entry up in the live list before running it, which is why callbacks may add or
 * remove entries freely. A timed event added by an action is first considered on the next Tick.
 */
#include "foundation/TimedEvents.h"

#include <algorithm>

#include "foundation/Utils.h"

namespace game {

void TimedEventList::AddTimeEvent(const TimeEventPtr& event, double gameTime) {
    // A count of 0 would drop to -1 on its first firing and then repeat for ever, so it is turned
    // away.
    if (!event || event->times == 0) return;
    event->excuteTime = gameTime + event->delay;
    timeEvents_.push_back(event);
}

void TimedEventList::RemoveTimeEvent(const TimeEventPtr& event) {
    auto it = std::find(timeEvents_.begin(), timeEvents_.end(), event);
    if (it != timeEvents_.end()) timeEvents_.erase(it);
}

bool TimedEventList::Contains(const TimeEventPtr& event) const {
    return std::find(timeEvents_.begin(), timeEvents_.end(), event) != timeEvents_.end();
}

void TimedEventList::AddDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh, const LocalDateTime& now) {
    if (!refresh) return;
    // A repeated registration is dropped before SetAddTime, so the object keeps the day it was
    // first registered on.
    if (std::find(dailyRefreshes_.begin(), dailyRefreshes_.end(), refresh) != dailyRefreshes_.end()) return;
    refresh->SetAddTime(now);
    dailyRefreshes_.push_back(refresh);
}

void TimedEventList::RemoveDailyRefreshEvent(const std::shared_ptr<IDailyRefresh>& refresh) {
    auto it = std::find(dailyRefreshes_.begin(), dailyRefreshes_.end(), refresh);
    if (it != dailyRefreshes_.end()) dailyRefreshes_.erase(it);
}

void TimedEventList::Tick(double gameTime, const LocalDateTime& now) {
    FireDueEvents(gameTime);
    // The day pass runs whatever the actions above did to the event list.
    RunDayChanges(now);
}

void TimedEventList::FireDueEvents(double gameTime) {
    const std::vector<TimeEventPtr> snapshot = timeEvents_;
    for (const TimeEventPtr& event : snapshot) {
        if (gameTime < event->excuteTime || !Contains(event)) continue;
        if (event->action) event->action();
        // The action may have removed its own event: then it is gone for good.
        if (!Contains(event)) continue;
        // A count of 2 goes to 1 and is due again, then to 0 and is removed. A count that starts
        // below 0 moves away from 0 and keeps repeating.
        --event->times;
        if (event->times != 0) {
            // Due again one interval after this frame: a late event never fires twice to catch up.
            event->excuteTime = gameTime + event->interval;
        } else {
            RemoveTimeEvent(event);
        }
    }
}

void TimedEventList::RunDayChanges(const LocalDateTime& now) {
    const std::vector<std::shared_ptr<IDailyRefresh>> snapshot = dailyRefreshes_;
    for (const auto& refresh : snapshot) {
        if (std::find(dailyRefreshes_.begin(), dailyRefreshes_.end(), refresh) == dailyRefreshes_.end()) continue;
        if (!Utils::IsNewerDay(now, refresh->AddTime())) continue;
        // Removal comes first so that OnDailyRefresh can register the same object again; while it
        // was still listed, AddDailyRefreshEvent would ignore it as a duplicate.
        RemoveDailyRefreshEvent(refresh);
        refresh->OnDailyRefresh();
    }
}

}  // namespace game
