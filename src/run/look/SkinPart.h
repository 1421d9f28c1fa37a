#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

// A piece of a runner look's clothes. A skin puts its material on one slot of the look's
// body renderer; our looks are built from many primitives, so every piece that belongs to
// that garment carries a SkinPart naming the renderer and slot it dresses with, and which
// of the skin material's colours it wears ("_Color" for the top, "_BottomColor" for the
// trousers).
class SkinPart : public engine::Component {
public:
    std::string follows;  // path of the body renderer from the look's root
    int slot = 0;
    std::string colorProperty = "_Color";

    // Tints this piece with the skin's colour; a skin without that colour leaves it.
    void Wear(const engine::Material& skin);

    // Every SkinPart under `lookRoot` that follows `path` and `slot` wears `skin`.
    static void Dress(engine::Transform* lookRoot, const std::string& path, int slot, const engine::Material& skin);
};

void RegisterSkinParts();

// The skin material "Materials/Skins/<name>"; a name with no such file is logged and gives
// none, so the piece keeps what it wears.
std::shared_ptr<engine::Material> LoadSkinMaterial(const std::string& name);

}  // namespace game
