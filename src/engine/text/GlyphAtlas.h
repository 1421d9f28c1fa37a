#pragma once

// 8-bit alpha atlas pages packed with shelves.
//
// A rectangle goes on the shelf that wastes the least height, or on a new shelf below the
// others. When the newest page is full it grows (width and height double in turn, up to
// maxPageSize); at maxPageSize a new page starts. Each page keeps a dirty flag and the union
// rectangle of what changed since the renderer last uploaded it; a page that grew is wholly
// dirty and `resized` tells the renderer to reallocate its texture.
//
// Pixel layout: row-major, one byte per pixel (coverage 0..255), row 0 is the top row and is
// the first row in memory; UV (0,0) is the first pixel of row 0. A texture uploaded row by
// row in memory order (glTexImage2D / glTexSubImage2D with GL_RED or GL_ALPHA, unpack
// alignment 1) matches the UVs the layout hands out.
//
// Growing a page changes the UVs of everything on it (they are normalised), so Generation()
// goes up; a TextLayout made at an older generation should be laid out again.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/text/TextTypes.h"

namespace engine {

struct GlyphAtlasOptions {
    int initialPageSize = 256;  // width and height of a new page
    int maxPageSize = 2048;
    int padding = 1;            // empty pixels kept around every rectangle (bilinear filtering)
    int maxPages = 16;          // beyond this Add() fails
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height
    bool dirty = false;                // pixels changed since ClearDirty
    bool resized = false;              // size changed (or new page) since ClearDirty
    PixelRect dirtyRect;               // union of changed pixels (whole page when resized)
};

struct AtlasRegion {
    int page = -1;
    PixelRect rect;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(GlyphAtlasOptions options = {});

    // Reserves a w x h rectangle (pixels left zero). Fails for rectangles larger than a page
    // can ever be, or when maxPages pages are full.
    std::optional<AtlasRegion> Allocate(int width, int height);
    // Reserves and fills it: `pixels` is `height` rows of `width` bytes, `pitch` bytes apart.
    std::optional<AtlasRegion> Add(int width, int height, const std::uint8_t* pixels, int pitch);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& Page(int index) const { return pages_[static_cast<std::size_t>(index)].page; }

    bool IsDirty() const;
    void ClearDirty(int page);
    void ClearAllDirty();

    // Goes up when a page grows or the atlas is cleared: normalised UVs handed out before are stale.
    std::uint64_t Generation() const { return generation_; }
    // Goes up on every change of any pixel or page.
    std::uint64_t Version() const { return version_; }

    // Drops every page (the next Add starts a fresh one).
    void Clear();

    const GlyphAtlasOptions& Options() const { return options_; }
    // Pixels reserved (with padding) over all page pixels, 0..1.
    float Occupancy() const;

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;  // next free x
    };
    struct PageData {
        AtlasPage page;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        long long usedPixels = 0;
    };

    std::optional<PixelRect> PlaceOnPage(PageData& p, int w, int h, bool relaxed);
    bool Grow(PageData& p);
    PageData& NewPage(int minW, int minH);
    void MarkDirty(PageData& p, const PixelRect& r);

    GlyphAtlasOptions options_;
    std::vector<PageData> pages_;
    std::uint64_t generation_ = 1;
    std::uint64_t version_ = 1;
};

}  // namespace engine
