/*
 * Passes the pointer, selection and navigation events of one object on to the std::function fields
 * that screens set, and ignores events whose field is empty. Two paths do more. A click is dropped
 * while the game time is below m_blockedUntil, and a drag without an onDrag handler goes to an
 * ancestor that DragReceiver looks up afresh at every drag step.
 */
#include "ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    // An object about to be destroyed is refused too, as a listener added now would vanish with
    // it.
    if (!go || !go->IsAlive() || go->IsDestroyPending()) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

// The initial -1 lets the first click through, and the end of the interval itself already counts
// as open.
bool EventTriggerListener::CanClick() const { return engine::Time::GameTimeAsDouble() >= m_blockedUntil; }

void EventTriggerListener::OnEnable() {
    if (onEnable) onEnable(GetGameObject());
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData& data) {
    if (!CanClick()) return;
    if (onPointerClick) onPointerClick(data);
    // The interval starts after the handler has run, so a delay set inside it already applies.
    // With a delay of 0.5, a click at 10.0 blocks until 10.5: one at 10.3 is dropped, one at 10.5
    // passes.
    if (m_delayTime > 0.f) m_blockedUntil = engine::Time::GameTimeAsDouble() + m_delayTime;
}

void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData& data) {
    if (onPress) onPress(true);
    if (onPointerDown) onPointerDown(data);
}

void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData& data) {
    if (onPress) onPress(false);
    if (onPointerUp) onPointerUp(data);
}

void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData& data) {
    if (onPointerEnter) onPointerEnter(data);
}
void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData& data) {
    if (onPointerExit) onPointerExit(data);
}
engine::GameObject* EventTriggerListener::DragReceiver() const {
    if (onDrag) return nullptr;
    // The search starts at the parent because this component is itself an IDragHandler: starting
    // here would find this object and send the event back to it.
    engine::GameObject* self = GetGameObject();
    return self ? engine::ui::ExecuteEvents::GetEventHandler<engine::ui::IDragHandler>(self->Parent()) : nullptr;
}

void EventTriggerListener::OnInitializePotentialDrag(engine::ui::PointerEventData& data) {
    if (onInitializePotentialDrag) onInitializePotentialDrag(data);
    if (engine::GameObject* receiver = DragReceiver())
        engine::ui::ExecuteEvents::Execute<engine::ui::IInitializePotentialDragHandler>(
            receiver, data, &engine::ui::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventTriggerListener::OnBeginDrag(engine::ui::PointerEventData& data) {
    engine::GameObject* receiver = DragReceiver();
    // With an onDrag handler or no ancestor to scroll, the click stays possible.
    if (!receiver) return;
    // The finger moved the list: lifting it over this object is no tap.
    data.eligibleForClick = false;
    engine::ui::ExecuteEvents::Execute<engine::ui::IBeginDragHandler>(receiver, data, &engine::ui::IBeginDragHandler::OnBeginDrag);
}

void EventTriggerListener::OnDrag(engine::ui::PointerEventData& data) {
    if (onDrag) {
        onDrag(data);
        return;
    }
    if (engine::GameObject* receiver = DragReceiver())
        engine::ui::ExecuteEvents::Execute<engine::ui::IDragHandler>(receiver, data, &engine::ui::IDragHandler::OnDrag);
}

void EventTriggerListener::OnEndDrag(engine::ui::PointerEventData& data) {
    if (engine::GameObject* receiver = DragReceiver())
        engine::ui::ExecuteEvents::Execute<engine::ui::IEndDragHandler>(receiver, data, &engine::ui::IEndDragHandler::OnEndDrag);
}
void EventTriggerListener::OnScroll(engine::ui::PointerEventData& data) {
    if (onScroll) onScroll(data);
}
void EventTriggerListener::OnUpdateSelected(BaseEventData& data) {
    if (onUpdateSelected) onUpdateSelected(data);
}
void EventTriggerListener::OnSelect(BaseEventData& data) {
    if (onSelect) onSelect(data);
}
void EventTriggerListener::OnDeselect(BaseEventData& data) {
    if (onDeselect) onDeselect(data);
}
void EventTriggerListener::OnMove(AxisEventData& data) {
    if (onMove) onMove(data);
}
void EventTriggerListener::OnSubmit(BaseEventData& data) {
    if (onSubmit) onSubmit(data);
}
void EventTriggerListener::OnCancel(BaseEventData& data) {
    if (onCancel) onCancel(data);
}

}  // namespace game
