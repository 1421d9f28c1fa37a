/*
 * Exercises the glyph atlas, which packs bitmaps into pages that grow up to a maximum size before
 * a new page is opened, and the glyph cache that draws into it. Atlas tests watch three signals a
 * renderer would depend on: the generation, which rises when a page grows, the version, which
 * rises when content is added, and the dirty rectangle of each page. The cache test then shows
 * which lookups add to the atlas and which reuse an entry.
 */
#include <gtest/gtest.h>

#include <random>

#include "TextTestUtil.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphCache.h"

namespace engine {
namespace {

// True when the rectangle and a border of pad pixels on all four sides fit the page. With a 128
// pixel page, pad 1 and width 40, x may run from 1 to 87.
bool Inside(const PixelRect& r, const AtlasPage& p, int pad) {
    return r.x >= pad && r.y >= pad && r.x + r.w + pad <= p.width && r.y + r.h + pad <= p.height;
}

TEST(GlyphAtlas, PacksWithoutOverlapsAndKeepsPixels) {
    GlyphAtlas atlas({.initialPageSize = 128, .maxPageSize = 512, .padding = 1});
    // A fixed seed repeats the same sizes on each run, so a failing index can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> dim(1, 40);
    struct Placed {
        AtlasRegion region;
        std::uint8_t value;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 600; ++i) {
        const int w = dim(rng), h = dim(rng);
        // Values cycle through 1 to 255 and skip 0, so a blank pixel can never pass for a glyph's
        // own: i = 254 gives 255, i = 255 gives 1 again.
        const auto value = static_cast<std::uint8_t>(1 + i % 255);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h), value);
        auto r = atlas.Add(w, h, pixels.data(), w);
        ASSERT_TRUE(r.has_value()) << i;
        ASSERT_EQ(r->rect.w, w);
        ASSERT_EQ(r->rect.h, h);
        placed.push_back({*r, value});
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i].region;
        ASSERT_TRUE(Inside(a.rect, atlas.Page(a.page), 1)) << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j].region;
            // Regions on different pages may hold the same coordinates without clashing.
            if (a.page != b.page) continue;
            // Padding keeps at least one empty pixel between rectangles.
            PixelRect grown{a.rect.x - 1, a.rect.y - 1, a.rect.w + 2, a.rect.h + 2};
            // A rectangle at x = 1 with width 10 covers 1 to 10 and grows to cover 0 to 11. A
            // neighbour at x = 11 fails, one at x = 12 passes.
            ASSERT_FALSE(grown.Intersects(b.rect)) << i << " and " << j;
        }
    }
    // Pixels survived every growth of their page.
    for (const auto& p : placed) {
        // The page is looked up only now, after all additions, because its width is the row stride
        // and changes with growth. Regions returned early must still point at their pixels.
        const AtlasPage& page = atlas.Page(p.region.page);
        for (int y = 0; y < p.region.rect.h; ++y)
            for (int x = 0; x < p.region.rect.w; ++x)
                ASSERT_EQ(page.pixels[static_cast<std::size_t>((p.region.rect.y + y) * page.width + p.region.rect.x + x)],
                          p.value);
    }
    EXPECT_GT(atlas.Occupancy(), 0.5f);
}

TEST(GlyphAtlas, GrowsThenStartsNewPages) {
    GlyphAtlas atlas({.initialPageSize = 64, .maxPageSize = 128, .padding = 1});
    EXPECT_EQ(atlas.PageCount(), 0);
    ASSERT_TRUE(atlas.Allocate(20, 20));
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Page(0).width, 64);
    const auto generation = atlas.Generation();
    // Clearing the flags here means that what is checked after the loop was set by later
    // allocations and not by creating the page.
    atlas.ClearAllDirty();

    int allocations = 1;
    // A page may grow in one dimension at a time, so the loop runs until both reach 128. The count
    // limit ends the test if growth never happens.
    while (atlas.Page(0).width < 128 || atlas.Page(0).height < 128) {
        ASSERT_TRUE(atlas.Allocate(20, 20));
        ASSERT_LT(++allocations, 100);
    }
    EXPECT_GT(atlas.Generation(), generation);  // UVs handed out before the growth are stale
    EXPECT_TRUE(atlas.Page(0).resized);
    // After growth the whole page has to be uploaded again, so the dirty rectangle covers all of
    // it.
    EXPECT_EQ(atlas.Page(0).dirtyRect, (PixelRect{0, 0, atlas.Page(0).width, atlas.Page(0).height}));

    while (atlas.PageCount() == 1) {
        ASSERT_TRUE(atlas.Allocate(20, 20));
        ASSERT_LT(++allocations, 200);
    }
    EXPECT_EQ(atlas.Page(0).width, 128);
    EXPECT_EQ(atlas.Page(0).height, 128);
    // A new page starts at the initial size again, not at the size the full one had reached.
    EXPECT_EQ(atlas.Page(1).width, 64);

    EXPECT_FALSE(atlas.Allocate(200, 10)) << "larger than a page can be";
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST(GlyphAtlas, StopsAtMaxPages) {
    // Without padding a 32x32 request fills a 32x32 page exactly, so two requests use up both
    // pages and the third has nowhere to go.
    GlyphAtlas atlas({.initialPageSize = 32, .maxPageSize = 32, .padding = 0, .maxPages = 2});
    EXPECT_TRUE(atlas.Allocate(32, 32));
    EXPECT_TRUE(atlas.Allocate(32, 32));
    EXPECT_FALSE(atlas.Allocate(32, 32));
}

TEST(GlyphAtlas, TracksDirtyRegions) {
    GlyphAtlas atlas({.initialPageSize = 256, .maxPageSize = 256});
    auto first = atlas.Allocate(10, 10);
    ASSERT_TRUE(first);
    EXPECT_TRUE(atlas.IsDirty());
    atlas.ClearDirty(0);
    EXPECT_FALSE(atlas.IsDirty());
    EXPECT_FALSE(atlas.Page(0).resized);

    const auto version = atlas.Version();
    // Twelve by five pixels, one byte each, with the row stride equal to the width.
    std::vector<std::uint8_t> px(12 * 5, 255);
    auto a = atlas.Add(12, 5, px.data(), 12);
    auto b = atlas.Add(12, 5, px.data(), 12);
    ASSERT_TRUE(a && b);
    EXPECT_GT(atlas.Version(), version);
    const AtlasPage& page = atlas.Page(0);
    EXPECT_TRUE(page.dirty);
    EXPECT_FALSE(page.resized);
    const PixelRect& d = page.dirtyRect;
    // The dirty rect is the union of what changed, not the whole page.
    EXPECT_LE(d.x, std::min(a->rect.x, b->rect.x));
    EXPECT_LE(d.y, std::min(a->rect.y, b->rect.y));
    EXPECT_GE(d.x + d.w, std::max(a->rect.x + a->rect.w, b->rect.x + b->rect.w));
    EXPECT_GE(d.y + d.h, std::max(a->rect.y + a->rect.h, b->rect.y + b->rect.h));
    EXPECT_LT(d.w * d.h, page.width * page.height);
}

TEST(GlyphCache, KeysByFontGlyphAndPixelSize) {
    FontLibrary fonts({test::kSystemFonts});
    const Font* f = fonts.Find("DejaVu Sans");
    ASSERT_NE(f, nullptr);
    GlyphAtlas atlas;
    GlyphCache cache(atlas);
    const auto g = f->GlyphIndex(U'A');
    const CachedGlyph& a = cache.Get(FontFace{f}, g, 20);
    ASSERT_GE(a.page, 0);
    EXPECT_GT(a.rect.w, 5);
    EXPECT_GT(a.top, 10);
    const auto version = atlas.Version();
    const CachedGlyph& again = cache.Get(FontFace{f}, g, 20);
    // The same address proves the stored entry was returned. The references are also read after
    // later lookups, so the cache must keep entries in place as it grows.
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(atlas.Version(), version) << "a cached glyph is not drawn again";

    const CachedGlyph& bigger = cache.Get(FontFace{f}, g, 40);
    EXPECT_GT(bigger.rect.h, a.rect.h);
    // Same font, glyph and size, but with a synthetic style flag set: the flag is part of the key.
    const CachedGlyph& fake = cache.Get(FontFace{f, true, false}, g, 20);
    EXPECT_NE(&fake, &a);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_TRUE(cache.Contains(FontFace{f}, g, 40));

    const CachedGlyph& space = cache.Get(FontFace{f}, f->GlyphIndex(U' '), 20);
    EXPECT_EQ(space.page, -1);  // nothing to draw, nothing in the atlas

    // Entries hold positions inside the atlas, so clearing the cache empties the atlas with it.
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(atlas.PageCount(), 0);
}

}  // namespace
}  // namespace engine
