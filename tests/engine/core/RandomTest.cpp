/*
 * Checks the engine's random number generator: its raw output, the way that output becomes floats,
 * ints and points, and the limits of the ranges. Nearly all tests start from a fixed seed, so the
 * draws repeat from run to run and the statistical checks give a steady result. Several tests rest
 * on how many raw draws a call uses up: a float takes one and an empty int range none. Reseeding
 * goes back to the first draw, which lets one sequence be replayed through different calls.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, UsesTheStandardMersenneTwisterSequence) {
    Random r(5489);  // std::mt19937's default seed
    EXPECT_EQ(r.NextUInt(), 3499211612u);
    // One draw is already taken and this loop takes 9998 more, so the next call returns output
    // number 10000.
    for (int i = 1; i < 9999; ++i) r.NextUInt();
    EXPECT_EQ(r.NextUInt(), 4123659995u);  // the standard's check: the 10000th output
}

TEST(RandomTest, SameSeedSameNumbers) {
    Random a(12345);
    Random b(12345);
    // Mixing the calls also checks that both generators use up the same number of draws: if one
    // call took an extra draw on one side, the following rounds would no longer match.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.Value(), b.Value());
        ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
        ASSERT_EQ(a.Range(-100, 100), b.Range(-100, 100));
        const Random::Point pa = a.InsideUnitCircle();
        const Random::Point pb = b.InsideUnitCircle();
        ASSERT_EQ(pa.x, pb.x);
        ASSERT_EQ(pa.y, pb.y);
    }
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random r(1);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(r.Value());
    r.Seed(1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.Value(), first[i]);
    r.Seed(2);
    int same = 0;
    // Two different sequences can still agree now and then by chance, so a few equal values are
    // allowed.
    for (int i = 0; i < 100; ++i) same += r.Value() == first[i];
    EXPECT_LT(same, 5);
}

// The exact numbers for one seed, pinned so a change of algorithm (or of platform behaviour)
// shows up: recorded games and seeded levels depend on them.
TEST(RandomTest, GoldenValuesForSeed42) {
    Random r(42);
    const std::uint32_t raw = r.NextUInt();
    EXPECT_EQ(raw, 1608637542u);
    // Each group below reseeds, so its expected numbers start from the first output of seed 42.
    r.Seed(42);
    // The top 24 bits, 6283740, over 2^24 - 1 give about 0.37454. Dividing by 2^24 - 1 and not
    // 2^24 lets the largest draw come out as exactly 1.
    EXPECT_EQ(r.Value(), static_cast<float>(1608637542u >> 8) / 16777215.0f);
    r.Seed(42);
    std::array<int, 8> ints{};
    // The draw is scaled, not reduced by remainder: 1608637542 / 2^32 * 100 is 37.45, cut to 37,
    // while 1608637542 % 100 would be 42.
    for (int& v : ints) v = r.Range(0, 100);
    EXPECT_EQ(ints, (std::array<int, 8>{37, 79, 95, 18, 73, 77, 59, 59}));
    r.Seed(42);
    std::array<float, 4> floats{};
    for (float& v : floats) v = r.Range(-10.0f, 10.0f);
    EXPECT_EQ(floats, (std::array<float, 4>{-2.50919795f, 5.93086052f, 9.01428604f, -6.33130455f}));
}

TEST(RandomTest, ValueIsInClosedUnitInterval) {
    Random r(7);
    float lo = 1, hi = 0;
    for (int i = 0; i < 1000000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About ten of a million draws should fall within 1e-5 of each end, so both bounds are reached
    // with room to spare.
    EXPECT_LT(lo, 1e-5f);
    EXPECT_GT(hi, 1.0f - 1e-5f);
}

TEST(RandomTest, ValueReachesBothEnds) {
    // Each end has probability 2^-24 per draw; a fixed seed makes the count fixed.
    Random r(99);
    bool zero = false, one = false;
    // At 2^-24 per draw, 400 million draws hold about 24 hits for each end. The loop stops as soon
    // as both are seen.
    for (std::int64_t i = 0; i < 400'000'000 && !(zero && one); ++i) {
        const float v = r.Value();
        zero = zero || v == 0.0f;
        one = one || v == 1.0f;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(3);
    for (int i = 0; i < 200000; ++i) {
        const float v = r.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const float w = r.Range(-3.0f, 1e6f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 1e6f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // Swapped ends: a value between them.
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Range(5.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 5.0f);
    }
}

TEST(RandomTest, FloatRangeEndsAreExactWhenValueIsAtItsEnds) {
    // Find the draws where Value() is exactly 0 and 1, then replay them through Range.
    Random probe(99);
    std::int64_t zeroAt = -1, oneAt = -1;
    for (std::int64_t i = 0; i < 400'000'000 && (zeroAt < 0 || oneAt < 0); ++i) {
        const float v = probe.Value();
        if (v == 0.0f && zeroAt < 0) zeroAt = i;
        if (v == 1.0f && oneAt < 0) oneAt = i;
    }
    ASSERT_GE(zeroAt, 0);
    ASSERT_GE(oneAt, 0);
    // Skips `index` raw draws so that Range gets the very draw that gave the end value. This works
    // because Value() uses exactly one raw draw per call.
    const auto rangeAt = [](std::int64_t index, float lo, float hi) {
        Random r(99);
        for (std::int64_t i = 0; i < index; ++i) r.NextUInt();
        return r.Range(lo, hi);
    };
    EXPECT_EQ(rangeAt(zeroAt, 0.1f, 0.7f), 0.1f);
    EXPECT_EQ(rangeAt(oneAt, 0.1f, 0.7f), 0.7f);  // 0.1f + (0.7f - 0.1f) would miss it
    EXPECT_EQ(rangeAt(oneAt, -1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, IntRangeExcludesMax) {
    Random r(11);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        const int v = r.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[static_cast<std::size_t>(v)];
    }
    // The expected count is 100000 / 10 = 10000 with a standard deviation near 95, so 500 is more
    // than five deviations.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 2);
    }
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.Range(7, 8), 7);
}

TEST(RandomTest, IntRangeReturnsMinWhenEmpty) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(-1, -10), -1);
    EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
    // An empty range consumes no random number.
    Random a(8), b(8);
    a.Range(3, 3);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

// The width INT_MAX - INT_MIN is 4294967295, which does not fit in an int, so signed arithmetic on
// the span would overflow.
TEST(RandomTest, IntRangeFullSpan) {
    Random r(13);
    bool negative = false, positive = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(RandomTest, IntRangeIsUnbiasedForAwkwardSpans) {
    // 3 * 2^30 does not divide 2^32: a plain modulo would favour the low third twice over.
    Random r(17);
    const int span = 3 << 29;  // 1610612736
    int low = 0;
    const int n = 300000;
    // The span fits into 2^32 two and two thirds times. A plain remainder would therefore put 3/8
    // = 0.375 of the draws in the low third, far outside the 0.005 allowed around 1/3.
    for (int i = 0; i < n; ++i) low += r.Range(0, span) < span / 3;
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.005);
}

TEST(RandomTest, InsideUnitCircleIsUniformInTheDisc) {
    Random r(21);
    const int n = 200000;
    int inner = 0, right = 0, top = 0;
    for (int i = 0; i < n; ++i) {
        const Random::Point p = r.InsideUnitCircle();
        const float d2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(d2, 1.0f);
        // A point made from a uniform angle and a uniform radius would land here half of the time,
        // so this count tells an even spread over the area from one crowded at the centre.
        inner += d2 < 0.25f;  // radius 0.5: a quarter of the area
        right += p.x > 0;
        top += p.y > 0;
    }
    EXPECT_NEAR(static_cast<double>(inner) / n, 0.25, 0.01);
    EXPECT_NEAR(static_cast<double>(right) / n, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(top) / n, 0.5, 0.01);
}

TEST(RandomTest, DefaultConstructedInstancesDiffer) {
    Random a, b;
    int same = 0;
    // Fails only if all eight pairs match, which is what two instances with the same starting
    // state would give.
    for (int i = 0; i < 8; ++i) same += a.NextUInt() == b.NextUInt();
    EXPECT_LT(same, 8);
}

}  // namespace
}  // namespace engine
