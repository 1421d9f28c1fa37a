/*
 * Passes a label's string and style to the current text service and turns the returned quads into
 * mesh vertices. SetText and EditStyle only mark the label dirty; OnPopulateMesh later stores a
 * new layout_, which CurrentLayout, TextureKey and MarkDirtyIfStale read.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/TextService.h"

namespace engine::ui {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
    SetLayoutDirty();
}

// The dirty marks are set before the caller writes, so call this for each round of edits. A write
// through a reference kept past the next rebuild marks nothing.
TextStyle& Text::EditStyle() {
    SetVerticesDirty();
    SetLayoutDirty();
    return style_;
}

TextLayoutSettings Text::Settings(Vec2 box) const {
    TextLayoutSettings s;
    s.font = style_.font;
    s.fontSize = style_.fontSize;
    s.style = style_.fontStyle;
    s.alignment = style_.alignment;
    s.lineSpacing = style_.lineSpacing;
    s.bestFit = style_.bestFit;
    s.bestFitMinSize = style_.minSize;
    s.bestFitMaxSize = style_.maxSize;
    s.richText = style_.richText;
    s.horizontalOverflow = style_.horizontalOverflow;
    s.verticalOverflow = style_.verticalOverflow;
    s.color = GetColor();
    s.size = box;
    // Glyphs are rasterised at screen resolution so scaled canvases stay crisp.
    if (Canvas* canvas = GetCanvas()) s.pixelsPerUnit = canvas->ScaleFactor();
    return s;
}

float Text::PreferredWidth() const {
    TextLayoutSettings s = Settings({0, 0});
    s.bestFit = false;
    return TextServices::Current().Measure(text_, s).preferredWidth;
}

float Text::PreferredHeight() const {
    // Wrapping makes the height depend on the width, so the rect's present width goes in and has
    // to be settled before this is asked.
    RectTransform* rect = GetRect();
    TextLayoutSettings s = Settings({rect ? rect->GetRect().width : 0.f, 0.f});
    s.bestFit = false;
    return TextServices::Current().Measure(text_, s).preferredHeight;
}

const TextLayout& Text::CurrentLayout() {
    // Comes first because layout_ is written while the mesh is populated.
    Mesh();
    return layout_;
}

// The page of the first glyph; a label spanning pages lists each in its mesh's page ranges.
std::string Text::TextureKey() const {
    int page = layout_.quads.empty() ? 0 : layout_.quads.front().page;
    return TextServices::Current().AtlasPageKey(page);
}

void Text::MarkDirtyIfStale() {
    if (!MeshDirty() && !TextServices::Current().IsCurrent(layout_)) SetVerticesDirty();
}

void Text::OnPopulateMesh(UIMesh& mesh) {
    const Rect& r = GetRect()->GetRect();
    layout_ = TextServices::Current().Layout(text_, Settings(r.Size()));
    // Layout space is y down from the box's top-left corner.
    for (const TextQuad& q : layout_.quads) {
        // A range opens whenever the page changes, which keeps glyph order: quads on pages 0, 0,
        // 1, 0 give three ranges of 12, 6 and 6 indices.
        if (mesh.pages.empty() || mesh.pages.back().page != q.page)
            mesh.pages.push_back({q.page, static_cast<uint32_t>(mesh.indices.size()), 0});
        float x0 = r.XMin() + q.rect.xMin, x1 = r.XMin() + q.rect.xMax;
        // Flips y: with the rect's top at 20, a quad from 2 to 12 in layout space spans 18 down to
        // 8.
        float yTop = r.YMax() - q.rect.yMin, yBottom = r.YMax() - q.rect.yMax;
        auto v = [&](float x, float y, float u, float w) { return UIVertex{{x, y, 0.f}, q.color, {u, w}}; };
        mesh.AddQuad(v(x0, yBottom, q.uv.xMin, q.uv.yMax), v(x0, yTop, q.uv.xMin, q.uv.yMin),
                     v(x1, yTop, q.uv.xMax, q.uv.yMin), v(x1, yBottom, q.uv.xMax, q.uv.yMax));
        mesh.pages.back().indexCount += 6;
    }
}

}  // namespace engine::ui
