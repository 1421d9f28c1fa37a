/*
 * Finds or creates the atlas entry for a glyph. Get looks in a small direct-mapped table, then in
 * the map, and on a miss rasterises into a reused bitmap that it copies to the atlas. The table
 * holds pointers into the map, so both must be emptied together.
 */
#include "engine/text/GlyphCache.h"

#include <algorithm>
#include <string>

#include "engine/text/TextLog.h"

namespace engine {

// Size 24 in bold fills the low 24 bits with (24 << 2) | 1 = 97. A face without a font gets the id
// 0xFFFFFF.
GlyphKey GlyphCache::MakeKey(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    const std::uint64_t font = face.font ? (face.font->Id() & 0xFFFFFFu) : 0xFFFFFFu;
    const auto size = static_cast<std::uint64_t>(std::clamp(pixelSize, 1, 4096));
    const std::uint64_t flags = (face.syntheticBold ? 1u : 0u) | (face.syntheticItalic ? 2u : 0u);
    return GlyphKey{(font << 40) | (static_cast<std::uint64_t>(glyph & 0xFFFFu) << 24) | (size << 2) | flags};
}

bool GlyphCache::Contains(const FontFace& face, std::uint32_t glyph, int pixelSize) const {
    return glyphs_.count(MakeKey(face, glyph, pixelSize)) != 0;
}

const CachedGlyph& GlyphCache::Get(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    const GlyphKey key = MakeKey(face, glyph, pixelSize);
    Recent& slot = recent_[GlyphKeyHash{}(key) & (kRecentSlots - 1)];
    if (slot.glyph && slot.key == key) return *slot.glyph;
    // The entry is inserted before rasterising, so a glyph that fails or is empty keeps page -1
    // and is not tried again until Clear.
    auto [it, inserted] = glyphs_.try_emplace(key);
    CachedGlyph& entry = it->second;
    slot = {key, &entry};  // map nodes never move
    if (!inserted) return entry;
    if (!face.font) return entry;
    if (!face.font->Rasterize(glyph, std::clamp(pixelSize, 1, 4096), face.syntheticBold, face.syntheticItalic, scratch_)) return entry;
    entry.left = scratch_.left;
    entry.top = scratch_.top;
    if (scratch_.width == 0 || scratch_.height == 0) return entry;
    if (auto region = atlas_.Add(scratch_.width, scratch_.height, scratch_.pixels.data(), scratch_.width)) {
        entry.page = region->page;
        entry.rect = region->rect;
    } else if (!loggedFull_) {
        loggedFull_ = true;
        TextLog(TextLogLevel::Error, "glyph atlas is full (" + std::to_string(atlas_.PageCount()) +
                                         " pages) or a glyph is larger than a page; some glyphs will not be drawn");
    }
    return entry;
}

// References returned by Get are invalid after this.
void GlyphCache::Clear() {
    recent_.fill(Recent{});
    glyphs_.clear();
    atlas_.Clear();
    loggedFull_ = false;
}

}  // namespace engine
