/*
 * Does for UI text what the mesh functions do for 3-D text: each call finds the component again,
 * and an object without one reads as an empty font or size 0.
 */
#include "data/TextTargets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game::text_targets {

bool HasUiText(const engine::GameObject& object) { return object.GetComponent<engine::ui::Text>() != nullptr; }

std::string UiTextFont(const engine::GameObject& object) {
    auto* text = object.GetComponent<engine::ui::Text>();
    return text ? text->Style().font : std::string();
}

int UiTextFontSize(const engine::GameObject& object) {
    auto* text = object.GetComponent<engine::ui::Text>();
    return text ? static_cast<int>(text->Style().fontSize) : 0;
}

void SetUiText(const engine::GameObject& object, const std::string& shown, const std::string& font) {
    auto* text = object.GetComponent<engine::ui::Text>();
    if (!text) return;
    text->SetText(shown);
    // EditStyle is reached only for a font that is given and differs from the present one.
    if (!font.empty() && text->Style().font != font) text->EditStyle().font = font;
}

}  // namespace game::text_targets
