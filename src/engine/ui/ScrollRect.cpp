/*
 * Scrolls a content rect inside a view rect by drag, wheel, inertia, elastic return and normalized
 * position. UpdateBounds measures both rects in view space, and CalculateOffset tells how far the
 * content must move back to cover the view again. Pointer handlers move the content at once, while
 * LateUpdate springs it back, lets it glide, tracks drag velocity and reports changes to the
 * scrollbars and onValueChanged. Code that reads the stored bounds needs UpdateBounds first, since
 * either rect may have changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

namespace {
// Critically damped spring towards `target`, as used for elastic edges.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is 0. Callers must pass a dt above 0, because
    // the overshoot branch divides by it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The step has reached or passed the target, so it stops there; with output equal to target
    // the velocity becomes 0.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (viewport) return viewport.Get();
    return RectOf(GetGameObject());
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.f);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    if (!view) return;
    viewBounds_ = view->GetRect();
    if (!content) {
        contentBounds_ = {};
        return;
    }
    // Content corners in view space.
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    Mat4 toView = view->WorldToLocalMatrix() * content->LocalToWorldMatrix();
    for (const auto& c : content->LocalCorners()) {
        Vec2 p(toView * Vec4(c, 1.f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Vec2 size = max - min, centre = (min + max) * 0.5f;
    // Content smaller than the view is treated as filling it, around its pivot.
    Vec2 excess = viewBounds_.Size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // Take a view of 0..100 and content at 60..100 with pivot 1: the centre goes from 80
            // to 50 and the bounds become 0..100. The pivot edge stays put and the slack is added
            // on the other side.
            centre[axis] -= excess[axis] * (content->Pivot()[axis] - 0.5f);
            size[axis] = viewBounds_.Size()[axis];
        }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // delta is a move not yet made. With a view of 0..100 and content of 0..300, a delta of 20
        // gives an offset of -20, while -250 leaves the far edge at 50 and gives 50.
        float min = contentBounds_.Min()[axis] + delta[axis], max = contentBounds_.Max()[axis] + delta[axis];
        float maxOffset = viewBounds_.Max()[axis] - max;
        float minOffset = viewBounds_.Min()[axis] - min;
        if (minOffset < -0.001f) offset[axis] = minOffset;
        else if (maxOffset > 0.001f) offset[axis] = maxOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Flattens out towards viewSize and keeps the sign: a pull of 100 in a view of 100 gives about
    // 35.5.
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    if (!horizontal) position.x = content->AnchoredPosition().x;
    if (!vertical) position.y = content->AnchoredPosition().y;
    if (position != content->AnchoredPosition()) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) velocity_ = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vec2(0.f);
    ScreenPointToLocalPoint(*ViewRect(), data.position, pointerStartLocalCursor_);
    // OnDrag measures from this start, not from the last event, so clamping and rubber banding do
    // not pile up during a drag.
    contentStartPosition_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != InputButton::Left || !IsActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!ScreenPointToLocalPoint(*ViewRect(), data.position, local)) return;
    UpdateBounds();
    Vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content back on the edge; the elastic case then lets it out again by less, so
    // 100 past the edge of a 100 view becomes about 35.5.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vec2 delta = data.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above: content moves down
    // When just one axis scrolls, a stronger wheel movement on the other axis drives it.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset(Vec2(0.f));
    if (!dragging_ && dt > 0 && (offset != Vec2(0.f) || velocity_ != Vec2(0.f))) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The decay follows elapsed time, not frame count: at a rate of 0.25 a speed of
                // 1000 falls to 500 in half a second. Speeds under 1 are cut to 0 so the glide
                // ends.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs the last recorded position, so it must come before UpdatePrevData. At a dt of 0.02
        // the velocity moves a fifth of the way to the new one, which smooths uneven pointer
        // movement.
        Vec2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(dt * 10.f, 1.f);
    }
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        content->AnchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    if (!content) return;
    prevPosition_ = content->AnchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    Vec2 n = NormalizedPosition();
    if (horizontalScrollbar) {
        // Pulling past the edge shrinks the handle: a view of 100 and content of 400 give 0.25,
        // but 0.2 with an offset of 20.
        float size = contentBounds_.width > 0 ? (viewBounds_.width - std::abs(offset.x)) / contentBounds_.width : 1.f;
        horizontalScrollbar->SetSize(std::clamp(size, 0.f, 1.f));
        horizontalScrollbar->SetValueWithoutNotify(n.x);
    }
    if (verticalScrollbar) {
        float size = contentBounds_.height > 0 ? (viewBounds_.height - std::abs(offset.y)) / contentBounds_.height : 1.f;
        verticalScrollbar->SetSize(std::clamp(size, 0.f, 1.f));
        verticalScrollbar->SetValueWithoutNotify(n.y);
    }
}

Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vec2 out(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = contentBounds_.Size()[axis], viewSize = viewBounds_.Size()[axis];
        float contentMin = contentBounds_.Min()[axis], viewMin = viewBounds_.Min()[axis];
        // Equal sizes would divide by zero, so this case answers 0 or 1. Otherwise 0 lines up the
        // min edges and 1 the max edges: a view of 0..100 with content at -150..250 gives 150 /
        // 300 = 0.5.
        if (contentSize <= viewSize) out[axis] = viewMin > contentMin ? 1.f : 0.f;
        else out[axis] = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    if (!content) return;
    // Pending layout may change the content's size, so it is settled before the hidden length is
    // measured.
    if (auto* rect = content.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    UpdateBounds();
    float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // For a value of 0.5, a view starting at 0 and 300 hidden, the content's min edge belongs at
    // -150. The gap from its present min edge is added to the local position.
    float contentMinPosition = viewBounds_.Min()[axis] - value * hidden;
    Vec3 local = content->LocalPosition();
    float newLocal = local[axis] + contentMinPosition - contentBounds_.Min()[axis];
    if (std::abs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        content->SetLocalPosition(local);
        // Leftover speed would otherwise carry the content away from the position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace engine::ui
