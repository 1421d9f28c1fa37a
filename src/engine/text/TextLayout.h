#pragma once

// Laying out shaped text in a box.
//
// COORDINATES: layout space is y DOWN. The origin is the top-left corner of the layout box,
// x grows to the right, y grows downwards; units are "layout units" (pixels when
// pixelsPerUnit is 1). A renderer with y up maps (x, y) to (boxLeft + x, boxTop - y).
//
// Font sizes are in layout units (the em height). Glyphs are rasterised at
// round(size * pixelsPerUnit) pixels, so a UI scaled 2x sets pixelsPerUnit = 2 and keeps
// its sizes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextTypes.h"

namespace engine {

class Font;
class FontLibrary;
class GlyphCache;
struct ShapedText;

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalAlignment : std::uint8_t { Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Upper, Middle, Lower };
constexpr HorizontalAlignment HorizontalOf(TextAnchor a) { return static_cast<HorizontalAlignment>(static_cast<int>(a) % 3); }
constexpr VerticalAlignment VerticalOf(TextAnchor a) { return static_cast<VerticalAlignment>(static_cast<int>(a) / 3); }

// Wrap: lines break at word boundaries (and inside a word longer than the box). Overflow:
// only explicit newlines break lines; lines may be wider than the box.
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
// Truncate: lines that do not fit wholly in the box height are dropped. Overflow: all lines
// are kept and may extend past the box.
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

struct TextLayoutSettings {
    // Family, file name or path, tried first for every character; characters it lacks come
    // from the fallback chains. Empty (or not found, which is logged once): every character
    // takes the first font of its script's chain.
    std::string font;
    const Font* fontOverride = nullptr;  // used instead of `font` when set
    float fontSize = 14;
    float lineSpacing = 1;          // multiplies the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Left/Right alignment of a right-to-left paragraph is mirrored: "Left" means "start of
    // the line", which for Arabic is the right edge. Turn off to align RTL text literally.
    bool mirrorAlignmentForRightToLeft = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;           // use the largest whole size in [minSize, maxSize] that fits
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
    FontStyle style = FontStyle::Normal;  // bold/italic for the whole text (synthesised if the family lacks it)
    Color color = Color::White();   // rich <color> replaces it; its alpha still multiplies in
    bool richText = true;           // false: tags are shown as typed
    TextDirection direction = TextDirection::Auto;
    std::string language;           // BCP 47 language for shaping (optional)
    Vec2 size{0, 0};                // the layout BOX (not the font size); a width <= 0 never wraps, a height <= 0 never truncates
    float pixelsPerUnit = 1;
    bool pixelSnap = true;          // glyph quads on whole pixels (crisp); off for smooth motion
};

struct TextQuad {
    TextRect rect;            // layout units, y down (see top of file)
    TextRect uv;              // normalised atlas coordinates; uv.yMin is the top row of the glyph
    int page = 0;             // atlas page
    Color color;
    std::uint32_t sourceByte = 0;  // byte offset in the source string of the glyph's first character
    std::uint32_t line = 0;        // index into TextLayout::lines
};

struct TextLine {
    TextRect rect;              // the line box: x from its aligned start over its width, y over its height
    float baseline = 0;         // y of the baseline
    float width = 0;            // advance width without trailing spaces
    std::uint32_t firstQuad = 0, quadCount = 0;
    std::uint32_t byteBegin = 0, byteEnd = 0;  // source bytes of the line (end exclusive)
    bool rightToLeft = false;   // base direction of its paragraph
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;     // the visible lines (after vertical truncation)
    // Both at the size used (`fontSize` below, which best fit may have changed):
    float preferredWidth = 0;        // widest paragraph without wrapping
    float preferredHeight = 0;       // height of all lines as wrapped at the box width, none dropped
    float fontSize = 0;              // the size used (best fit's choice)
    std::uint32_t totalLineCount = 0;  // lines before truncation
    bool truncated = false;          // some lines were dropped
    bool overflowsWidth = false;     // some line is wider than the box (overflow, or a word wider than it)
    bool splitWords = false;         // wrapping had to break inside a word longer than the box
    TextRect bounds;                 // union of the visible line boxes
    std::uint64_t atlasGeneration = 0;  // GlyphAtlas::Generation() the UVs were computed at

    std::size_t LineCount() const { return lines.size(); }
    void Clear();
};

// Lays `shaped` out with `settings` into `out`. With a null `glyphs`, no quads are made (and
// nothing is rasterised): measurement only.
void LayoutShapedText(const ShapedText& shaped, const TextLayoutSettings& settings, GlyphCache* glyphs,
                      TextLayout& out);

}  // namespace engine
