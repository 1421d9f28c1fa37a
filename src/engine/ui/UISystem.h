#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class Canvas;

// Once per frame, after components' LateUpdate: fits root canvases to the screen,
// rebuilds queued layouts, walks every canvas into draw order and rebuilds dirty
// meshes. The renderer reads Batches(); the event system raycasts against them.
class UISystem final : public EngineSystem {
public:
    // The UI systems of the running engine, created on first use.
    static UISystem& Ensure();

    int Order() const override { return 1000; }
    void LateUpdate() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // Canvas fit and layout now, then the walk; what LateUpdate does, minus meshes.
    void Refresh();
    // Canvas fit and layout only, for a frame that raycasts nothing.
    void RefreshLayout();
    // Batches sorted back to front (the last is drawn on top).
    const std::vector<CanvasBatch>& Batches() const { return batches_; }
    // The top-most raycast target under a screen point, from the last Refresh.
    RaycastResult Raycast(Vec2 screenPoint) const;
    // Every raycast target under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    // The entry drawn for a graphic in the last walk, or null.
    const GraphicEntry* EntryOf(const Graphic* graphic) const;

private:
    void FitCanvases();
    void Walk();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<CanvasBatch> batches_;
    std::vector<CanvasBatch> spareBatches_;
};

}  // namespace engine::ui
