/*
 * Puts the materials named by a skin row onto the renderers of the four level models. Init looks
 * up the level roots and must run first, since EquipLevel does nothing for a level without a root.
 * UpdateSkin feeds the stored skin of each level to EquipLevel, which splits the row's names,
 * walks the slot table and writes each loaded material into its renderer. A missing material or
 * child skips that slot and leaves the others to be dressed.
 */
#include "run/PlayerSkin.h"

#include "data/ActorTables.h"
#include "data/MyDataManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/GameLog.h"
#include "foundation/Utils.h"
#include "run/PlayHooks.h"
#include "run/look/SkinPart.h"

namespace game {

namespace {

// One material slot of one level's model. The path is relative to the level root, and `slot` is
// the index in the renderer's material list.
struct SkinSlot {
    int level;
    const char* path;
    int slot;
    size_t part;  // 0 hair, 1 body, 2 shoes
};

constexpr const char* kShoeL = "Root_M/Hip_L/Knee_L/Ankle_L/Toes_L/ToesEnd_L/nhanvienshoe_L";
constexpr const char* kShoeR = "Root_M/Hip_R/Knee_R/Ankle_R/Toes_R/ToesEnd_R/nhanvienshoe_R";
constexpr const char* kBody = "geo/congnhan_2/body_congnhan";
constexpr const char* kHair = "geo/congnhan_2/hair_congnhan";

// Levels 1 and 4 have no shoe entries, so a third name in their skin row goes unused. The body
// material sits in slot 2 on levels 2 and 3 but in slot 0 on the others.
constexpr SkinSlot kSlots[] = {
    {1, kBody, 0, 1}, {1, kHair, 0, 0},
    {2, kBody, 2, 1}, {2, kHair, 0, 0}, {2, kShoeL, 0, 2}, {2, kShoeR, 0, 2},
    {3, kBody, 2, 1}, {3, "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/HeadEnd_M/hair_1", 0, 0},
    {3, kShoeL, 0, 2}, {3, kShoeR, 0, 2},
    {4, "geo/boss_5/hair_boss", 0, 0}, {4, "geo/boss_5/body_boss", 0, 1},
};

// Keeps empty parts so that positions stay fixed: "a,,c" gives three parts, and an empty text
// gives one empty part. Spaces are not trimmed.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

// Level n is stored at index n - 1. A null object empties all four entries.
void PlayerSkin::Init(engine::GameObject* obj) {
    for (int i = 0; i < 4; ++i) {
        engine::Transform* level = obj ? obj->GetTransform()->Find("Level" + std::to_string(i + 1)) : nullptr;
        m_Level[i] = level;
    }
}

void PlayerSkin::UpdateSkin() {
    for (int level = 1; level <= 4; ++level) EquipLevel(level, MyDataManager::GetSkinID(level));
}

// An empty name field counts as no data, the same as an unknown row, so a returned list has at
// least one part.
std::optional<std::vector<std::string>> PlayerSkin::GetData(int ID) {
    const ActorDataCharacterData* row = ActorDataCharacterDataManager::Instance().Find(ID);
    if (!row || row->MaterialName.empty()) return std::nullopt;
    return SplitComma(row->MaterialName);
}

// Works on a copy of the whole list and sets it back. Writing index 2 to a one-material renderer
// grows the list to three and leaves entry 1 null.
void PlayerSkin::SetMaterials(engine::Renderer* _R, int Index, std::shared_ptr<engine::Material> _M) {
    if (!_R || Index < 0) return;
    std::vector<std::shared_ptr<engine::Material>> materials = _R->SharedMaterials();
    if (static_cast<size_t>(Index) >= materials.size()) materials.resize(static_cast<size_t>(Index) + 1);
    materials[static_cast<size_t>(Index)] = std::move(_M);
    _R->SetSharedMaterials(std::move(materials));
}

void PlayerSkin::EquipLevel(int Level, int SkinID) {
    if (Level < 1 || Level > 4) return;
    engine::Transform* root = m_Level[Level - 1].Get();
    if (!root) return;
    std::optional<std::vector<std::string>> names = GetData(SkinID);
    if (!names || names->empty()) return;
    for (const SkinSlot& slot : kSlots) {
        if (slot.level != Level) continue;
        // A row with too few parts leaves the slots it cannot name as they are.
        if (slot.part >= names->size()) {
            GameLog::Warn("PlayerSkin: skin {0} names no material {1} for level {2}", SkinID, slot.part, Level);
            continue;
        }
        std::shared_ptr<engine::Material> material = LoadSkinMaterial((*names)[slot.part]);
        if (!material) continue;
        engine::Transform* child = root->Find(slot.path);
        if (!child) continue;
        // A child without a renderer passes null, which SetMaterials ignores; Dress is still
        // called for it.
        SetMaterials(child->GetGameObject()->GetComponent<engine::Renderer>(), slot.slot, material);
        SkinPart::Dress(root, slot.path, slot.slot, *material);
    }
}

}  // namespace game
