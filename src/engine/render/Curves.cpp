/*
 * Evaluates colour and float keys over time, samples random ranges, and converts all four types to
 * and from JSON. Both key types share one search, which relies on keys being in ascending time;
 * the readers sort after loading, but keys filled in by code must already be in order. Reading
 * accepts short forms such as a single value or an evenly spaced list, and writing produces forms
 * that the matching reader takes back.
 */
#include "engine/render/Curves.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {

namespace {
// Shared by Gradient and Curve: the member pointer picks the field to read, `empty` is the result
// without keys, and `mix` blends two values by a fraction from 0 to 1.
template <class Key, class Value, class Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value empty, Value Key::*member, Mix mix) {
    if (keys.empty()) return empty;
    if (t <= keys.front().time) return keys.front().*member;
    if (t >= keys.back().time) return keys.back().*member;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t, so t lies between that key and the one before it.
        // With keys (0, 1), (0.5, 2) and (1, 0), t = 0.75 is halfway from 2 to 0 and gives 1.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        return span > 0.f ? mix(a.*member, b.*member, (t - a.time) / span) : b.*member;
    }
    return keys.back().*member;
}

// Stable, so keys with equal times keep their written order. Two keys at 0.5 make a jump: the
// value runs up to the first and continues from the second.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evenly spaced times for n plain values: 0, 1/(n-1), ..., 1.
float EvenTime(size_t i, size_t n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f; }
}  // namespace

Color Gradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::White(), &Key::color, [](const Color& a, const Color& b, float u) { return Lerp(a, b, u); });
}

float Curve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.f, &Key::value, [](float a, float b, float u) { return a + (b - a) * u; });
}

// A constant range draws nothing, so it leaves the random sequence where it was.
float FloatRange::Sample(Random& random) const { return IsConstant() ? min : random.Range(min, max); }

Color ColorRange::Sample(Random& random) const { return IsConstant() ? min : Lerp(min, max, random.Value()); }

// ---- codecs ----

void FieldCodec<Gradient>::Read(const Json& j, Gradient& out, FieldReadContext& ctx, std::string_view f) {
    out.keys.clear();
    if (j.is_string()) {  // a single colour
        Color c;
        FieldCodec<Color>::Read(j, c, ctx, f);
        out = Gradient::Constant(c);
        return;
    }
    if (!j.is_array()) ctx.Fail(f, "expected an array of colours or [time, colour] pairs");
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        Gradient::Key key;
        bool timed = e.is_array() && e.size() == 2 && e[0].is_number() && (e[1].is_string() || e[1].is_array());
        // The second item must be a string or an array, so a plain array of numbers is not
        // mistaken for a timed pair.
        if (timed) {
            key.time = e[0].get<float>();
            FieldCodec<Color>::Read(e[1], key.color, ctx, f);
        } else {
            // Spacing counts the place in the whole list, timed entries included: the last of
            // three entries gets time 1 even if the middle one carries its own time.
            key.time = EvenTime(i, j.size());
            FieldCodec<Color>::Read(e, key.color, ctx, f);
        }
        out.keys.push_back(key);
    }
    SortKeys(out.keys);
}

Json FieldCodec<Gradient>::Write(const Gradient& v, const FieldWriteContext& ctx) {
    Json a = Json::array();
    // Writes explicit times even for a constant, so uneven spacing survives a round trip.
    for (const auto& k : v.keys) a.push_back(Json::array({k.time, FieldCodec<Color>::Write(k.color, ctx)}));
    return a;
}

void FieldCodec<Curve>::Read(const Json& j, Curve& out, FieldReadContext& ctx, std::string_view f) {
    out.keys.clear();
    if (j.is_number()) {
        // One key is enough, since end values hold on both sides of it.
        out = Curve::Constant(j.get<float>());
        return;
    }
    if (!j.is_array()) ctx.Fail(f, "expected a number, an array of numbers or [time, value] pairs");
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        if (e.is_number()) out.keys.push_back({EvenTime(i, j.size()), e.get<float>()});
        else if (e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_number())
            out.keys.push_back({e[0].get<float>(), e[1].get<float>()});
        else ctx.Fail(f, "expected a number or a [time, value] pair at index " + std::to_string(i));
    }
    // Pairs may be listed in any order; evaluation needs them ascending.
    SortKeys(out.keys);
}

Json FieldCodec<Curve>::Write(const Curve& v, const FieldWriteContext&) {
    Json a = Json::array();
    for (const auto& k : v.keys) a.push_back(Json::array({k.time, k.value}));
    return a;
}

void FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, FieldReadContext& ctx, std::string_view f) {
    if (j.is_number()) {
        out = FloatRange(j.get<float>());
        return;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = FloatRange(j[0].get<float>(), j[1].get<float>());
        return;
    }
    ctx.Fail(f, "expected a number or [min, max]");
}

Json FieldCodec<FloatRange>::Write(const FloatRange& v, const FieldWriteContext&) {
    // Equal ends collapse to a plain number, which Read turns back into the same range.
    if (v.IsConstant()) return v.min;
    return Json::array({v.min, v.max});
}

void FieldCodec<ColorRange>::Read(const Json& j, ColorRange& out, FieldReadContext& ctx, std::string_view f) {
    // Only an object means two colours; other forms go to the colour codec below.
    if (j.is_object()) {
        if (!j.contains("min") || !j.contains("max")) ctx.Fail(f, "expected {\"min\": colour, \"max\": colour}");
        FieldCodec<Color>::Read(j["min"], out.min, ctx, f);
        FieldCodec<Color>::Read(j["max"], out.max, ctx, f);
        return;
    }
    Color c;
    FieldCodec<Color>::Read(j, c, ctx, f);
    // Sets both ends alike, so IsConstant holds and Write gives back a single colour.
    out = ColorRange(c);
}

Json FieldCodec<ColorRange>::Write(const ColorRange& v, const FieldWriteContext& ctx) {
    if (v.IsConstant()) return FieldCodec<Color>::Write(v.min, ctx);
    return Json{{"min", FieldCodec<Color>::Write(v.min, ctx)}, {"max", FieldCodec<Color>::Write(v.max, ctx)}};
}

}  // namespace engine
