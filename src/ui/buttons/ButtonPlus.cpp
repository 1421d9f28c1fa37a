/*
 * Adds sound feedback to the toolkit button: handlers check that the button can be used, play a
 * named sound and leave the press itself to the base class.
 */
#include "ui/buttons/ButtonPlus.h"

#include "resources/SoundManager.h"

namespace game {

void ButtonClickSound::PlayClick(const engine::ui::PointerEventData& data) const {
    if (data.button == engine::ui::InputButton::Left) Play(clickSound);
}

void ButtonClickSound::Play(const std::string& name) {
    if (!name.empty()) SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}

void ButtonPlus::OnPointerEnter(engine::ui::PointerEventData& data) {
    Button::OnPointerEnter(data);
    if (IsInteractable()) m_ClickSound.PlayEnter();
}

void ButtonPlus::OnPointerClick(engine::ui::PointerEventData& data) {
    // Checked before the sound, because PlayClick looks at the mouse button alone and would sound
    // on a disabled button.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_ClickSound.PlayClick(data);
    Button::OnPointerClick(data);
}

engine::ui::PointerEventData ButtonPlus::LeftButtonEvent() {
    engine::ui::PointerEventData data;
    data.button = engine::ui::InputButton::Left;
    return data;
}

}  // namespace game
