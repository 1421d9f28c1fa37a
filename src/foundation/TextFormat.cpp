/*
 * Fills numbered placeholders and writes floating-point numbers as decimals without an exponent.
 * FormatComposite scans the pattern once and gives no value at the first malformed piece. The
 * number writers depend on their arguments alone, and FloatToFixed leaves infinities and NaN to
 * FloatToText.
 */
#include "foundation/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace game {

std::optional<std::string> FormatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // A closing brace outside a placeholder must be doubled, otherwise the whole format
            // fails.
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view number = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        // Everything between the braces must be a decimal index, so {}, { 0} and {0:x} fail.
        if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
        if (index >= args.size()) return std::nullopt;
        out += args[index];
        // Moves to the closing brace, which the loop's step then passes. Inserted text is not
        // scanned, so braces in an argument are kept.
        i = close;
    }
    return out;
}

std::string FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float:
    // 0.1f gives 0.1.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

std::string DoubleToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[512];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

std::string FloatToFixed(float value, int decimals) {
    if (!std::isfinite(value)) return FloatToText(value);
    if (decimals < 0) decimals = 0;
    // Seven significant digits first, in scientific form: d.dddddde±x.
    char buffer[32];
    // Rounding works on these digits, not the binary value: 1.005f is stored slightly below 1.005,
    // yet becomes 1005000 and gives 1.01 at two decimals.
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
    std::string_view text(buffer);
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = std::atoi(buffer + e + 1);
    if (value == 0.f) exponent = 0;
    // Position of the decimal point after the first digit of `digits`.
    int pointAt = exponent + 1;
    // Place digits on a grid from 10^(pointAt-1) down; pad so all wanted decimals exist.
    std::vector<int> grid;
    // Values below 1 need zeros in front: 0.05 has exponent -2, so two zeros precede the 5.
    int leadingZeros = pointAt < 1 ? 1 - pointAt : 0;
    for (int i = 0; i < leadingZeros; ++i) grid.push_back(0);
    for (char c : digits) grid.push_back(c - '0');
    int integerDigits = pointAt < 1 ? 1 : pointAt;
    while (static_cast<int>(grid.size()) < integerDigits + decimals + 1) grid.push_back(0);
    // Round half away from zero at the wanted decimal.
    size_t keep = static_cast<size_t>(integerDigits + decimals);
    // The padding above leaves at least one place beyond the kept ones, so this index exists.
    bool roundUp = grid[keep] >= 5;
    grid.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0; --i) {
            if (++grid[i] < 10) break;
            grid[i] = 0;
        }
        // The carry ran past the first digit: 9.96 at one decimal turns 9,9 into 0,0, and the new
        // 1 makes it 10.0.
        if (i < 0) {
            grid.insert(grid.begin(), 1);
            ++integerDigits;
        }
    }
    std::string out;
    bool allZero = true;
    for (int d : grid) allZero = allZero && d == 0;
    // A negative value that rounds to zero loses its sign: -0.04 at one decimal gives 0.0.
    if (value < 0 && !allZero) out += '-';
    for (int i = 0; i < integerDigits; ++i) out += static_cast<char>('0' + grid[i]);
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += static_cast<char>('0' + grid[integerDigits + i]);
    }
    return out;
}

}  // namespace game
