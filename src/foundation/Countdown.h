#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace game {

struct TimeEventArgs {
    float LastTime = 0;  // seconds run so far
    float LostTime = 0;  // seconds left
    int DealTimes = 0;   // events fired
    void Clear() { *this = {}; }
};

// A countdown of mTime seconds that raises its event every mEventTime seconds.
class TimerHandler {
public:
    using Handler = std::function<void(TimerHandler& sender, const TimeEventArgs& args)>;

    TimerHandler(float totalTime, float eventTime);

    // Subscribers; the returned id unsubscribes.
    int Subscribe(Handler handler);
    void Unsubscribe(int id);

    void Restart();
    // One frame of scaled time.
    void Step(float deltaTime);

    float mTime;
    float mUpdateTime;
    float mEventTime;
    float mUpdateEventTime;
    TimeEventArgs args;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

// The countdowns of the countdown component, stepped in list order while the run is
// not paused. A finished countdown stays listed and inert.
class CountdownList {
public:
    std::shared_ptr<TimerHandler> StartTimer(float totalTime, float eventTime, TimerHandler::Handler handler);
    void StartTimer(const std::shared_ptr<TimerHandler>& handle);
    void RestartTimer(const std::shared_ptr<TimerHandler>& handle);
    void DeleteTimer(const std::shared_ptr<TimerHandler>& handle);
    void Step(float deltaTime, bool paused);
    void Clear() { handles_.clear(); }
    size_t Count() const { return handles_.size(); }

private:
    bool Contains(const std::shared_ptr<TimerHandler>& handle) const;
    std::vector<std::shared_ptr<TimerHandler>> handles_;
};

}  // namespace game
