#pragma once

// One font face loaded from a file (a .ttc collection holds several faces; each is a Font).
// Fonts are created and owned by a FontLibrary and live as long as it does.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextTypes.h"

namespace engine {

// Vertical metrics in em (1 em = the font size). Ascent and descent are both positive
// distances from the baseline; lineHeight = ascent + descent + line gap.
struct FontMetrics {
    int unitsPerEm = 1000;
    float ascent = 0.8f;
    float descent = 0.2f;
    float lineHeight = 1.2f;
};

// An 8-bit coverage bitmap of one glyph. (left, top) is the offset in pixels from the pen
// position on the baseline to the bitmap's top-left corner, y UP (top > 0 above the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;  // width * height, row 0 = top row
};

class Font {
public:
    struct Impl;  // FreeType and HarfBuzz handles; see FontImpl.h (internal)

    explicit Font(std::unique_ptr<Impl> impl);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontId Id() const { return id_; }
    const std::string& FamilyName() const;
    const std::string& StyleName() const;
    const std::filesystem::path& Path() const;
    int FaceIndex() const;
    bool IsBold() const;    // weight 600 or more
    bool IsItalic() const;  // italic or oblique face
    int Weight() const;     // OS/2 weight class, 400 regular, 700 bold
    const FontMetrics& Metrics() const;
    int GlyphCount() const;

    // Glyph index of a code point in this face's character map; 0 (.notdef) if none.
    std::uint32_t GlyphIndex(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

    // Renders a glyph at a pixel size (em height in pixels) into `out`. Synthetic bold widens
    // the outline by 1/24 em, synthetic italic slants it like FreeType's oblique. Returns false
    // when FreeType fails; an empty glyph (space) succeeds with a 0x0 bitmap.
    bool Rasterize(std::uint32_t glyphIndex, int pixelSize, bool syntheticBold, bool syntheticItalic,
                   GlyphBitmap& out) const;

    Impl& GetImpl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    FontId id_;
};

// A font together with the styling FreeType has to fake because the family has no such face.
struct FontFace {
    const Font* font = nullptr;
    bool syntheticBold = false;
    bool syntheticItalic = false;

    explicit operator bool() const { return font != nullptr; }
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Extra advance added to every glyph drawn with synthetic bold, in em.
constexpr float kSyntheticBoldAdvanceEm = 1.0f / 24.0f;

}  // namespace engine
