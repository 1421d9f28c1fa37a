#pragma once

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

class Random;

// Colour keys over 0..1, interpolated linearly; before the first and after the last key
// the end colours hold. No keys means white.
struct Gradient {
    struct Key {
        float time = 0.f;
        Color color;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::vector<Key> keys;

    static Gradient Constant(const Color& c) { return {{{0.f, c}}}; }
    static Gradient TwoColors(const Color& start, const Color& end) { return {{{0.f, start}, {1.f, end}}}; }
    Color Evaluate(float t) const;
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

// Float keys over 0..1, linear between keys. No keys means 1.
struct Curve {
    struct Key {
        float time = 0.f;
        float value = 1.f;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::vector<Key> keys;

    static Curve Constant(float v) { return {{{0.f, v}}}; }
    static Curve Linear(float start, float end) { return {{{0.f, start}, {1.f, end}}}; }
    float Evaluate(float t) const;
    friend bool operator==(const Curve&, const Curve&) = default;
};

// A number that is either constant or drawn uniformly between min and max.
struct FloatRange {
    float min = 0.f;
    float max = 0.f;

    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    bool IsConstant() const { return min == max; }
    float Sample(Random& random) const;
    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

// A colour that is either constant or a per-channel blend between two colours.
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    ColorRange() = default;
    ColorRange(const Color& constant) : min(constant), max(constant) {}
    ColorRange(const Color& a, const Color& b) : min(a), max(b) {}
    bool IsConstant() const { return min == max; }
    Color Sample(Random& random) const;  // one random t for all channels
    friend bool operator==(const ColorRange&, const ColorRange&) = default;
};

// Template forms:
//   Gradient:   ["#FFF", "#FFF0"] (evenly spaced) or [[0, "#FFF"], [0.8, "#F00"], [1, "#F000"]]
//   Curve:      1.5, [1, 0] (evenly spaced) or [[0, 1], [0.5, 2], [1, 0]]
//   FloatRange: 2 or [1, 3]
//   ColorRange: a colour, or {"min": colour, "max": colour}
template <>
struct FieldCodec<Gradient> {
    static void Read(const Json& j, Gradient& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const Gradient& v, const FieldWriteContext& ctx);
};
template <>
struct FieldCodec<Curve> {
    static void Read(const Json& j, Curve& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const Curve& v, const FieldWriteContext& ctx);
};
template <>
struct FieldCodec<FloatRange> {
    static void Read(const Json& j, FloatRange& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const FloatRange& v, const FieldWriteContext& ctx);
};
template <>
struct FieldCodec<ColorRange> {
    static void Read(const Json& j, ColorRange& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const ColorRange& v, const FieldWriteContext& ctx);
};

}  // namespace engine
