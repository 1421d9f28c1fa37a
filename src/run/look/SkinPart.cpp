/*
 * Recolours the separate pieces of a runner's look to match a skin material. LoadSkinMaterial
 * supplies the skin, Dress picks the pieces under a look that name the given renderer path and
 * slot, and Wear copies one colour onto each.
 */
#include "run/look/SkinPart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/GameLog.h"

namespace game {

void SkinPart::Wear(const engine::Material& skin) {
    if (!skin.HasColor(colorProperty)) return;
    auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    // The piece keeps its own shader; only its colour changes (on its own material copy).
    renderer->GetMaterial()->SetMainColor(skin.GetColor(colorProperty));
}

// Both the path and the slot have to match exactly; a null root is ignored.
void SkinPart::Dress(engine::Transform* lookRoot, const std::string& path, int slot, const engine::Material& skin) {
    if (!lookRoot) return;
    for (SkinPart* part : lookRoot->GetGameObject()->GetComponentsInChildren<SkinPart>(true))
        if (part->follows == path && part->slot == slot) part->Wear(skin);
}

void RegisterSkinParts() {
    engine::ComponentRegistry::Instance()
        .Register<SkinPart>("SkinPart")
        .Field("follows", &SkinPart::follows)
        .Field("slot", &SkinPart::slot)
        .Field("colorProperty", &SkinPart::colorProperty);
}

std::shared_ptr<engine::Material> LoadSkinMaterial(const std::string& name) {
    const std::string asset = "Skins/" + name;
    auto& library = engine::MaterialLibrary::Instance();
    // A material the library already holds is returned before the file check, so that check and
    // the error apply only to names not found there.
    if (auto known = library.Find(asset)) return known;
    if (name.empty() || !engine::Resources::Exists("Materials/" + asset)) {
        GameLog::Error("PlayerSkin: no skin material \"{0}\" (Materials/{1}.json)", name, asset);
        return nullptr;
    }
    return library.Get(asset);
}

}  // namespace game
