#pragma once

// Small value types shared by the text layer. No FreeType, HarfBuzz or FriBidi here:
// public headers of engine/text never include them.

#include <cstdint>

namespace engine {

// Index of a loaded font face inside its FontLibrary (stable for the library's life).
using FontId = std::uint32_t;
constexpr FontId kInvalidFontId = 0xFFFFFFFFu;

enum class FontStyle : std::uint8_t {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};
constexpr bool HasBold(FontStyle s) { return (static_cast<unsigned>(s) & 1u) != 0; }
constexpr bool HasItalic(FontStyle s) { return (static_cast<unsigned>(s) & 2u) != 0; }
constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return static_cast<FontStyle>((bold ? 1u : 0u) | (italic ? 2u : 0u));
}

// Scripts that have their own font fallback chain. Everything not listed is `Other`
// (punctuation, digits and symbols resolve to the script of the text around them).
enum class TextScript : std::uint8_t {
    Latin,
    Cyrillic,
    Greek,
    Arabic,
    Hebrew,
    Han,       // Chinese ideographs (also used by Japanese text without kana)
    Japanese,  // Hiragana, Katakana, and Han inside a paragraph that has kana
    Hangul,    // Korean, and Han inside a paragraph that has Hangul
    Other,
    Count,
};
const char* ToString(TextScript script);

// Paragraph direction. Auto takes it from the first strong character (Unicode bidi P2/P3).
// Visual means the string is already in display order (e.g. the output of ArabicFixer):
// no bidi reordering is done and everything is laid out left to right.
enum class TextDirection : std::uint8_t { Auto, LeftToRight, RightToLeft, Visual };

// Axis-aligned rectangle in layout units. Layout space is y DOWN: (xMin, yMin) is the
// top-left corner, origin at the top-left of the layout box.
struct TextRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    constexpr float Width() const { return xMax - xMin; }
    constexpr float Height() const { return yMax - yMin; }
    friend bool operator==(const TextRect&, const TextRect&) = default;
};

// Rectangle in whole pixels (atlas space: x right, y down, row 0 is the first row of the page).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool Intersects(const PixelRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
