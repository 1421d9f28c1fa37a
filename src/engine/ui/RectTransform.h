#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/ui/UIComponentCache.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

// Components that react when their object's rect changes size or shape.
class IRectChangeListener {
public:
    virtual ~IRectChangeListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

// A transform placed by anchors inside its parent's rect. The local position stays the
// truth for placement (tweens may move it); the anchored position is read back from it
// against the anchor reference point last applied, so a parent resize keeps it.
class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };

    const Vec2& AnchorMin() const { return anchorMin_; }
    const Vec2& AnchorMax() const { return anchorMax_; }
    const Vec2& Pivot() const { return pivot_; }
    const Vec2& SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const;
    Vec3 AnchoredPosition3D() const;
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    Vec2 OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_); }

    void SetAnchorMin(const Vec2& v);
    void SetAnchorMax(const Vec2& v);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& v);
    void SetSizeDelta(const Vec2& v);
    void SetAnchoredPosition(const Vec2& v);
    void SetAnchoredPosition3D(const Vec3& v);
    void SetOffsetMin(const Vec2& v);
    void SetOffsetMax(const Vec2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent (anchors 0..1, no offsets).
    void Stretch();

    // In local space: origin at the pivot.
    const Rect& GetRect() const { return rect_; }
    // Snapped so its corners fall on whole screen pixels of the canvas it is drawn in.
    Rect PixelAdjustedRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> LocalCorners() const;
    std::array<Vec3, 4> WorldCorners() const;

    // Recomputes rect and local position from the parent's rect, then the children.
    void Reapply();
    RectTransform* ParentRect() const;

    static bool VectorsEqual(const Vec2& a, const Vec2& b) { return math::NearlyEqual(a, b); }
    static bool VectorsEqual(const Vec3& a, const Vec3& b) { return math::NearlyEqual(a, b); }

    // The object's UI components by role, kept in step with its component list.
    const UIComponentCache& UIComponents() const {
        components_.Sync(*GetGameObject());
        return components_;
    }

    void Awake() override { Reapply(); }
    void OnTransformParentChanged() override { Reapply(); }

private:
    void NotifyDimensionsChanged();

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100.f, 100.f};
    Vec2 anchorReference_{0.f};  // parent-space point the anchored position is measured from
    Rect rect_{-50.f, -50.f, 100.f, 100.f};
    bool applying_ = false;
    mutable UIComponentCache components_;
};

RectTransform* RectOf(const GameObject* object);

}  // namespace engine::ui
