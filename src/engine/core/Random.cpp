#include "engine/core/Random.h"

#include <cmath>

namespace engine {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::Seed(std::uint32_t seed) { engine_.seed(seed); }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(engine_()); }

float Random::Value() {
    // The top 24 bits, over 2^24 - 1: 0 and 1 both reachable, and the division is exact at the
    // ends (0 / d = 0, d / d = 1).
    constexpr float kMax = 16777215.0f;  // 2^24 - 1
    return static_cast<float>(NextUInt() >> 8) / kMax;
}

float Random::Range(float min, float max) {
    // std::lerp is exact at t = 0 and t = 1 and monotonic in t, so the result stays between the
    // two ends (min + (max - min) * t could round past max).
    return std::lerp(min, max, Value());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Span fits 32 bits unsigned: at most 2^32 - 1.
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Lemire's multiply-shift with rejection: unbiased, usually one draw.
    std::uint64_t product = std::uint64_t{NextUInt()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;  // 2^32 mod span
        while (low < threshold) {
            product = std::uint64_t{NextUInt()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

Random::Point Random::InsideUnitCircle() {
    // About 79% of the draws land in the disc, so this takes 1.27 tries on average.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace engine
