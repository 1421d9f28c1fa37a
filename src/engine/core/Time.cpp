/*
 * Lets game code read the running engine's TimeState and set its scale, fixed step and target
 * rate, and supplies real seconds from the steady clock.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Instance().TimeData(); }
}  // namespace

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.f ? 0.f : scale; }
float Time::GameTime() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
double Time::GameTimeAsDouble() { return T().time; }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    // A zero or negative step is ignored and the old one stays.
    if (step > 0.f) T().fixedDeltaTime = step;
}
int64_t Time::FrameCount() { return T().frameCount; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

SteadyClock::SteadyClock()
    : startNanos_(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()) {}

double SteadyClock::Now() const {
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Subtracting as integers first keeps the nanoseconds exact; 1,500,000,000 of them give 1.5
    // seconds.
    return static_cast<double>(now - startNanos_) * 1e-9;
}

}  // namespace engine
