#pragma once

// Rasterised glyphs in a GlyphAtlas, keyed by (font, glyph index, pixel size, synthetic style).
// A glyph is rendered with FreeType the first time it is asked for and reused afterwards.

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// Packed in one 64-bit word: font id (24 bits), glyph index (16 bits: OpenType's limit),
// pixel size (13 bits), synthetic bold (1) and italic (1).
struct GlyphKey {
    std::uint64_t value = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const noexcept {
        std::uint64_t v = k.value;
        v ^= v >> 33;
        v *= 0xff51afd7ed558ccdULL;
        v ^= v >> 33;
        return static_cast<std::size_t>(v);
    }
};

struct CachedGlyph {
    int page = -1;       // -1: nothing to draw (empty glyph, or it did not fit / failed)
    PixelRect rect;      // in the atlas page
    int left = 0;        // bitmap offset from the pen position, pixels, x right
    int top = 0;         // bitmap top above the baseline, pixels, y UP
};

class GlyphCache {
public:
    explicit GlyphCache(GlyphAtlas& atlas) : atlas_(atlas) {}

    // Never null. Pixel sizes are clamped to 1..4096.
    const CachedGlyph& Get(const FontFace& face, std::uint32_t glyph, int pixelSize);
    bool Contains(const FontFace& face, std::uint32_t glyph, int pixelSize) const;

    // Forgets every glyph and clears the atlas.
    void Clear();
    std::size_t Size() const { return glyphs_.size(); }
    GlyphAtlas& Atlas() { return atlas_; }

    static GlyphKey MakeKey(const FontFace& face, std::uint32_t glyph, int pixelSize);

private:
    // Direct-mapped front of the map: most lookups of a running game hit here.
    struct Recent {
        GlyphKey key;
        const CachedGlyph* glyph = nullptr;
    };
    static constexpr std::size_t kRecentSlots = 1024;

    GlyphAtlas& atlas_;
    std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash> glyphs_;
    std::array<Recent, kRecentSlots> recent_{};
    GlyphBitmap scratch_;
    bool loggedFull_ = false;
};

}  // namespace engine
