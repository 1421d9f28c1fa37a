/*
 * Turns a text request into quads placed around an anchor point with y up, and passes through the
 * text engine's atlas pages so they can be uploaded. A run holds texture coordinates for one atlas
 * generation, so callers check IsCurrent before reusing it.
 */
#include "engine/backend/sdl/GlyphText.h"

#include <algorithm>

#include "engine/text/TextEngine.h"

namespace engine::gl {

namespace {
TextEngineOptions RendererTextOptions() {
    TextEngineOptions options;
    // A large first page: growing one makes every laid-out label stale.
    options.atlas.initialPageSize = 1024;
    return options;
}
}  // namespace

GlyphText::GlyphText() : owned_(std::make_unique<TextEngine>(RendererTextOptions())), engine_(owned_.get()) {}
// The shared engine is only borrowed and must outlive this object.
GlyphText::GlyphText(TextEngine& shared) : engine_(&shared) {}
GlyphText::~GlyphText() = default;

GlyphRun GlyphText::Layout(const GlyphRequest& request) {
    TextLayoutSettings s;
    s.font = request.font;
    s.fontSize = request.fontSize;
    s.lineSpacing = request.lineSpacing;
    s.richText = request.richText;
    s.color = request.color;
    s.pixelsPerUnit = request.pixelsPerUnit;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    Vec2 box = request.box;
    bool ownSize = box.x <= 0.f && box.y <= 0.f;
    if (ownSize) {
        // Measure first so multi-line alignment has a width to align within.
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        TextLayout measured = engine_->Measure(request.text, s);
        box = {measured.preferredWidth, measured.preferredHeight};
        // The box now fits the text, so only the horizontal part matters: 0 to 2 are left, centre
        // and right of the anchors' first row.
        s.alignment = static_cast<TextAnchor>(std::clamp(request.alignment, 0, 2));
    } else {
        s.alignment = static_cast<TextAnchor>(std::clamp(request.anchor, 0, 8));
    }
    s.size = box;
    s.pixelSnap = request.pixelSnap;
    TextLayout layout = engine_->Layout(request.text, s);

    // The anchor point inside the box, in layout space (y down).
    Vec2 origin{0.f};
    if (ownSize) {
        int a = std::clamp(request.anchor, 0, 8);
        // Anchors count in rows of three: anchor 4 is column 1, row 1, so a 40 by 20 box gives
        // (20, 10), its centre.
        origin = {box.x * 0.5f * static_cast<float>(a % 3), box.y * 0.5f * static_cast<float>(a / 3)};
    }
    GlyphRun run;
    run.atlasGeneration = layout.atlasGeneration;
    run.quads.reserve(layout.quads.size());
    for (const TextQuad& q : layout.quads) {
        GlyphQuad g;
        // Flipping y swaps the edges: with origin 10, yMin 2 and yMax 12 become a top of 8 and a
        // bottom of -2.
        g.min = {q.rect.xMin - origin.x, origin.y - q.rect.yMax};
        g.max = {q.rect.xMax - origin.x, origin.y - q.rect.yMin};
        g.uvMin = {q.uv.xMin, q.uv.yMin};
        g.uvMax = {q.uv.xMax, q.uv.yMax};
        g.page = q.page;
        g.color = q.color;
        run.quads.push_back(g);
    }
    return run;
}

bool GlyphText::IsCurrent(const GlyphRun& run) const { return run.atlasGeneration == engine_->Atlas().Generation(); }

uint64_t GlyphText::Generation() const { return engine_->Atlas().Generation(); }

int GlyphText::PageCount() const { return engine_->Atlas().PageCount(); }

AtlasPageView GlyphText::Page(int index) const {
    const AtlasPage& p = engine_->Atlas().Page(index);
    // Hands out the page's own pixel pointer, not a copy, so use it before the atlas changes.
    return {p.width, p.height, p.pixels.data(), p.dirty, p.resized, p.dirtyRect.x, p.dirtyRect.y, p.dirtyRect.w,
            p.dirtyRect.h};
}

void GlyphText::ClearDirty(int index) { engine_->Atlas().ClearDirty(index); }

}  // namespace engine::gl
