/*
 * Runs the text engine without a window, from shaping through layout to the glyph atlas. Shaping
 * results are cached by text and style up to a set capacity, and layouts take their quads from
 * glyphs stored in the atlas. The tests tell cached work from new work by entry addresses, cache
 * sizes and the atlas's dirty state.
 */
#include <gtest/gtest.h>

#include "TextTestUtil.h"
#include "engine/text/TextEngine.h"

namespace engine {
namespace {

TEST(TextEngine, WorksWithoutAWindowAndCachesShapes) {
    TextEngine engine(test::SystemFontsOnly());
    TextLayoutSettings s;
    s.fontSize = 16;
    const ShapedText& a = engine.Shape("cached", s);
    const ShapedText& b = engine.Shape("cached", s);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(engine.ShapeCacheSize(), 1u);
    s.style = FontStyle::Bold;  // a different shaping key
    engine.Shape("cached", s);
    EXPECT_EQ(engine.ShapeCacheSize(), 2u);

    engine.SetShapeCacheCapacity(3);
    // Ten different texts pass through a cache of three, so older entries have to give way.
    for (int i = 0; i < 10; ++i) engine.Shape("label " + std::to_string(i), s);
    EXPECT_EQ(engine.ShapeCacheSize(), 3u);
    engine.ClearShapeCache();
    EXPECT_EQ(engine.ShapeCacheSize(), 0u);

    engine.SetShapeCacheCapacity(0);  // no cache: still works
    TextLayout l = engine.Layout("no cache", TextLayoutSettings{});
    // Eight characters, one of them a space, leave seven quads.
    EXPECT_EQ(l.quads.size(), 7u);
    EXPECT_EQ(engine.ShapeCacheSize(), 0u);
}

TEST(TextEngine, RendersMixedScriptsWithoutTofu) {
    TextEngine engine(test::SystemFontsOnly());
    TextLayoutSettings s;
    s.fontSize = 20;
    s.size = {1000, 0};
    TextLayout l = engine.Layout("Score: 100 — Очки — النقاط — 得分 — スコア", s);
    EXPECT_EQ(l.LineCount(), 1u);
    // One quad per visible character (spaces draw nothing).
    std::size_t visible = 0;
    for (char32_t c : std::u32string(U"Score: 100 — Очки — النقاط — 得分 — スコア")) visible += c != U' ';
    EXPECT_EQ(l.quads.size(), visible);
    EXPECT_TRUE(engine.Atlas().IsDirty());
    engine.Atlas().ClearAllDirty();
    // Same characters at the same size as above, so nothing new enters the atlas.
    engine.Layout("Score: 100", s);  // all glyphs cached already
    EXPECT_FALSE(engine.Atlas().IsDirty());
}

TEST(TextEngine, MissingFontFallsBackAndLogsOnce) {
    test::LogCapture log;
    TextEngine engine(test::SystemFontsOnly());
    TextLayoutSettings s;
    s.font = "Font That Does Not Exist";
    TextLayout l = engine.Layout("Still drawn", s);
    EXPECT_EQ(l.quads.size(), 10u);
    // A second layout with the same missing font shows that the error is not repeated.
    engine.Layout("Again", s);
    int mentions = 0;
    for (const auto& e : log.entries) mentions += e.message.find("Font That Does Not Exist") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(log.HasError("Font That Does Not Exist"));
}

TEST(TextEngine, ClearAtlasDropsGlyphs) {
    TextEngine engine(test::SystemFontsOnly());
    TextLayout l = engine.Layout("abc", TextLayoutSettings{});
    EXPECT_EQ(engine.Atlas().PageCount(), 1);
    engine.ClearAtlas();
    EXPECT_EQ(engine.Atlas().PageCount(), 0);
    // The layout's quads refer to glyphs that are gone, so it must be laid out again before
    // drawing.
    EXPECT_FALSE(engine.IsCurrent(l));
    EXPECT_EQ(engine.Glyphs().Size(), 0u);
}

}  // namespace
}  // namespace engine
