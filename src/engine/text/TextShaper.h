#pragma once

// Turns a UTF-8 string into positioned glyphs, independent of the font size.
//
// Pipeline: rich text tags (optional) -> paragraphs (split at '\n') -> bidi embedding levels
// per paragraph (FriBidi, Unicode bidi algorithm with brackets) -> runs of one bidi level,
// one script and one font (each code point takes the first font of the fallback chain that
// has it) -> HarfBuzz shaping of each run, with the paragraph as context so Arabic letters
// join across runs.
//
// Glyphs are stored in LOGICAL order (a right-to-left run's glyphs are reversed back) so
// lines can be broken anywhere between clusters; VisualOrder() reorders one line for display
// (Unicode bidi rule L2). Advances and offsets are in em: multiply by the font size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextTypes.h"

namespace engine {

class FontLibrary;

struct ShapedGlyph {
    FontFace face;
    std::uint32_t glyphIndex = 0;
    std::uint32_t cluster = 0;       // ShapedCluster index within the paragraph
    float advance = 0;               // em, x; includes the synthetic bold extra
    float offsetX = 0, offsetY = 0;  // em, y UP (as HarfBuzz gives it)
    std::uint8_t level = 0;          // bidi embedding level, odd = right to left
};

// The smallest unit line breaking can split at: one or more code points shaped into one or
// more glyphs that belong together.
struct ShapedCluster {
    std::uint32_t glyphBegin = 0, glyphEnd = 0;  // into ShapedParagraph::glyphs
    std::uint32_t charBegin = 0, charEnd = 0;    // into ShapedText::text
    float advance = 0;                           // em, sum of its glyphs
    std::uint16_t span = 0;                      // style span of its first code point
    bool breakAfter = false;                     // a line may end after this cluster
    bool whitespace = false;                     // hangs at a line end (not measured)
};

struct ShapedParagraph {
    std::uint32_t charBegin = 0, charEnd = 0;  // into ShapedText::text, without the '\n'
    bool rightToLeft = false;                  // resolved base direction
    std::vector<ShapedGlyph> glyphs;           // logical order
    std::vector<ShapedCluster> clusters;       // logical order
};

struct ShapedText {
    std::u32string text;
    std::vector<std::uint32_t> byteOffsets;  // per code point, in the source UTF-8
    std::uint32_t sourceBytes = 0;
    std::vector<TextSpanStyle> spans;
    std::vector<ShapedParagraph> paragraphs;
    const Font* primary = nullptr;  // the font asked for, else the default font; its metrics set line heights
};

struct ShapeOptions {
    // Tried first for every character. Null: each character takes the first font of its
    // script's fallback chain (Arabic from Noto Sans Arabic, Latin from DejaVu Sans, ...), and
    // line metrics come from the library's default font.
    const Font* font = nullptr;
    FontStyle style = FontStyle::Normal;
    bool richText = false;
    TextDirection direction = TextDirection::Auto;
    std::string language;  // BCP 47 ("ar", "ja"); empty: none (not the machine's locale)
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    ShapedText Shape(std::string_view utf8, const ShapeOptions& options);

    // One paragraph's glyphs in visual (left to right) order: the first '\n' ends it.
    std::vector<ShapedGlyph> ShapeLine(std::string_view utf8, const ShapeOptions& options);

    // Visual order of the glyphs [glyphBegin, glyphEnd) of a paragraph, as indices into
    // paragraph.glyphs, left to right.
    static void VisualOrder(const ShapedParagraph& paragraph, std::uint32_t glyphBegin, std::uint32_t glyphEnd,
                            std::vector<std::uint32_t>& order);

    FontLibrary& Fonts() { return fonts_; }

    struct Impl;

private:
    FontLibrary& fonts_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
