/*
 * Reads and writes the 3-D text mesh of an object, looking the component up on each call and doing
 * nothing, or returning an empty font name, when there is none.
 */
#include "data/TextTargets.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace game::text_targets {

bool HasTextMesh(const engine::GameObject& object) { return object.GetComponent<engine::TextMesh>() != nullptr; }

std::string TextMeshFont(const engine::GameObject& object) {
    auto* mesh = object.GetComponent<engine::TextMesh>();
    return mesh ? mesh->FontName() : std::string();
}

void SetTextMesh(const engine::GameObject& object, const std::string& shown, const std::string& font) {
    auto* mesh = object.GetComponent<engine::TextMesh>();
    if (!mesh) return;
    mesh->SetText(shown);
    // An empty font means keep the present one.
    if (!font.empty() && mesh->FontName() != font) mesh->SetFontName(font);
}

}  // namespace game::text_targets
