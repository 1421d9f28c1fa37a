/*
 * Reserves rectangles in byte-per-pixel pages and records which pixels changed. Add goes through
 * Allocate, which tries the existing pages with PlaceOnPage, then enlarges the newest page with
 * Grow, and last appends one with NewPage. Space is not returned rectangle by rectangle; Clear
 * drops all of it together. Two counters tell readers what happened: version_ moves on placements,
 * growth, new pages and Clear, while generation_ moves just on growth and Clear.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// An empty rectangle covers no pixels, so its position must not stretch the result. {10,10,5,5}
// and {30,12,5,10} give {10,10,25,12}.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

int RoundUpPow2(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

GlyphAtlas::GlyphAtlas(GlyphAtlasOptions options) : options_(options) {
    options_.padding = std::max(0, options_.padding);
    options_.maxPageSize = std::max(16, options_.maxPageSize);
    options_.initialPageSize = std::clamp(options_.initialPageSize, 16, options_.maxPageSize);
    options_.maxPages = std::max(1, options_.maxPages);
}

void GlyphAtlas::MarkDirty(PageData& p, const PixelRect& r) {
    p.page.dirty = true;
    p.page.dirtyRect = Union(p.page.dirtyRect, r);
    ++version_;
}

// Each reservation takes its padding on the right and below; the left and top margins come from
// the shelf's starting x and the page's first nextShelfY. The relaxed pass accepts any shelf that
// is tall enough but opens no new one, so callers run the strict pass first.
std::optional<PixelRect> GlyphAtlas::PlaceOnPage(PageData& p, int w, int h, bool relaxed) {
    const int pad = options_.padding;
    const int pw = w + pad, ph = h + pad;
    // Best existing shelf: tall enough, room left, least wasted height.
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves) {
        if (s.height < ph || s.x + pw > p.page.width) continue;
        const int waste = s.height - ph;
        // For ph = 21 the strict pass allows 7 wasted rows, so it takes shelves up to 28 high. The
        // floor of 2 keeps very low rectangles from needing an almost exact match.
        if (!relaxed && waste > std::max(2, ph / 3)) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best && !relaxed && p.nextShelfY + ph <= p.page.height && pad + pw <= p.page.width) {
        p.shelves.push_back({p.nextShelfY, ph, pad});
        p.nextShelfY += ph;
        best = &p.shelves.back();
    }
    if (!best) return std::nullopt;
    PixelRect r{best->x, best->y, w, h};
    best->x += pw;
    p.usedPixels += static_cast<long long>(pw) * ph;
    return r;
}

// Doubles one side, width first when both are equal: 256x256 becomes 512x256, then 512x512.
// Shelves need no update, because PlaceOnPage compares them with the page's current size. Returns
// false once both sides are at the limit.
bool GlyphAtlas::Grow(PageData& p) {
    AtlasPage& page = p.page;
    if (page.width >= options_.maxPageSize && page.height >= options_.maxPageSize) return false;
    int newW = page.width, newH = page.height;
    if ((page.width <= page.height && page.width < options_.maxPageSize) || page.height >= options_.maxPageSize)
        newW = std::min(page.width * 2, options_.maxPageSize);
    else
        newH = std::min(page.height * 2, options_.maxPageSize);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(newW) * newH, 0);
    // Rows are copied one at a time because a wider page changes the memory offset of the rows
    // after the first.
    for (int y = 0; y < page.height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * newW,
                    page.pixels.data() + static_cast<std::size_t>(y) * page.width, static_cast<std::size_t>(page.width));
    page.pixels = std::move(pixels);
    page.width = newW;
    page.height = newH;
    page.resized = true;
    page.dirty = true;
    page.dirtyRect = {0, 0, newW, newH};
    ++generation_;
    ++version_;
    return true;
}

// A need of 300 pixels with an initial size of 256 gives a 512 page, capped at maxPageSize. The
// returned reference holds only until pages_ next gains or loses an element.
GlyphAtlas::PageData& GlyphAtlas::NewPage(int minW, int minH) {
    PageData p;
    const int size = std::max(options_.initialPageSize, RoundUpPow2(std::max(minW, minH)));
    p.page.width = std::min(size, options_.maxPageSize);
    p.page.height = p.page.width;
    p.page.pixels.assign(static_cast<std::size_t>(p.page.width) * p.page.height, 0);
    p.page.dirty = true;
    p.page.resized = true;
    p.page.dirtyRect = {0, 0, p.page.width, p.page.height};
    p.nextShelfY = options_.padding;
    pages_.push_back(std::move(p));
    ++version_;
    return pages_.back();
}

std::optional<AtlasRegion> GlyphAtlas::Allocate(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int pad = options_.padding;
    // Padding is needed on both sides, so padding 1 and a limit of 2048 allow at most 2046 pixels.
    // Rejecting here keeps an impossible request from growing pages first.
    if (width + 2 * pad > options_.maxPageSize || height + 2 * pad > options_.maxPageSize) return std::nullopt;
    // Pages in order: tight fit, then any fit. Older pages first so their holes get used.
    for (int relaxed = 0; relaxed < 2; ++relaxed) {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (auto r = PlaceOnPage(pages_[i], width, height, relaxed != 0)) {
                MarkDirty(pages_[i], *r);
                return AtlasRegion{static_cast<int>(i), *r};
            }
        }
    }
    // Grow the newest page until it fits or reaches the maximum size.
    if (!pages_.empty()) {
        PageData& last = pages_.back();
        // One doubling may not be enough, so both passes run again after each step.
        while (Grow(last)) {
            for (int relaxed = 0; relaxed < 2; ++relaxed) {
                if (auto r = PlaceOnPage(last, width, height, relaxed != 0)) {
                    MarkDirty(last, *r);
                    return AtlasRegion{static_cast<int>(pages_.size() - 1), *r};
                }
            }
        }
    }
    if (static_cast<int>(pages_.size()) >= options_.maxPages) return std::nullopt;
    PageData& fresh = NewPage(width + 2 * pad, height + 2 * pad);
    if (auto r = PlaceOnPage(fresh, width, height, false)) {
        MarkDirty(fresh, *r);
        return AtlasRegion{static_cast<int>(pages_.size() - 1), *r};
    }
    return std::nullopt;
}

std::optional<AtlasRegion> GlyphAtlas::Add(int width, int height, const std::uint8_t* pixels, int pitch) {
    auto region = Allocate(width, height);
    if (!region || !pixels) return region;
    // The page is looked up after Allocate, which may have added a page or replaced this one's
    // pixel buffer.
    AtlasPage& page = pages_[static_cast<std::size_t>(region->page)].page;
    for (int y = 0; y < height; ++y)
        std::memcpy(page.pixels.data() + static_cast<std::size_t>(region->rect.y + y) * page.width + region->rect.x,
                    pixels + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width));
    return region;
}

bool GlyphAtlas::IsDirty() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const PageData& p) { return p.page.dirty; });
}

void GlyphAtlas::ClearDirty(int page) {
    if (page < 0 || page >= PageCount()) return;
    AtlasPage& p = pages_[static_cast<std::size_t>(page)].page;
    p.dirty = false;
    p.resized = false;
    p.dirtyRect = {};
}

void GlyphAtlas::ClearAllDirty() {
    for (int i = 0; i < PageCount(); ++i) ClearDirty(i);
}

void GlyphAtlas::Clear() {
    pages_.clear();
    ++generation_;
    ++version_;
}

float GlyphAtlas::Occupancy() const {
    long long used = 0, total = 0;
    for (const auto& p : pages_) {
        used += p.usedPixels;
        total += static_cast<long long>(p.page.width) * p.page.height;
    }
    return total > 0 ? static_cast<float>(static_cast<double>(used) / static_cast<double>(total)) : 0.f;
}

}  // namespace engine
