#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"
#include "ui/buttons/ButtonPlus.h"
#include "ui/buttons/UIButtonStateHandle.h"

namespace game {

// An extended button whose state changes drive its own reaction table.
class ButtonPlusState : public ButtonPlus {
public:
    std::vector<UIButtonStateHandle::StateChange> stateChange;

    // Null before the component wakes.
    UIButtonStateHandle* StateHandle() { return _state.get(); }
    bool interactable() const { return Interactable(); }
    // The button's own transition tells the rows the new state; they keep its effect.
    void set_interactable(bool on) { SetInteractable(on); }

    void Awake() override;

protected:
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;

private:
    std::unique_ptr<UIButtonStateHandle> _state;
};

// An extended button that a keyboard key presses as well.
class ButtonPlusKey : public ButtonPlus {
public:
    engine::KeyCode key = engine::KeyCode::None;
    // When set and answering false, key presses are ignored.
    static std::function<bool()>& isAllowPress();

    bool IsKeyDown() const { return _isKeyDown; }
    void Update() override;

private:
    static bool Allowed();
    bool _isKeyDown = false;
};

// A key button that also reports a long press.
class ButtonPlusLong : public ButtonPlusKey {
public:
    enum class LongClickActive { PointerUp = 0, DownTimeOutOnce = 1, DownTimeOutRepert = 2 };
    using LongClickEvent = engine::ui::UIEvent<>;

    float pressDurationTime = 1.f;
    LongClickActive activeType = LongClickActive::DownTimeOutOnce;

    LongClickEvent& onLongClick() { return m_onLongClick; }
    bool IsDown() const { return isDown; }
    bool HasDownEnum() const { return hasDownEnum; }

    void OnEnable() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void Press(engine::ui::PointerEventData& data);

private:
    bool Timed() const { return activeType != LongClickActive::PointerUp; }
    engine::Routine DownTiming();

    LongClickEvent m_onLongClick;
    float downTime = 0.f;
    bool isDown = false;
    bool hasDownEnum = false;
};

}  // namespace game
