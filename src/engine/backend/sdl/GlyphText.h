#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class TextEngine;
}

namespace engine::gl {

// What a text mesh or label asks to lay out; kept free of the text module's headers so
// only GlyphText.cpp includes them.
struct GlyphRequest {
    std::string text;
    std::string font;
    float fontSize = 13.f;      // layout units (em height)
    float lineSpacing = 1.f;
    int anchor = 0;             // UpperLeft .. LowerRight, row by row, as both modules order it
    int alignment = 0;          // 0 left, 1 centre, 2 right
    bool richText = true;
    Color color = Color::White();
    float pixelsPerUnit = 1.f;  // raster pixels per layout unit
    bool pixelSnap = true;      // whole-pixel glyphs; off for text in the world
    Vec2 box{0.f};              // zero: the text's own size, placed around the origin by the anchor
};

// A glyph quad with y up, relative to the anchor point.
struct GlyphQuad {
    Vec2 min{0.f}, max{0.f};
    Vec2 uvMin{0.f}, uvMax{0.f};  // uvMin.y is the glyph's top row in the atlas
    int page = 0;
    Color color;
};

struct GlyphRun {
    std::vector<GlyphQuad> quads;
    uint64_t atlasGeneration = 0;
};

struct AtlasPageView {
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;
    bool dirty = false, resized = false;
    int dirtyX = 0, dirtyY = 0, dirtyW = 0, dirtyH = 0;
};

// Lays text out with the text module and exposes its alpha atlas to the renderer.
class GlyphText {
public:
    GlyphText();
    // Borrows an engine owned elsewhere (e.g. the UI's), so both draw from one atlas.
    explicit GlyphText(TextEngine& shared);
    ~GlyphText();
    GlyphText(const GlyphText&) = delete;
    GlyphText& operator=(const GlyphText&) = delete;

    GlyphRun Layout(const GlyphRequest& request);
    bool IsCurrent(const GlyphRun& run) const;

    // Bumped when atlas UVs handed out before went stale (a page grew, the atlas cleared).
    uint64_t Generation() const;
    TextEngine& Engine() { return *engine_; }

    int PageCount() const;
    AtlasPageView Page(int index) const;
    void ClearDirty(int index);

private:
    std::unique_ptr<TextEngine> owned_;
    TextEngine* engine_ = nullptr;
};

}  // namespace engine::gl
