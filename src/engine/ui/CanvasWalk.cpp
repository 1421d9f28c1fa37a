/*
 * Flattens a canvas hierarchy into batches of graphic and model entries whose corners and clips
 * are in screen space. The walk is depth first, a parent before its children, and passes its state
 * down by value, so what one object changes reaches its descendants but not its siblings. Batches
 * collect in the caller's vector and are named by index. The camera has to be looked up before the
 * first visit, because projection reads it. Hit tests later work from the corners stored in each
 * entry.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

namespace {

// Twice the signed area of triangle a, b, p: negative when p is to the right of a->b with y up,
// zero on the line. For a=(0,0), b=(0,10), p=(5,5) it is 0*5 - 10*5 = -50.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

struct WalkState {
    // An index rather than a pointer, since adding a batch can reallocate the vector.
    size_t batch = 0;
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // No value means nothing clips yet, which is different from a clip that has shrunk to nothing.
    std::optional<Rect> clip;
    std::optional<Rect> hitClip;
    int stencilDepth = 0;
};

// The first mask supplies the clip as it is; later ones intersect with it, so a nested mask cannot
// widen what an outer one allows.
std::optional<Rect> Narrow(const std::optional<Rect>& current, const Rect& r) {
    return current ? current->Intersect(r) : r;
}

class Walker {
public:
    Walker(const Canvas& root, std::vector<CanvasBatch>& out, std::vector<CanvasBatch>* spare)
        : root_(root), out_(out), spare_(spare) {}

    void Run() {
        // The root's camera is fixed for the walk; finding it climbs the hierarchy.
        camera_ = root_.Camera();
        WalkState state;
        // Opened before the visit so that the state has a valid index. An inactive root therefore
        // still leaves one empty batch behind.
        state.batch = NewBatch(root_);
        Visit(*root_.GetGameObject(), state, true);
    }

private:
    // The same mapping as the root canvas's WorldToScreen.
    Vec2 ToScreen(const Vec3& world) const {
        // Without a camera, world x and y are taken as pixels and z is dropped.
        return camera_ ? camera_->WorldToScreenPoint(world) : Vec2(world.x, world.y);
    }

    size_t NewBatch(const Canvas& canvas) {
        CanvasBatch batch;
        // A spare batch brings the entry storage of an earlier frame along.
        if (spare_ && !spare_->empty()) {
            batch = std::move(spare_->back());
            spare_->pop_back();
            // Clearing keeps the vectors' capacity. The remaining fields are overwritten below, so
            // nothing from the earlier frame survives.
            batch.entries.clear();
            batch.models.clear();
        }
        batch.canvas = &canvas;
        batch.sortKey = canvas.SortKey();
        // The size before the push, so it equals the batch's own index and keeps counting when
        // several roots share one vector.
        batch.sequence = static_cast<int>(out_.size());
        out_.push_back(std::move(batch));
        return out_.size() - 1;
    }

    // Gives the axis-aligned box around the projected corners, so a rotated rect yields a box
    // larger than itself. The inset (left, bottom, right, top) is in canvas units: with a scale
    // factor of 2, an inset of 10 moves that edge by 20 pixels.
    Rect ScreenRectOf(const RectTransform& rect, const Vec4& inset = Vec4(0.f)) const {
        auto corners = rect.WorldCorners();
        Vec2 min(1e30f), max(-1e30f);
        for (const auto& c : corners) {
            Vec2 s = ToScreen(c);
            min = glm::min(min, s);
            max = glm::max(max, s);
        }
        float scale = root_.ScaleFactor();
        return Rect::MinMax(min.x + inset.x * scale, min.y + inset.y * scale, max.x - inset.z * scale, max.y - inset.w * scale);
    }

    // The components the walk reads, from the rect's cache when there is a rect.
    struct Found {
        Canvas* canvas = nullptr;
        Mask* mask = nullptr;
        Graphic* graphic = nullptr;
        RectMask2D* rectMask = nullptr;
    };

    template <class F>
    static void ForEachCanvasGroup(const GameObject& go, const RectTransform* rect, F&& f) {
        if (!rect) {
            for (auto* group : go.GetComponents<CanvasGroup>()) f(*group);
            return;
        }
        for (const auto& entry : rect->UIComponents().CanvasGroups())
            if (!entry.component->IsDestroyPending()) f(*entry.as);
    }

    // Both returns fill the result by position, so their order has to match the field order of
    // Found.
    static Found Find(const GameObject& go, const RectTransform* rect) {
        if (!rect)
            return {go.GetComponent<Canvas>(), go.GetComponent<Mask>(), go.GetComponent<Graphic>(),
                    go.GetComponent<RectMask2D>()};
        const UIComponentCache& c = rect->UIComponents();
        return {c.FirstCanvas(), c.FirstMask(), c.FirstGraphic(), c.FirstRectMask()};
    }

    // The order of steps matters: sorting and groups affect the object's own graphic, while its
    // masks are applied after that graphic is recorded and so reach its descendants only.
    void Visit(GameObject& go, WalkState state, bool isRoot) {
        if (!go.ActiveInHierarchy()) return;
        auto* rect = RectOf(&go);
        const Found found = Find(go, rect);
        // The root already has its batch; without this test a root with overrideSorting set would
        // open a second one.
        if (!isRoot)
            if (Canvas* canvas = found.canvas; canvas && canvas->IsActiveAndEnabled() && canvas->overrideSorting)
                state.batch = NewBatch(*canvas);
        ForEachCanvasGroup(go, rect, [&state](CanvasGroup& group) {
            if (!group.IsActiveAndEnabled()) return;
            // Replaces the inherited values instead of combining them. Under a parent alpha of
            // 0.5, a group with alpha 0.5 gives 0.25, or 0.5 when it ignores its parents.
            if (group.ignoreParentGroups) {
                state.alpha = group.alpha;
                state.interactable = group.interactable;
                state.blocksRaycasts = group.blocksRaycasts;
            } else {
                state.alpha *= group.alpha;
                state.interactable = state.interactable && group.interactable;
                state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
            }
        });
        Mask* mask = found.mask;
        bool masking = mask && mask->IsActiveAndEnabled() && rect;
        if (Graphic* graphic = found.graphic; graphic && graphic->IsActiveAndEnabled() && rect) {
            graphic->MarkDirtyIfStale();
            // Fetched after a possible NewBatch and not used past the recursion below, as either
            // can move the batches in memory.
            auto& batch = out_[state.batch];
            GraphicEntry& e = batch.entries.emplace_back();
            e.graphic = graphic;
            // Equals the entry's index, so depth restarts at 0 in each batch.
            e.depth = static_cast<int>(batch.entries.size()) - 1;
            e.alpha = state.alpha;
            e.blocksRaycasts = state.blocksRaycasts;
            auto corners = rect->WorldCorners();
            for (size_t i = 0; i < 4; ++i) e.screenCorners[i] = ToScreen(corners[i]);
            e.clipRect = state.clip;
            e.hitClip = state.hitClip;
            e.stencilDepth = state.stencilDepth;
            e.writesStencil = masking;
            // The entry stays in the list with its depth and stencil flag; only its drawn flag
            // changes.
            if (masking && !mask->showMaskGraphic) e.drawn = false;
            if (e.clipRect && !e.clipRect->Overlaps(e.ScreenBounds())) e.drawn = false;
            graphic->SetDepth(e.depth);
        }
        if (masking) {
            // Drawing is cut by the stencil, so the clip rect is left alone; hit tests get the
            // mask's bounding box instead.
            state.stencilDepth += 1;
            state.hitClip = Narrow(state.hitClip, ScreenRectOf(*rect));
        }
        if (RectMask2D* rectMask = found.rectMask; rectMask && rectMask->IsActiveAndEnabled() && rect) {
            Rect r = ScreenRectOf(*rect, rectMask->padding);
            state.clip = Narrow(state.clip, r);
            state.hitClip = Narrow(state.hitClip, r);
        }
        if (!rect) AddModel(go, state);
        // Recursing last, in child order, puts children over their parent and later siblings over
        // earlier ones.
        for (const auto& child : go.Children()) Visit(*child, state, false);
    }

    // Only objects without a rect are looked at, so UI hierarchies pay nothing for this.
    // Meshes, particles, sprites, trails and lines draw with the canvas; text meshes are
    // left to the cameras. A particle system without particles (a burst played out, which
    // stays active) is left out, so it does not break the canvas's batching.
    void AddModel(GameObject& go, const WalkState& state) {
        auto* renderer = go.GetComponent<Renderer>();
        if (!renderer || renderer->Kind() == RendererKind::Text || !renderer->IsActiveAndEnabled()) return;
        if (auto* particles = dynamic_cast<ParticleSystem*>(renderer); particles && particles->ParticleCount() == 0)
            return;
        auto& batch = out_[state.batch];
        // The entry count so far is the draw position: with three graphics recorded, the model
        // comes after indices 0 to 2 and before 3.
        batch.models.push_back({renderer, batch.entries.size(), state.clip, state.stencilDepth});
    }

    const Canvas& root_;
    const IUICamera* camera_ = nullptr;
    std::vector<CanvasBatch>& out_;
    std::vector<CanvasBatch>* spare_;
};

}  // namespace

Rect GraphicEntry::ScreenBounds() const {
    Vec2 min = screenCorners[0], max = screenCorners[0];
    for (const auto& c : screenCorners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return Rect::MinMax(min.x, min.y, max.x, max.y);
}

// The bounds test also rejects a rect collapsed to a horizontal or vertical line, where points on
// the line would give four zero products and pass. For corners (0,0), (0,10), (10,10), (10,0) and
// p=(5,5), all four products are -50, so the point is inside.
bool GraphicEntry::ContainsScreenPoint(Vec2 p) const {
    Rect bounds = ScreenBounds();
    if (bounds.width <= 0 || bounds.height <= 0 || !bounds.Contains(p)) return false;
    // Corners run clockwise in y-up space (or counter-clockwise when mirrored); inside
    // means the same side of all four edges.
    float c0 = Cross(screenCorners[0], screenCorners[1], p), c1 = Cross(screenCorners[1], screenCorners[2], p);
    float c2 = Cross(screenCorners[2], screenCorners[3], p), c3 = Cross(screenCorners[3], screenCorners[0], p);
    bool allNeg = c0 <= 0 && c1 <= 0 && c2 <= 0 && c3 <= 0;
    bool allPos = c0 >= 0 && c1 >= 0 && c2 >= 0 && c3 >= 0;
    return allNeg || allPos;
}

// Appends without clearing, so a caller that reuses the vector has to empty it first.
void WalkCanvas(const Canvas& root, std::vector<CanvasBatch>& out) { Walker(root, out, nullptr).Run(); }

void WalkCanvas(const Canvas& root, std::vector<CanvasBatch>& out, std::vector<CanvasBatch>& spare) {
    Walker(root, out, &spare).Run();
}

}  // namespace engine::ui
