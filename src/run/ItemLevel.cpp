/*
 * Moves a front along the road that splits the level money into two looks: items behind it use
 * m_TargetLevel, the rest m_CurLevel. LevelUp sets the levels and starts the front, Update
 * advances it and re-shows the linked items it crosses, and the look and effect getters compare an
 * item's z with the front.
 */
#include "run/ItemLevel.h"

#include <algorithm>

#include "run/Item.h"
#include "run/Player.h"
#include "run/RoadManager.h"
#include "run/RunServices.h"

namespace game {

void ItemLevel::Init() {
    m_MoneyLevel1 = {"Money1", "Money4", "Money8", "Money6"};
    m_MoneyLevel2 = {"Money2", "Money5", "Money9", "Money7"};
    m_EffectLevel = {EffectType::Effect_GetMoney1, EffectType::Effect_GetMoney1, EffectType::Effect_GetGoldbrick,
                     EffectType::Effect_GetDiamond};
}

void ItemLevel::Clear() {
    m_CurLevel = 0;
    m_TargetLevel = 0;
    m_IsStart = false;
}

void ItemLevel::ResetForMap() {
    Clear();
    HideEffects();
    // The list holds raw pointers, so it must be emptied before the items are destroyed.
    m_MoneyItemLst.clear();
}

void ItemLevel::HideEffects() {
    if (m_Effect1) m_Effect1->Hide();
    if (m_Effect2) m_Effect2->Hide();
    m_Effect1.reset();
    m_Effect2.reset();
}

void ItemLevel::LinkItem(Item& _item) { m_MoneyItemLst.push_back(&_item); }

int ItemLevel::LevelIndex(const Item& _item) const {
    // With the front at 40, current level 0 and target 2, an item at 35 gets 2 and one at 40 still
    // gets 0.
    int index = m_PosZ > _item.GetPosZ() ? m_TargetLevel : m_CurLevel;
    return std::clamp(index, 0, 3);
}

const std::string& ItemLevel::GetObjName(int Index, const Item& _item) const {
    static const std::string kNone;
    const auto& looks = Index != 0 ? m_MoneyLevel2 : m_MoneyLevel1;
    size_t i = static_cast<size_t>(LevelIndex(_item));
    return i < looks.size() ? looks[i] : kNone;
}

EffectType ItemLevel::GetEffectName(int, const Item& _item) const {
    size_t i = static_cast<size_t>(LevelIndex(_item));
    return i < m_EffectLevel.size() ? m_EffectLevel[i] : EffectType::Effect_GetMoney1;
}

void ItemLevel::LevelUp(int Level) {
    // A rise during a sweep makes the earlier target the look ahead of the new front.
    m_CurLevel = m_TargetLevel;
    if (Level - 1 <= m_TargetLevel || m_MoneyItemLst.empty()) return;
    HideEffects();
    m_TargetLevel = Level - 1;
    Player* player = Player::Current();
    m_PosZ = (player ? player->GetPosZ() : 0.f) - 5.f;
    const RunServices& services = RunServices::Instance();
    m_Effect1 = services.PlayEffect(EffectType::Effect_Guangbo, {0.f, 0.f, m_PosZ}, 0.f);
    m_Effect2 = services.PlayEffect(EffectType::Effect_Guangbo, {0.f, 5.f, m_PosZ}, 0.f);
    m_IsStart = true;
}

void ItemLevel::Update(float time) {
    if (!m_IsStart) return;
    const RoadManager& road = RoadManager::Instance();
    if (m_PosZ >= road.GetEndPos()) {
        HideEffects();
        m_IsStart = false;
        m_CurLevel = m_TargetLevel;
        return;
    }
    float old = m_PosZ;
    m_PosZ = old + m_Speed * time;
    if (m_Effect1) m_Effect1->SetPosZ(m_PosZ);
    if (m_Effect2) {
        if (road.IsInHeightRoad({0.f, 0.f, m_PosZ})) {
            m_Effect2->Show(0.f);
            m_Effect2->SetPosZ(m_PosZ);
        } else {
            m_Effect2->Hide();
        }
    }
    for (Item* item : m_MoneyItemLst) {
        float z = item->GetPosZ();
        // Both ends count: an item exactly at m_PosZ still reads the old level, and the next step,
        // starting at that z, re-shows it with the new one.
        if (item->IsShow() && old <= z && z <= m_PosZ) {
            item->Hide();
            item->Show();
        }
    }
}

}  // namespace game
