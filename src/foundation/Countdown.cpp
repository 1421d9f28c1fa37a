/*
 * Runs countdowns on time supplied by the caller and calls their subscribers when an event
 * interval has run out. CountdownList steps a copy of its shared handles; each handle lowers its
 * two clocks and passes its args to its own subscribers. Restart refills the clocks but keeps the
 * subscribers.
 */
#include "foundation/Countdown.h"

#include <algorithm>

namespace game {

TimerHandler::TimerHandler(float totalTime, float eventTime)
    : mTime(totalTime), mUpdateTime(totalTime), mEventTime(eventTime), mUpdateEventTime(eventTime) {
    args.LostTime = totalTime;
}

int TimerHandler::Subscribe(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void TimerHandler::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void TimerHandler::Restart() {
    mUpdateTime = mTime;
    mUpdateEventTime = mEventTime;
    args.Clear();
}

// With mTime 3, mEventTime 1 and steps of 0.5, the second step fires with LastTime 1, LostTime 2
// and DealTimes 1.
void TimerHandler::Step(float deltaTime) {
    if (mUpdateTime <= 0) return;
    mUpdateTime -= deltaTime;
    mUpdateEventTime -= deltaTime;
    if (mUpdateEventTime > 0) return;
    // At most one event fires per step, however long deltaTime is, and the interval then starts
    // again in full.
    mUpdateEventTime = mEventTime;
    args.LastTime = mTime - mUpdateTime;
    args.LostTime = mUpdateTime;
    ++args.DealTimes;
    // Copied, so a subscriber may unsubscribe while being called.
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers) {
        if (handler) handler(*this, args);
    }
}

std::shared_ptr<TimerHandler> CountdownList::StartTimer(float totalTime, float eventTime,
                                                        TimerHandler::Handler handler) {
    auto handle = std::make_shared<TimerHandler>(totalTime, eventTime);
    if (handler) handle->Subscribe(std::move(handler));
    handles_.push_back(handle);
    return handle;
}

bool CountdownList::Contains(const std::shared_ptr<TimerHandler>& handle) const {
    return std::find(handles_.begin(), handles_.end(), handle) != handles_.end();
}

void CountdownList::StartTimer(const std::shared_ptr<TimerHandler>& handle) {
    if (!handle) return;
    handle->Restart();
    // A handle listed twice would be stepped twice per frame.
    if (!Contains(handle)) handles_.push_back(handle);
}

void CountdownList::RestartTimer(const std::shared_ptr<TimerHandler>& handle) { StartTimer(handle); }

void CountdownList::DeleteTimer(const std::shared_ptr<TimerHandler>& handle) { std::erase(handles_, handle); }

void CountdownList::Step(float deltaTime, bool paused) {
    if (paused) return;
    // Handlers may start or delete countdowns during the loop: a new one gets its first step on
    // the next call, a deleted one still finishes this pass.
    const auto snapshot = handles_;
    for (const auto& handle : snapshot) handle->Step(deltaTime);
}

}  // namespace game
