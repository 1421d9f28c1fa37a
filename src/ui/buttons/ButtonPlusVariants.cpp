/*
 * Extends the sounding button with a reaction table, a keyboard key and a long press. A key press
 * is fed through the same virtual pointer handlers as the mouse, so the long-press timing works
 * for both. That timing either runs as a routine while the button is held or is measured once on
 * release, depending on activeType.
 */
#include "ui/buttons/ButtonPlusVariants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace game {

using engine::ui::PointerEventData;
using engine::ui::SelectionState;

void ButtonPlusState::Awake() {
    _state = std::make_unique<UIButtonStateHandle>();
    ButtonPlus::Awake();
}

void ButtonPlusState::DoStateTransition(SelectionState state, bool instant) {
    ButtonPlus::DoStateTransition(state, instant);
    // Transitions that arrive before Awake find no handle and reach only the base class.
    if (_state) _state->OnStateChange(*this, UIButtonStateHandle::FromSelection(state), stateChange);
}

std::function<bool()>& ButtonPlusKey::isAllowPress() {
    static std::function<bool()> predicate;
    return predicate;
}

bool ButtonPlusKey::Allowed() {
    const auto& predicate = isAllowPress();
    return !predicate || predicate();
}

void ButtonPlusKey::Update() {
    ButtonPlus::Update();
    if (!IsInteractable() || key == engine::KeyCode::None) return;
    PointerEventData left = LeftButtonEvent();
    if (_isKeyDown) {
        // The release edge or, should it have been missed while the button was not
        // interactable, the key found up: either ends the press with exactly one click.
        if (engine::Input::GetKeyUp(key) || !engine::Input::GetKey(key)) {
            _isKeyDown = false;
            if (Allowed()) {
                // Virtual: in ButtonPlusLong this also ends the long-press timing begun by
                // OnPointerDown.
                OnPointerUp(left);
                onClick.Invoke();
                m_ClickSound.PlayClick(left);
            }
        }
    } else if (engine::Input::GetKeyDown(key) && Allowed()) {
        _isKeyDown = true;
        m_ClickSound.PlayEnter();
        OnPointerDown(left);
    }
}

void ButtonPlusLong::OnEnable() {
    ButtonPlusKey::OnEnable();
    isDown = false;
    hasDownEnum = false;
    downTime = 0.f;
}

void ButtonPlusLong::OnPointerDown(PointerEventData& data) {
    ButtonPlusKey::OnPointerDown(data);
    if (!IsInteractable()) return;
    if (Timed()) {
        isDown = true;
        // hasDownEnum stays set while a timing routine runs, so a second press cannot start
        // another beside it.
        if (!hasDownEnum) StartRoutine(DownTiming());
    } else {
        downTime = engine::Time::RealtimeSinceStartup();
    }
}

void ButtonPlusLong::OnPointerUp(PointerEventData& data) {
    ButtonPlusKey::OnPointerUp(data);
    if (!IsInteractable()) return;
    if (Timed()) {
        isDown = false;
        return;
    }
    // Zero in downTime means that no press is recorded, so the time is tested against a tolerance
    // relative to its size: at 100 seconds it is 0.0001.
    float tolerance = std::max(0.000001f * std::fabs(downTime), std::numeric_limits<float>::min() * 8.f);
    bool pressed = std::fabs(downTime) > tolerance;
    if (pressed && engine::Time::RealtimeSinceStartup() - downTime >= pressDurationTime) Press(data);
    downTime = 0.f;
}

void ButtonPlusLong::OnPointerExit(PointerEventData& data) {
    ButtonPlusKey::OnPointerExit(data);
    if (!IsInteractable()) return;
    isDown = false;
    downTime = 0.f;
}

engine::Routine ButtonPlusLong::DownTiming() {
    float start = engine::Time::RealtimeSinceStartup();
    hasDownEnum = true;
    while (true) {
        if (!isDown) {
            hasDownEnum = false;
            co_return;
        }
        if (engine::Time::RealtimeSinceStartup() - start >= pressDurationTime) {
            PointerEventData data = LeftButtonEvent();
            Press(data);
            // The repeating mode skips this exit and start stays unchanged, so once the duration
            // has passed Press runs again each frame until isDown clears.
            if (activeType == LongClickActive::DownTimeOutOnce) {
                hasDownEnum = false;
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

void ButtonPlusLong::Press(PointerEventData&) {
    m_ClickSound.PlayLongClick();
    m_onLongClick.Invoke();
}

}  // namespace game
