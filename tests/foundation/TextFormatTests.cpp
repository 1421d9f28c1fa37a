/*
 * Checks the two ways a float is turned into text: with a fixed number of decimals, and as the
 * shortest form that reads back.
 */
#include <gtest/gtest.h>

#include "foundation/TextFormat.h"

namespace {

TEST(FloatToFixed, RoundsSevenDigitsHalfAwayFromZero) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 1.005f is stored slightly below 1.005, so rounding the stored value directly would give
    // 1.00; taking seven digits first gives 1.005 and then 1.01. A negative that rounds to zero
    // loses its sign.
    const Case cases[] = {
        {1.f, 2, "1.00"},        {12.345f, 2, "12.35"},     {999.999f, 2, "1000.00"}, {1.005f, 2, "1.01"},
        {0.f, 2, "0.00"},        {0.05f, 1, "0.1"},         {-1.005f, 2, "-1.01"},    {-0.001f, 2, "0.00"},
        {2147.4836f, 2, "2147.48"}, {123456.7f, 0, "123457"}, {1e10f, 2, "10000000000.00"}, {0.5f, 0, "1"},
        {9.995f, 2, "10.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::FloatToFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(FloatToText, IsTheShortestTextThatReadsBack) {
    EXPECT_EQ(game::FloatToText(1.5f), "1.5");
    EXPECT_EQ(game::FloatToText(2.f), "2");
    EXPECT_EQ(game::FloatToText(0.1f), "0.1");
    EXPECT_EQ(game::FloatToText(-12.345f), "-12.345");
}

}  // namespace
