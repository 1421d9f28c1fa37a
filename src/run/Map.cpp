#include "run/Map.h"

namespace game {

// A map without money (or with a negative total from a bad row) has no ratio to give:
// dividing would make NaN or a sign-flipped ratio.
float Map::MoneyRatio(int Money) const {
    if (TotalMoney <= 0) return 0.f;
    return static_cast<float>(Money) / static_cast<float>(TotalMoney);
}

float Map::MoneyRatio2(int Money) const {
    if (TotalMoney2 <= 0) return 0.f;
    return static_cast<float>(Money) / static_cast<float>(TotalMoney2);
}

float Map::GetLevelData(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(m_LevelData.size())) return 0.f;
    return m_LevelData[static_cast<size_t>(Index)];
}

}  // namespace game
