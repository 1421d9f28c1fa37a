/*
 * Turns anchors, pivot and size delta into a rect and a local position relative to the parent's
 * rect. The setters store their value and go through one recalculation, which keeps the anchored
 * position and, if the rect changed, passes the change down to the children and then to listeners
 * on the same object. The anchored position is not stored but derived from the local position and
 * a cached reference point, so that point must be current before either is converted to the other.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Returns null for a null object and for one whose transform is not a RectTransform.
RectTransform* RectOf(const GameObject* object) {
    if (!object) return nullptr;
    Transform* transform = object->GetTransform();
    // Nearly every UI transform is exactly a RectTransform; the type test is far cheaper
    // than a dynamic_cast, which stays for subclasses.
    if (typeid(*transform) == typeid(RectTransform)) return static_cast<RectTransform*>(transform);
    return dynamic_cast<RectTransform*>(transform);
}

// Looks at the direct parent only; a plain transform in between gives null.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = Parent();
    return parent ? RectOf(parent->GetGameObject()) : nullptr;
}

Vec2 RectTransform::AnchoredPosition() const { return Vec2(LocalPosition()) - anchorReference_; }

Vec3 RectTransform::AnchoredPosition3D() const {
    Vec2 a = AnchoredPosition();
    return {a.x, a.y, LocalPosition().z};
}

void RectTransform::SetAnchorMin(const Vec2& v) {
    anchorMin_ = v;
    Reapply();
}
void RectTransform::SetAnchorMax(const Vec2& v) {
    anchorMax_ = v;
    Reapply();
}
void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Reapply();
}
void RectTransform::SetPivot(const Vec2& v) {
    pivot_ = v;
    Reapply();
}
void RectTransform::SetSizeDelta(const Vec2& v) {
    sizeDelta_ = v;
    Reapply();
}

// Leaves z alone and skips the write when x and y already match.
void RectTransform::SetAnchoredPosition(const Vec2& v) {
    Vec2 local = anchorReference_ + v;
    const Vec3& current = LocalPosition();
    if (current.x != local.x || current.y != local.y) SetLocalPosition({local.x, local.y, current.z});
}

void RectTransform::SetAnchoredPosition3D(const Vec3& v) {
    SetLocalPosition({anchorReference_.x + v.x, anchorReference_.y + v.y, v.z});
}

// Moves the min edges and holds the max edges still. On one axis with size 100, pivot 0.5 and
// position 60, an offset of 20 gives size 80 and position 70, so the max edge stays at 110.
void RectTransform::SetOffsetMin(const Vec2& v) {
    Vec2 offset = v - OffsetMin();
    Vec2 anchored = AnchoredPosition() + offset * (Vec2(1.f) - pivot_);
    sizeDelta_ -= offset;
    Reapply();
    // Set after Reapply, which would otherwise restore the position held before the resize.
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const Vec2& v) {
    Vec2 offset = v - OffsetMax();
    Vec2 anchored = AnchoredPosition() + offset * pivot_;
    sizeDelta_ += offset;
    Reapply();
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[i] : 0.f;
    // Removes the part the anchors contribute: for size 200 in a parent of 500 with anchors at
    // 0.25 and 0.75, the delta is 200 - 250 = -50.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Reapply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.f : 0.f;
    anchorMin_[axis] = anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    Reapply();
    Vec2 anchored = AnchoredPosition();
    // Converts the inset to a pivot position. Inset 10, size 100 and pivot 0.5 give 60 from a left
    // or bottom edge and -60 from a right or top one.
    anchored[axis] = fromEnd ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch() {
    anchorMin_ = Vec2(0.f);
    anchorMax_ = Vec2(1.f);
    sizeDelta_ = Vec2(0.f);
    Reapply();
    SetAnchoredPosition(Vec2(0.f));
}

// Recomputes the rect and the reference point from the stored values and the parent's current
// rect. Nested calls return at once while it is running.
void RectTransform::Reapply() {
    if (applying_) return;
    applying_ = true;
    // Must be read before the reference point changes, since it is derived from it; writing it
    // back below moves the local position along with the anchors.
    Vec2 anchored = AnchoredPosition();
    Rect parentRect;
    if (RectTransform* parent = ParentRect()) parentRect = parent->GetRect();
    Vec2 parentMin = parentRect.Min(), parentSize = parentRect.Size();
    Vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    Vec2 anchorMinPoint = parentMin + anchorMin_ * parentSize;
    Vec2 anchorMaxPoint = parentMin + anchorMax_ * parentSize;
    anchorReference_ = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * pivot_;
    // The rect is relative to the pivot, so its origin is the pivot: size 100 with pivot 0.25
    // spans -25 to 75.
    Rect newRect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    bool rectChanged = !(newRect == rect_);
    rect_ = newRect;
    SetAnchoredPosition(anchored);
    applying_ = false;
    // Runs after the guard is cleared, so listeners may call setters on this rect.
    if (rectChanged) NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = GetGameObject();
    if (!go) return;
    // Children come first, so listeners see them already fitted to the new size. A child whose own
    // rect does not change notifies nobody, which ends the descent there.
    for (const auto& child : go->Children())
        if (auto* rect = RectOf(child.get())) rect->Reapply();
    for (const auto& c : go->Components())
        if (auto* listener = dynamic_cast<IRectChangeListener*>(c.get())) listener->OnRectTransformDimensionsChange();
}

// Clockwise from the lower left; PixelAdjustedRect relies on corners 0 and 2 being the min and
// max.
std::array<Vec3, 4> RectTransform::LocalCorners() const {
    return {Vec3(rect_.XMin(), rect_.YMin(), 0.f), Vec3(rect_.XMin(), rect_.YMax(), 0.f),
            Vec3(rect_.XMax(), rect_.YMax(), 0.f), Vec3(rect_.XMax(), rect_.YMin(), 0.f)};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    auto corners = LocalCorners();
    const Mat4& m = LocalToWorldMatrix();
    for (auto& c : corners) c = Vec3(m * Vec4(c, 1.f));
    return corners;
}

Rect RectTransform::PixelAdjustedRect() const {
    // World space of an overlay canvas is screen pixels; snap there and come back.
    auto corners = WorldCorners();
    Vec3 min = InverseTransformPoint({std::round(corners[0].x), std::round(corners[0].y), corners[0].z});
    Vec3 max = InverseTransformPoint({std::round(corners[2].x), std::round(corners[2].y), corners[2].z});
    return Rect::MinMax(min.x, min.y, max.x, max.y);
}

}  // namespace engine::ui
