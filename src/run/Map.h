#pragma once

#include <memory>
#include <vector>

#include "data/SongData.h"
#include "run/NoteData.h"

namespace game {

// The run's map record: the song, its chart rows, the money totals that the money items add
// while they are created, and the four money-level thresholds.
class Map {
public:
    int TotalMoney = 0;
    int TotalMoney2 = 0;
    SongData m_SongData;
    NoteRows m_NoteData;
    std::vector<float> m_LevelData;

    // Money as a fraction of all the money of the chart; 0 while the chart holds none.
    float MoneyRatio(int Money) const;
    // The same for the money-item count.
    float MoneyRatio2(int Money) const;
    // Threshold Index, 0 outside the list.
    float GetLevelData(int Index) const;
};

}  // namespace game
