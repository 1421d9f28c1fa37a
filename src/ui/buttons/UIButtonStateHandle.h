#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {
class GameObject;
}

namespace game {

// Turns a button's visual state changes into effects on other objects, row by row of a
// reaction table set up in the template.
class UIButtonStateHandle {
public:
    // 0..4 are the toolkit's selection states; None means "no state received yet".
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4, None = 5 };
    enum class Handle { SameColor = 0, Show = 1, Hide = 2, GreyUse = 3, GreyDisable = 4, SameToken = 5, DifferentToken = 6 };

    struct StateChange {
        bool removeRepeat = true;
        State state = State::Disabled;
        std::vector<engine::Ref<engine::GameObject>> objs;
        Handle handle = Handle::SameColor;
        std::string token;  // kept for templates; no handle reads it
    };

    std::function<void(engine::GameObject*, int)> onStateChange;

    State state() const { return _state; }

    void OnStateChange(engine::ui::Selectable& btn, State state, const std::vector<StateChange>& rows);
    void Exec(engine::ui::Selectable& btn, const StateChange& row, State state, bool isRepeat);
    static void _Show(const std::vector<engine::Ref<engine::GameObject>>& objs, bool isShow);
    static void _Gray(engine::ui::Selectable& btn, const std::vector<engine::Ref<engine::GameObject>>& objs, bool isGray);
    void _ColorSame(engine::ui::Selectable& btn, const std::vector<engine::Ref<engine::GameObject>>& objs) const;
    static engine::Color GetColor(State state, const engine::ui::ColorBlock& colors);

    static State FromSelection(engine::ui::SelectionState s) { return static_cast<State>(static_cast<int>(s)); }

private:
    State _state = State::None;
};

}  // namespace game
