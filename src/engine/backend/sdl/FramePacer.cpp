#include "engine/backend/sdl/FramePacer.h"

#include <thread>

namespace engine::sdl {

void FramePacer::SetTargetFrameRate(int fps) { fps_ = fps > 0 ? fps : 60; }

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point previousDeadline, Clock::time_point now) const {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
    Clock::time_point next = previousDeadline + period;
    // More than a frame late (a stall, a breakpoint): start a fresh schedule.
    if (next + period < now) next = now + period;
    return next;
}

void FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (deadline_ == Clock::time_point{}) deadline_ = now;
    deadline_ = NextDeadline(deadline_, now);
    std::this_thread::sleep_until(deadline_);
}

}  // namespace engine::sdl
