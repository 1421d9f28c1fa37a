#pragma once

// Seedable pseudo-random numbers for gameplay (spawn patterns, jitter, effects).
//
// Determinism: the generator is std::mt19937, whose output sequence the C++ standard fixes, and
// every function below derives its result from that sequence with its own arithmetic (no
// std::uniform_*_distribution, whose algorithms differ between standard libraries, and no
// sin/cos). So one seed gives the same numbers with any compiler and standard library.
//
// Not thread safe: give each thread (or each system) its own Random.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // A point in the plane; converts to a Vec2 as Vec2{p.x, p.y}.
    struct Point {
        float x = 0;
        float y = 0;
    };

    // Seeded from std::random_device.
    Random();
    explicit Random(std::uint32_t seed);

    // Restarts the sequence: after Seed(s) the same calls give the same numbers.
    void Seed(std::uint32_t seed);

    // The next raw 32-bit output of the generator.
    std::uint32_t NextUInt();

    // Uniform in [0, 1], both ends included (2^24 evenly spaced values, each exact in a float).
    float Value();

    // Uniform between min and max, both ends included; with min > max the roles swap (a value
    // between them), with min == max it is min. Both must be finite.
    float Range(float min, float max);

    // Uniform integer in [min, max): max is excluded. Returns min when max <= min. Unbiased.
    int Range(int min, int max);

    // Uniform in the disc of radius 1 (edge included), by rejection sampling.
    Point InsideUnitCircle();

private:
    std::mt19937 engine_;
};

}  // namespace engine
