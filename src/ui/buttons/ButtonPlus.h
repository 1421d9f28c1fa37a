#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace game {

// Plays a button's feedback sounds by name; an empty name stays silent.
struct ButtonClickSound {
    std::string enterSound;
    std::string clickSound;
    std::string longClickSound;

    void PlayEnter() const { Play(enterSound); }
    // Only a left-button click sounds, as only it presses the button.
    void PlayClick(const engine::ui::PointerEventData& data) const;
    void PlayLongClick() const { Play(longClickSound); }

private:
    static void Play(const std::string& name);
};

// The game's extended button: a button that gives sound feedback on enter and click.
class ButtonPlus : public engine::ui::Button {
public:
    ButtonClickSound m_ClickSound;

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;

protected:
    static engine::ui::PointerEventData LeftButtonEvent();
};

}  // namespace game
