/*
 * Computes easing curves and converts between eases and their names. Evaluate() settles both ends
 * first, so the formulas in its switch only have to hold strictly between 0 and 1. The in-out
 * curves squeeze an in curve into the first half and an out curve into the second. The two name
 * functions share one table, which keeps them inverse to each other.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets the depth of the overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves its curve, so it needs a larger constant (about 2.595) to keep the dip near
// -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same steepness, each shifted to its own low point. They meet at height
// 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 7.5625 * (0.5/2.75)^2
// + 0.75 = 1. The later low points, 0.9375 and 0.984375, make each bounce smaller.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first turned about (0.5, 0.5). With power 2, t = 0.25 gives 0.5^2 / 2 =
// 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, float power) {
    return t < 0.5f ? std::pow(2.f * t, power) / 2.f : 1.f - std::pow(-2.f * t + 2.f, power) / 2.f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's arithmetic gives there.
    if (t <= 0.f) return 0.f;
    // Also keeps the square roots of the circ curves away from negative arguments.
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine: return std::sin(t * kPi / 2.f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad: return InOutPow(t, 2.f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic: return InOutPow(t, 3.f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart: return InOutPow(t, 4.f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint: return InOutPow(t, 5.f);
        // Does not reach 0 by itself: at t = 0 the formula gives 2^-10, about 0.001, which the
        // early return hides. OutExpo misses 1 by the same amount.
        case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                            : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
        case Ease::InElastic:
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
        // A sine with a period of 0.3 in t, fading around 1. It first crosses 1 at t = 0.075, and
        // at t = 0.15 it is 2^-1.5 + 1, about 1.35.
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
        // The halves join at t = 0.5: the sine's argument is -1.125 * c = -pi/2, so both branches
        // give 0.5.
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                            : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
        }
        // The in curve is OutBounce() mirrored in time and value, so the small bounces come first.
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

namespace {
// Keys must be lower case without separators, because EaseFromName() normalizes its input before
// comparing. A new ease needs an entry here and a larger array size.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"linear", Ease::Linear},
    {"insine", Ease::InSine}, {"outsine", Ease::OutSine}, {"inoutsine", Ease::InOutSine},
    {"inquad", Ease::InQuad}, {"outquad", Ease::OutQuad}, {"inoutquad", Ease::InOutQuad},
    {"incubic", Ease::InCubic}, {"outcubic", Ease::OutCubic}, {"inoutcubic", Ease::InOutCubic},
    {"inquart", Ease::InQuart}, {"outquart", Ease::OutQuart}, {"inoutquart", Ease::InOutQuart},
    {"inquint", Ease::InQuint}, {"outquint", Ease::OutQuint}, {"inoutquint", Ease::InOutQuint},
    {"inexpo", Ease::InExpo}, {"outexpo", Ease::OutExpo}, {"inoutexpo", Ease::InOutExpo},
    {"incirc", Ease::InCirc}, {"outcirc", Ease::OutCirc}, {"inoutcirc", Ease::InOutCirc},
    {"inback", Ease::InBack}, {"outback", Ease::OutBack}, {"inoutback", Ease::InOutBack},
    {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic}, {"inoutelastic", Ease::InOutElastic},
    {"inbounce", Ease::InBounce}, {"outbounce", Ease::OutBounce}, {"inoutbounce", Ease::InOutBounce},
}};
}  // namespace

// The returned view points into a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& [n, e] : kNames)
        if (e == ease) return n;
    return "linear";
}

// Drops '-', '_' and spaces wherever they stand and lowers the rest: "Out-Quad" becomes "outquad".
// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
std::optional<Ease> EaseFromName(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& [n, e] : kNames)
        if (n == key) return e;
    return std::nullopt;
}

}  // namespace engine
