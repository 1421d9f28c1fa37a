// Kept apart from the window tests: the table header and the run's headers both name an
// ItemData.
#include <memory>

#include "data/GameTables.h"

namespace game {

std::shared_ptr<const RewardData> MakeRewardRow(int type, int adv, int amount) {
    auto row = std::make_shared<RewardData>();
    row->lv = 3;
    row->reward_type = type;
    row->adv = adv;
    row->amount = amount;
    return row;
}

bool RewardRowUnlocked(const RewardData& row) { return row.IsUnLock(); }
void LockRewardRow(const RewardData& row) { row.SetIsUnLock(false); }

}  // namespace game
