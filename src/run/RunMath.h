#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace game {

// The one float-to-int truncation of the run: toward zero, NaN gives 0 and values past the
// int32 range saturate, so a bad speed or chart time can never be undefined behaviour.
inline int32_t TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Rounded up to a whole number, through the same saturating rule.
inline int32_t CeilToInt(float value) { return TruncToInt(std::ceil(value)); }

// Strict overlap of two rectangles (sharing only an edge does not count); the run keeps
// footprints in the x-z plane with the rectangle's y standing for z.
inline bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return b.XMax() > a.x && b.x < a.XMax() && b.YMax() > a.y && b.y < a.YMax();
}

// Run distance z (m) of a chart time (ms) at run speed v (m/s): v * t / 1000 in float.
inline float TimeToZ(float speed, float timeMs) { return speed * timeMs / 1000.f; }

}  // namespace game
