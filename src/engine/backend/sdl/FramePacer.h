#pragma once

#include <chrono>

namespace engine::sdl {

// Holds frames to a target rate without vsync: sleeps until the next frame is due, and
// drops the schedule after a long stall instead of rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // fps <= 0: the backend default (60).
    void SetTargetFrameRate(int fps);
    int TargetFrameRate() const { return fps_; }
    // Sleeps until the next frame is due.
    void Wait();
    // When the next frame starts, given that this one started at `frameStart`.
    Clock::time_point NextDeadline(Clock::time_point previousDeadline, Clock::time_point now) const;

private:
    int fps_ = 60;
    Clock::time_point deadline_{};
};

}  // namespace engine::sdl
