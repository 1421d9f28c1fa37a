#pragma once

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace game::text_targets {

// The UI text and the 3-D text mesh of an object, reached from separate files because the
// two engine headers cannot be included together.
bool HasUiText(const engine::GameObject& object);
std::string UiTextFont(const engine::GameObject& object);
int UiTextFontSize(const engine::GameObject& object);
void SetUiText(const engine::GameObject& object, const std::string& text, const std::string& font);

bool HasTextMesh(const engine::GameObject& object);
std::string TextMeshFont(const engine::GameObject& object);
void SetTextMesh(const engine::GameObject& object, const std::string& text, const std::string& font);

}  // namespace game::text_targets
