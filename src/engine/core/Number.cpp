#include "engine/core/Number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine {

namespace {

constexpr int kMaxFixedDecimals = 1100;

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Trims and drops one leading '+', which std::from_chars does not accept. Returns false when the
// text cannot be a number at all ("", "+", "+-1", "++1").
bool Prepare(std::string_view& text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    return !text.empty();
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    if (!Prepare(text)) return false;
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        r = std::from_chars(first, last, value, 10);
    }
    if (r.ec != std::errc{} || r.ptr != last) return false;
    out = value;
    return true;
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// True when |value| is exactly halfway between two multiples of 10^-decimals.
//
// A finite double is m * 2^e with m odd; when e < 0 its exact decimal expansion has exactly -e
// digits after the point and its last digit is 5 (because 2^-k = 5^k / 10^k and 5^k m is odd,
// ending in 5). A halfway case for `decimals` digits is a number whose expansion stops at digit
// decimals + 1 with a 5, i.e. exactly the values with -e == decimals + 1.
bool IsHalfway(double value, int decimals) {
    if (value == 0 || !std::isfinite(value)) return false;
    int exp2 = 0;
    double frac = std::frexp(std::fabs(value), &exp2);  // value = frac * 2^exp2, frac in [0.5, 1)
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(frac, 53));  // exact: 53 bits
    int e = exp2 - 53;
    const int zeros = std::countr_zero(mantissa);
    e += zeros;
    return e < 0 && -e == decimals + 1;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);

    // Up to 309 integer digits, sign, point and the decimals (plus one for a halfway case).
    std::string out(static_cast<std::size_t>(320 + decimals), '\0');
    const auto print = [&](double v, int digits) {
        auto r = std::to_chars(out.data(), out.data() + out.size(), v, std::chars_format::fixed,
                               digits);
        out.resize(static_cast<std::size_t>(r.ptr - out.data()));
    };

    if (IsHalfway(value, decimals)) {
        // std::to_chars breaks ties to even, so round the tie by hand: print the magnitude with
        // one more digit (exact, it ends in 5), drop that digit and add one unit in the last
        // place. (Nudging the value up by an ulp is not enough: the ulp can exceed 10^-decimals.)
        print(std::fabs(value), decimals + 1);
        out.pop_back();
        if (decimals == 0) out.pop_back();  // the '.'
        std::size_t i = out.size();
        while (i > 0) {
            --i;
            if (out[i] == '.') continue;
            if (out[i] != '9') {
                ++out[i];
                break;
            }
            out[i] = '0';
            if (i == 0) out.insert(out.begin(), '1');
        }
        if (value < 0) out.insert(out.begin(), '-');
        return out;
    }

    print(value, decimals);

    // No "-0.00": a negative value that rounds to zero prints as zero.
    if (!out.empty() && out.front() == '-' &&
        out.find_first_not_of("0.", 1) == std::string::npos) {
        out.erase(0, 1);
    }
    return out;
}

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatDouble(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatInt(std::int64_t value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool ParseInt(std::string_view text, std::int32_t& out) { return ParseWhole(text, out); }
bool ParseInt64(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseWhole(text, out); }

}  // namespace engine
