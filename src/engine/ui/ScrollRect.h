#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

class Scrollbar;

// Moves a content rect inside a viewport by dragging, with elastic or clamped edges and
// inertia. The velocity decays by the deceleration rate per second and is set to exactly
// zero once below one unit per second. Drag handlers are virtual for lists that need
// their own (paging, nested scrolling).
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vec2> onValueChanged;

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 v);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    void StopMovement() { velocity_ = Vec2(0.f); }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    virtual void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);

private:
    void UpdatePrevData();
    void UpdateScrollbars(Vec2 offset);
    static float RubberDelta(float overStretching, float viewSize);

    Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{0.f};
    Vec2 velocity_{0.f};
    Vec2 pointerStartLocalCursor_{0.f};
    Vec2 contentStartPosition_{0.f};
    bool dragging_ = false;
    bool hasPrevData_ = false;
};

}  // namespace engine::ui
