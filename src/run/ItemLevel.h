#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "run/PlayHooks.h"

namespace game {

class Item;

// The level money (1010, 1011) looks and picks up by the runner's highest money level; a
// level rise sends a glowing front along the road that re-makes the money it passes.
class ItemLevel : public Singleton<ItemLevel> {
public:
    static constexpr float m_Speed = 25.f;

    // Fills the looks and effects by level index.
    void Init();
    void Clear();
    // A new map: levels 0, sweep stopped, glows hidden, the old map's items forgotten.
    void ResetForMap();
    void LinkItem(Item& _item);
    void LevelUp(int Level);
    void Update(float time);
    const std::string& GetObjName(int Index, const Item& _item) const;
    EffectType GetEffectName(int Index, const Item& _item) const;
    int GetCurLevel() const { return m_CurLevel; }
    int GetTargetLevel() const { return m_TargetLevel; }
    float PosZ() const { return m_PosZ; }
    bool IsStart() const { return m_IsStart; }
    size_t MoneyItemCount() const { return m_MoneyItemLst.size(); }

private:
    int LevelIndex(const Item& _item) const;
    void HideEffects();

    int m_CurLevel = 0;
    int m_TargetLevel = 0;
    std::shared_ptr<IPlayingEffect> m_Effect1;
    std::shared_ptr<IPlayingEffect> m_Effect2;
    float m_PosZ = 0.f;
    bool m_IsStart = false;
    std::vector<Item*> m_MoneyItemLst;
    std::vector<std::string> m_MoneyLevel1;
    std::vector<std::string> m_MoneyLevel2;
    std::vector<EffectType> m_EffectLevel;
};

}  // namespace game
