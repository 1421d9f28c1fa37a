#pragma once

// The text layer in one object: fonts, shaping, the glyph atlas and layout.
//
//     engine::TextEngine text;                       // system fonts + assets/Fonts
//     engine::TextLayoutSettings s;
//     s.fontSize = 24; s.size = {300, 80}; s.alignment = engine::TextAnchor::MiddleCenter;
//     engine::TextLayout layout = text.Layout("Hello, мир, مرحبا, 世界", s);
//     // draw layout.quads with text.Atlas().Page(q.page) as an alpha texture
//
// No window and no GPU are needed: the renderer uploads Atlas() pages that are dirty (then
// calls ClearDirty) and draws the quads. Shaped text is cached by (string, font, style,
// rich text, direction, language) so laying out the same label again only breaks lines and
// positions glyphs; rasterised glyphs stay in the atlas until ClearAtlas().
//
// A layout whose atlasGeneration differs from Atlas().Generation() has stale UVs (a page
// grew): lay it out again (IsCurrent tells). Not thread-safe: use from one thread.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

namespace engine {

struct TextEngineOptions {
    std::vector<std::filesystem::path> fontSearchPaths = FontLibrary::DefaultSearchPaths();
    GlyphAtlasOptions atlas;
    std::size_t shapeCacheCapacity = 512;  // shaped strings kept; 0 disables the cache
};

class TextEngine {
public:
    explicit TextEngine(TextEngineOptions options = {});
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    FontLibrary& Fonts() { return fonts_; }
    TextShaper& Shaper() { return shaper_; }
    GlyphAtlas& Atlas() { return atlas_; }
    const GlyphAtlas& Atlas() const { return atlas_; }
    GlyphCache& Glyphs() { return glyphs_; }

    // Lays `text` out and rasterises what it needs into the atlas.
    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings);
    void Layout(std::string_view text, const TextLayoutSettings& settings, TextLayout& out);

    // The same numbers without quads and without touching the atlas (for UI layout).
    TextLayout Measure(std::string_view text, const TextLayoutSettings& settings);

    // The shaped form of `text` (cached).
    const ShapedText& Shape(std::string_view text, const TextLayoutSettings& settings);

    bool IsCurrent(const TextLayout& layout) const { return layout.atlasGeneration == atlas_.Generation(); }

    // Drops all glyphs and atlas pages (e.g. after a resolution change).
    void ClearAtlas() { glyphs_.Clear(); }
    void ClearShapeCache();
    void SetShapeCacheCapacity(std::size_t capacity);
    std::size_t ShapeCacheSize() const;

    struct Impl;

private:
    FontLibrary fonts_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
    GlyphCache glyphs_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
