/*
 * Keeps a stored count of unlocks and reports each new total to analytics.
 */
#include "data/UnlockCounter.h"

#include "data/DataHooks.h"
#include "data/Prefs.h"

namespace game {

int UnlockCounter::TotalSong() { return Prefs::GetInt("total_song", 0); }

void UnlockCounter::Raise() {
    int count = Prefs::AddClamped("total_song", 1);
    DataHooks::Instance().AddUserSet("total_song", {{"total_song", int64_t{count}}});
}

void UnlockCounter::StoreUnlock(const std::string& key, bool value) {
    // Storing true again for the same key counts again, since the old value is not checked.
    if (value) Raise();
    Prefs::SetFlag(key, value);
}

}  // namespace game
