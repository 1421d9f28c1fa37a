/*
 * Reduces pointer flags, the current selection and interactability to one state, and fades the
 * target graphic's tint towards that state's colour. The pointer handlers store a flag and call
 * RefreshState, which asks CurrentState for the result and starts a transition only if it differs
 * from the shown state or the call is instant. Update catches changes that arrive without a call
 * and advances the fade that DoStateTransition set up.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    RefreshState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && GroupStateOf(GetGameObject()).interactable; }

// The order of the tests is the priority: disabled beats pressed, and pressed beats the rest. A
// selected object under the pointer shows Highlighted, because the Selected test requires the
// pointer to be outside.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    EventSystem* events = EventSystem::Current();
    if (events && events->SelectedGameObject() == GetGameObject() && !pointerInside_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetGameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // Cleared so that a widget disabled in mid-press does not come back pressed. The instant
    // refresh in OnEnable then applies the colour again even if shownState_ has not changed.
    pointerDown_ = pointerInside_ = false;
    if (targetGraphic) targetGraphic->SetTint(Color::White());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    pointerDown_ = true;
    RefreshState(false);
}
void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    pointerDown_ = false;
    RefreshState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    SelectionState state = CurrentState();
    lastInteractable_ = IsInteractable();
    if (state == shownState_ && !instant) return;
    shownState_ = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a * colors.colorMultiplier};
    // Starting from the tint shown now lets a transition interrupt another one without a jump in
    // colour.
    fadeFrom_ = targetGraphic->Tint();
    fadeTo_ = c;
    fadeElapsed_ = 0;
    fadeDuration_ = instant ? 0.f : colors.fadeDuration;
    if (fadeDuration_ <= 0) targetGraphic->SetTint(c);
}

void Selectable::Update() {
    // Groups and selection change without telling us; poll the cheap inputs.
    if (IsInteractable() != lastInteractable_ || CurrentState() != shownState_) RefreshState(false);
    if (fadeDuration_ > 0 && targetGraphic) {
        fadeElapsed_ += Time::UnscaledDeltaTime();
        // With a fade of 0.1 and frames of 0.025, t runs 0.25, 0.5, 0.75, 1. The clamp keeps a
        // long frame from overshooting, and reaching 1 ends the fade.
        float t = std::min(fadeElapsed_ / fadeDuration_, 1.f);
        targetGraphic->SetTint(Lerp(fadeFrom_, fadeTo_, t));
        if (t >= 1.f) fadeDuration_ = 0;
    }
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
