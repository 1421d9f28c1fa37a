#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlRenderer.h"

namespace engine::ui {
struct GraphicEntry;
}

namespace engine::gl {

// Draws the UI toolkit's canvases over the frame, back to front as the UI system sorted
// them: graphic meshes to screen pixels, rect masks as scissor, stencil masks nested
// through the stencil buffer, canvas-group alpha and tints multiplied into the vertices;
// world renderers inside a canvas (meshes lit, particles, sprites, trails, lines) drawn in
// their place in the hierarchy, depth-tested, inside the canvas's clip and stencil.
class UiPass {
public:
    // Makes UI labels lay out through the renderer's text engine, so they share its atlas.
    explicit UiPass(GlyphText& text);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(OverlayContext& context);
    // The world renderers inside canvases this frame, which Draw shows with their windows.
    void ListModels(std::vector<const Renderer*>& out) const;

private:
    struct StencilState;
    void RebuildMeshes();
    GLuint TextureFor(const std::string& key, int page, OverlayContext& context);
    void Emit(const ui::GraphicEntry& entry, OverlayContext& context, bool stencilOnly);
    void SetStencil(OverlayContext& context, int depth, int op);

    GlyphText& text_;
    std::vector<const ui::GraphicEntry*> masks_;  // stencil masks whose children are being drawn
};

}  // namespace engine::gl
