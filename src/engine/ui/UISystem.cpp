/*
 * Keeps the registered canvases and turns them into sorted batches of graphic entries, which
 * drawing and raycasts share. A refresh fits the canvases, rebuilds queued layouts and then walks,
 * in that order, so the entries carry finished positions. Raycast, RaycastAll and EntryOf read the
 * batches of the last walk and see later changes only after another refresh. Canvases are held by
 * Ref and may be gone; FitCanvases drops the empty ones, and Walk dereferences the rest without a
 * check.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

UISystem& UISystem::Ensure() {
    Engine& engine = Engine::Instance();
    // One call brings up both systems, so callers need not create the event system themselves.
    engine.GetOrAddSystem<EventSystem>();
    return engine.GetOrAddSystem<UISystem>();
}

void UISystem::AddCanvas(Canvas* canvas) {
    // A canvas listed twice would be walked twice, and its graphics would appear in two sets of
    // batches.
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    // Refs whose canvas is already gone are swept out on the same pass.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

void UISystem::FitCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    const InputSystem& input = Engine::Instance().GetInput();
    for (auto& c : canvases_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) c->FitToScreen(input.ScreenWidth(), input.ScreenHeight(), input.Dpi());
}

void UISystem::Walk() {
    // Last frame's batches become spares, so a steady frame allocates no entry storage.
    for (auto& batch : batches_) spareBatches_.push_back(std::move(batch));
    // The moved-from batches are still elements of the vector and must go before the walk appends
    // new ones.
    batches_.clear();
    for (auto& c : canvases_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) WalkCanvas(*c, batches_, spareBatches_);
    // Compares the sort key alone; batches with equal keys keep their walk order, so the one
    // walked later is drawn on top.
    auto byKey = [](const CanvasBatch& a, const CanvasBatch& b) { return a.sortKey < b.sortKey; };
    // Usually already in order; the stable sort would take a buffer every frame.
    if (!std::is_sorted(batches_.begin(), batches_.end(), byKey))
        std::stable_sort(batches_.begin(), batches_.end(), byKey);
}

void UISystem::Refresh() {
    RefreshLayout();
    Walk();
}

void UISystem::RefreshLayout() {
    FitCanvases();
    LayoutRebuilder::RebuildQueued();
}

void UISystem::LateUpdate() {
    Refresh();
    // Meshes are built just for graphics the walk put into a batch.
    for (auto& batch : batches_)
        for (auto& entry : batch.entries) entry.graphic->Mesh();
}

RaycastResult UISystem::Raycast(Vec2 screenPoint) const {
    // Batches and entries are stored back to front, so walking both in reverse makes the first
    // match the top-most one.
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch)
        for (auto e = batch->entries.rbegin(); e != batch->entries.rend(); ++e) {
            if (!e->graphic->RaycastTarget() || !e->blocksRaycasts) continue;
            // A null hitClip means the entry is not clipped; a point outside the clip falls
            // through to what lies beneath.
            if (e->hitClip && !e->hitClip->Contains(screenPoint)) continue;
            if (!e->ContainsScreenPoint(screenPoint)) continue;
            // The graphic has its own say in its local space and may refuse a point inside its
            // rect, which lets the search go on below it.
            Vec3 local = e->graphic->GetTransform()->InverseTransformPoint(Vec3(screenPoint, 0.f));
            if (!e->graphic->IsRaycastLocationValid(Vec2(local))) continue;
            return {e->graphic->GetGameObject(), e->graphic, batch->canvas, batch->sortKey, e->depth, screenPoint};
        }
    return {};
}

std::vector<RaycastResult> UISystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> out;
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch)
        for (auto e = batch->entries.rbegin(); e != batch->entries.rend(); ++e) {
            if (!e->graphic->RaycastTarget() || !e->blocksRaycasts) continue;
            if (e->hitClip && !e->hitClip->Contains(screenPoint)) continue;
            if (!e->ContainsScreenPoint(screenPoint)) continue;
            out.push_back({e->graphic->GetGameObject(), e->graphic, batch->canvas, batch->sortKey, e->depth, screenPoint});
        }
    return out;
}

// The pointer leads into batches_, so it must not be kept past the next Refresh or LateUpdate.
const GraphicEntry* UISystem::EntryOf(const Graphic* graphic) const {
    for (const auto& batch : batches_)
        for (const auto& e : batch.entries)
            if (e.graphic == graphic) return &e;
    return nullptr;
}

}  // namespace engine::ui
