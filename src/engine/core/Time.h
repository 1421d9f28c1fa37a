#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.f;            // scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    double time = 0.0;                // game time: sum of scaled frame times
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    int targetFrameRate = -1;         // -1: the backend's default
    bool inFixedStep = false;
};

// Static view of the running engine's clock, as game code reads it.
class Time {
public:
    static float DeltaTime();  // the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float GameTime();
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// The source of real time; injected so headless runs and tests are deterministic.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds, monotonic
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double Now() const override;

private:
    int64_t startNanos_;
};

// Moves only when told to: headless frames and tests.
class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
