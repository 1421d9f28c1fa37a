#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Fills numbered placeholders ("{0}", "{1}" ...; "{{" and "}}" stand for braces).
// Returns nullopt when the format is malformed or names a missing argument.
std::optional<std::string> FormatComposite(std::string_view format, std::span<const std::string> args);

// The shortest text that reads back as the same float ("1.5", "2", "0.1").
std::string FloatToText(float value);
std::string DoubleToText(double value);

// A float written with a fixed number of decimals the way the game's amount texts are:
// the value is first taken to 7 significant digits, then rounded half away from zero.
std::string FloatToFixed(float value, int decimals);

// The text form of a format argument.
inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(bool value) { return value ? "True" : "False"; }
inline std::string ToText(char value) { return std::string(1, value); }
inline std::string ToText(float value) { return FloatToText(value); }
inline std::string ToText(double value) { return DoubleToText(value); }
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T value) {
    return std::to_string(value);
}
template <class T>
    requires std::is_enum_v<T>
std::string ToText(T value) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}

}  // namespace game
