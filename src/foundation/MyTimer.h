#pragma once

#include <functional>

#include "foundation/Countdown.h"
#include "foundation/MonoSingleton.h"

namespace game {

// The scene's countdown component: steps its countdowns by scaled frame time while the
// run is not paused.
class MyTimer : public SingleMonoBase<MyTimer> {
public:
    // The run's pause flag; the run layer installs it.
    static void SetPausedSource(std::function<bool()> paused);
    static bool HasPausedSource() { return static_cast<bool>(PausedSource()); }

    CountdownList& Timers() { return timers_; }
    std::shared_ptr<TimerHandler> StartTimer(float totalTime, float eventTime, TimerHandler::Handler handler) {
        return timers_.StartTimer(totalTime, eventTime, std::move(handler));
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::function<bool()>& PausedSource();
    CountdownList timers_;
};

}  // namespace game
