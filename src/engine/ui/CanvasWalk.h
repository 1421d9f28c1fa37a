#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/UITypes.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class Canvas;
class Graphic;

// A graphic as drawn this frame: where it lands on screen and what clips and fades it.
struct GraphicEntry {
    Graphic* graphic = nullptr;
    int depth = 0;                       // draw order inside its batch
    float alpha = 1.f;                   // canvas groups multiplied
    bool blocksRaycasts = true;
    std::array<Vec2, 4> screenCorners{};  // bottom-left, top-left, top-right, bottom-right
    std::optional<Rect> clipRect;        // rect masks, screen pixels
    std::optional<Rect> hitClip;         // rect masks and stencil masks, for hit tests
    int stencilDepth = 0;                // stencil masks above it
    bool writesStencil = false;          // it is a stencil mask's own graphic
    bool drawn = true;                   // false: culled by a rect mask, or a hidden mask graphic

    Rect ScreenBounds() const;
    bool ContainsScreenPoint(Vec2 p) const;
};

// A world renderer placed inside a canvas (an object without a rect: a model turning in a
// window, a star's particle burst). It draws with its canvas, after the graphics before it
// in the hierarchy, and the cameras skip it.
struct ModelEntry {
    Renderer* renderer = nullptr;
    size_t drawAfter = 0;          // graphics of the batch drawn before it
    std::optional<Rect> clipRect;  // rect masks above it, screen pixels
    int stencilDepth = 0;          // stencil masks above it
};

// Graphics of one sorting canvas in draw order.
struct CanvasBatch {
    const Canvas* canvas = nullptr;
    std::pair<int, int> sortKey{0, 0};
    int sequence = 0;  // tie-break between equal keys: the order canvases were found
    std::vector<GraphicEntry> entries;
    std::vector<ModelEntry> models;  // in hierarchy order
};

// Walks a root canvas's hierarchy into batches (a nested canvas that overrides sorting
// gets its own), in hierarchy order.
void WalkCanvas(const Canvas& root, std::vector<CanvasBatch>& out);
// The same, taking new batches from `spare` first so their entry storage is reused.
void WalkCanvas(const Canvas& root, std::vector<CanvasBatch>& out, std::vector<CanvasBatch>& spare);

}  // namespace engine::ui
