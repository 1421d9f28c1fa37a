/*
 * Registers the scene's timer and advances its countdowns each frame, dropping them when it wakes
 * and when it is destroyed.
 */
#include "foundation/MyTimer.h"

#include "engine/core/Time.h"

namespace game {

std::function<bool()>& MyTimer::PausedSource() {
    static std::function<bool()> source;
    return source;
}

void MyTimer::SetPausedSource(std::function<bool()> paused) { PausedSource() = std::move(paused); }

void MyTimer::Awake() {
    SingleMonoBase<MyTimer>::Awake();
    timers_.Clear();
}

void MyTimer::Update() {
    // With no source installed the run counts as not paused.
    bool paused = PausedSource() && PausedSource()();
    timers_.Step(engine::Time::DeltaTime(), paused);
}

void MyTimer::OnDestroy() {
    timers_.Clear();
    SingleMonoBase<MyTimer>::OnDestroy();
}

}  // namespace game
