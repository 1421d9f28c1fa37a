#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Dresses the four money-level models of a character in the skins chosen for each level.
class PlayerSkin {
public:
    void Init(engine::GameObject* obj);
    // Applies the stored skin of levels 1 to 4.
    void UpdateSkin();
    // Applies skin `SkinID` to level `Level` (1 to 4).
    void EquipLevel(int Level, int SkinID);

    // The material names of a skin row ("hair,body,shoes"), none for an unknown row.
    static std::optional<std::vector<std::string>> GetData(int ID);
    static void SetMaterials(engine::Renderer* _R, int Index, std::shared_ptr<engine::Material> _M);

private:
    engine::Ref<engine::Transform> m_Level[4];
};

}  // namespace game
