/*
 * Checks the easing curves against a table of reference values, plus the lookup of curves by name.
 * Each table row runs as its own test, which evaluates the curve at its ends, outside its range
 * and at two points between, then finds it again by its name. The elastic curves are not in the
 * table and get looser checks of their shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atQuarter;
    float atHalf;
};

// Reference values worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.7626953f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f},
    {Ease::InCirc, "InCirc", 0.0317541f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
    {Ease::OutBounce, "OutBounce", 0.4726563f, 0.765625f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f},
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, EndsExactlyAndPassesThroughReferencePoints) {
    const EaseCase& c = GetParam();
    // Compared exactly, not within a tolerance, so that an animation finishes on its target value.
    EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f) << "clamped below";
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.f) << "clamped above";
    // The tolerance covers the rounding of the table's decimals and float arithmetic.
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 2e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 2e-5f);
    EXPECT_EQ(EaseFromName(c.name), c.ease);
}

// The curve's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurveTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, ElasticCurvesOscillateButLandOnTheirEnds) {
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
        EXPECT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f);
        // The exact ends could hide a jump in the formula beside them, so points just inside must
        // come close too.
        EXPECT_NEAR(Evaluate(e, 0.999f), Evaluate(e, 1.f), 0.02f) << "continuous at the end";
        EXPECT_NEAR(Evaluate(e, 0.001f), 0.f, 0.02f) << "continuous at the start";
    }
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f) << "overshoots early";
}

TEST(EaseTest, NamesAcceptDataFileSpellingsAndRejectUnknown) {
    // Case, hyphens and underscores make no difference to the lookup.
    EXPECT_EQ(EaseFromName("out-quad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("inOutCubic"), Ease::InOutCubic);
    EXPECT_EQ(EaseFromName("IN_EXPO"), Ease::InExpo);
    // Unknown and empty names give no value instead of a default curve, so the caller has to
    // handle them.
    EXPECT_FALSE(EaseFromName("wobbly").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
