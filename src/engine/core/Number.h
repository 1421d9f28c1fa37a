#pragma once

// Culture-invariant number formatting and parsing.
//
// Everything here is built on std::to_chars / std::from_chars, which never consult the C or C++
// locale: the decimal separator is always '.', there are no digit group separators, and the
// result is the same whatever setlocale() the process (or a library it loads) has set.
// Use these for anything written to files, sent over the network, or compared in tests.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Fixed-point text with exactly `decimals` digits after the point, like C# ToString("F2").
//
// Rounding rule: the exact binary value of `value` is rounded to `decimals` digits, with exact
// halfway cases rounded away from zero (the .NET Core 3.0+ rule). So 0.125 -> "0.13",
// -0.125 -> "-0.13", 2.5 (F0) -> "3", while 2.675 -> "2.67" because the double nearest 2.675 is
// 2.67499999999999982236431605997495353221893310546875 (it is not a halfway case).
//
// Differences from .NET: a result that rounds to zero has no minus sign ("0.00", never
// "-0.00"); non-finite values give "NaN", "Infinity", "-Infinity". `decimals` is clamped to
// [0, 1100] (past 1074 digits every double has only zeros left).
std::string FormatFixed(double value, int decimals);

// Shortest text that parses back (ParseFloat) to exactly the same float, e.g. 0.1f -> "0.1",
// 1e20f -> "1e+20", -0.f -> "-0". Non-finite: "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value);
// Same for double.
std::string FormatDouble(double value);

std::string FormatInt(std::int64_t value);

// Parsing rules shared by every Parse* function:
//  - ASCII whitespace (space, \t, \n, \v, \f, \r) around the number is ignored;
//  - one leading '+' or '-' is allowed ("+5", "-5"; not "+-5", "- 5");
//  - anything else around the number (trailing garbage, "1,5", "0x10", "5f") is rejected, and so
//    is empty / all-whitespace text;
//  - integers: decimal digits only, must fit the target type;
//  - floating point: decimal forms like "1", "1.5", ".5", "5.", "1e-3", "1E+3", and the words
//    "inf", "infinity", "nan" in any case (so FormatFloat's "Infinity"/"NaN" parse back). The
//    result is the nearest value of the type (subnormals included). Out of range, and rejected:
//    a finite number too large for the type (it would become infinity), and a nonzero number so
//    small that it would become zero ("1e-50" as a float); this is std::from_chars' own rule;
//  - on failure the function returns false and leaves `out` unchanged.
bool ParseInt(std::string_view text, std::int32_t& out);
bool ParseInt64(std::string_view text, std::int64_t& out);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace engine
