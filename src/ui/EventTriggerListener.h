#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace game {

// Event data of the selection and navigation events (no pointer involved).
struct BaseEventData {
    engine::Ref<engine::GameObject> selectedObject;
    bool used = false;
};
enum class MoveDirection { Left, Up, Right, Down, None };
struct AxisEventData : BaseEventData {
    engine::Vec2 moveVector{0.f};
    MoveDirection moveDir = MoveDirection::None;
};

// Receivers of the selection and navigation events.
struct ISelectionEventHandler {
    virtual ~ISelectionEventHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
    virtual void OnSelect(BaseEventData& data) = 0;
    virtual void OnDeselect(BaseEventData& data) = 0;
    virtual void OnMove(AxisEventData& data) = 0;
    virtual void OnSubmit(BaseEventData& data) = 0;
    virtual void OnCancel(BaseEventData& data) = 0;
};

// The per-object hub through which screens react to touches: fetch it with Get and set
// the handler fields. Clicks may be blocked for a while after each accepted click. Without
// an onDrag handler, drags pass to the nearest ancestor that takes them, so a tappable card
// still scrolls its list (and a drag that scrolled does not end in a click).
class EventTriggerListener : public engine::Component,
                             public engine::ui::IPointerEnterHandler,
                             public engine::ui::IPointerExitHandler,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::IPointerClickHandler,
                             public engine::ui::IInitializePotentialDragHandler,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IDragHandler,
                             public engine::ui::IEndDragHandler,
                             public engine::ui::IScrollHandler,
                             public ISelectionEventHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject* go)>;
    using BaseDelegate = std::function<void(BaseEventData& eventData)>;
    using PointDelegate = std::function<void(engine::ui::PointerEventData& eventData)>;
    using AxisDelegate = std::function<void(AxisEventData& eventData)>;
    using BoolDelegate = std::function<void(bool isPressed)>;

    // Null for a missing or destroyed object; otherwise its listener, added when missing.
    static EventTriggerListener* Get(engine::GameObject* go);

    VoidDelegate onEnable;
    BaseDelegate onCancel, onDeselect, onSelect, onSubmit, onUpdateSelected;
    PointDelegate onDrag, onInitializePotentialDrag, onPointerClick, onPointerDown, onPointerEnter, onPointerExit,
        onPointerUp, onScroll;
    AxisDelegate onMove;
    BoolDelegate onPress;

    void SetDelayTime(float time) { m_delayTime = time; }
    float DelayTime() const { return m_delayTime; }
    // Clicks are accepted now.
    bool CanClick() const;

    void OnEnable() override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;

private:
    // The ancestor that takes the drags this listener does not handle, or null.
    engine::GameObject* DragReceiver() const;

    float m_delayTime = 0.f;
    // Game time until which clicks are dropped. A time rather than a waiting routine, so a
    // button deactivated during the interval is never left dead.
    double m_blockedUntil = -1.0;
};

}  // namespace game
