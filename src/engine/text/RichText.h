#pragma once

// Unity-style rich text tags: <b>, <i>, <color=#RRGGBB[AA]|#RGB[A]|name>, <size=N>, and their
// closing tags (</color>, </size>, ...). Tag names are case-insensitive. Tags must nest: a
// closing tag that does not match the innermost open tag, an unknown tag, or a malformed one
// is kept as literal text. Tags left open apply to the end of the string.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextTypes.h"

namespace engine {

struct TextSpanStyle {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::White();
    float size = 0;  // absolute size in layout units; 0 = the layout's size
    friend bool operator==(const TextSpanStyle&, const TextSpanStyle&) = default;
};

struct ParsedText {
    std::u32string text;                   // without tags
    std::vector<std::uint32_t> byteOffsets;  // per code point: its byte offset in the source
    std::vector<std::uint16_t> spanOfChar;   // per code point: index into spans
    std::vector<TextSpanStyle> spans;        // spans[0] is the plain style
};

// richText false: the whole string is literal text in span 0.
ParsedText ParseRichText(std::string_view utf8, bool richText);

// Parses a colour value as used in <color=...>: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a
// Unity colour name (red, green, blue, black, white, yellow, cyan, magenta, grey, ...).
bool ParseColorValue(std::string_view value, Color& out);

}  // namespace engine
