/*
 * Applies a button's new state to the objects listed in its reaction rows. OnStateChange stores
 * the state, informs the callback, then runs the rows in table order; Exec decides per row whether
 * to recolour, show, hide or grey its objects. The stored state serves both to detect repeats and
 * to pick the colour.
 */
#include "ui/buttons/UIButtonStateHandle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace game {

void UIButtonStateHandle::OnStateChange(engine::ui::Selectable& btn, State state, const std::vector<StateChange>& rows) {
    State previous = _state;
    // Stored before the rows run, because _ColorSame takes its colour from _state and would
    // otherwise use the previous one.
    _state = state;
    if (onStateChange) onStateChange(btn.GetGameObject(), static_cast<int>(state));
    for (const auto& row : rows) Exec(btn, row, state, state == previous);
}

void UIButtonStateHandle::Exec(engine::ui::Selectable& btn, const StateChange& row, State state, bool isRepeat) {
    // A row with removeRepeat off is applied again even when the state has not changed.
    if (isRepeat && row.removeRepeat) return;
    bool match = state == row.state;
    switch (row.handle) {
        case Handle::SameColor: _ColorSame(btn, row.objs); break;
        case Handle::Show: _Show(row.objs, match); break;
        // Show and Hide act on both outcomes: a Hide row for Disabled hides its objects on
        // Disabled and shows them again on any other state.
        case Handle::Hide: _Show(row.objs, !match); break;
        case Handle::GreyUse: _Gray(btn, row.objs, match); break;
        case Handle::GreyDisable: _Gray(btn, row.objs, !match); break;
        case Handle::SameToken:
        case Handle::DifferentToken: break;
    }
}

void UIButtonStateHandle::_Show(const std::vector<engine::Ref<engine::GameObject>>& objs, bool isShow) {
    for (const auto& obj : objs)
        if (obj) obj->SetActive(isShow);
}

void UIButtonStateHandle::_Gray(engine::ui::Selectable&, const std::vector<engine::Ref<engine::GameObject>>& objs,
                                bool isGray) {
    for (const auto& ref : objs) {
        engine::GameObject* obj = ref.Get();
        if (!obj) continue;
        auto* image = obj->GetComponent<engine::ui::Image>();
        if (!image) continue;
        image->SetGrey(isGray);
        // Toggling the object makes the image rebuild its mesh at once.
        bool wasActive = obj->ActiveSelf();
        obj->SetActive(!wasActive);
        obj->SetActive(wasActive);
    }
}

void UIButtonStateHandle::_ColorSame(engine::ui::Selectable& btn, const std::vector<engine::Ref<engine::GameObject>>& objs) const {
    engine::Color color = GetColor(_state, btn.colors);
    for (const auto& ref : objs) {
        engine::GameObject* obj = ref.Get();
        if (!obj) continue;
        // A graphic takes precedence; the renderer's material is coloured only on objects without
        // one.
        if (auto* graphic = obj->GetComponent<engine::ui::Graphic>()) {
            graphic->SetColor(color);
        } else if (auto* renderer = obj->GetComponent<engine::Renderer>()) {
            if (auto material = renderer->GetMaterial()) material->SetMainColor(color);
        }
    }
}

engine::Color UIButtonStateHandle::GetColor(State state, const engine::ui::ColorBlock& colors) {
    switch (state) {
        case State::Highlighted: return colors.highlightedColor;
        case State::Pressed: return colors.pressedColor;
        case State::Selected: return colors.selectedColor;
        case State::Disabled: return colors.disabledColor;
        // Normal and None both end here.
        default: return colors.normalColor;
    }
}

}  // namespace game
