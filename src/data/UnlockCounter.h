#pragma once

#include <string>

namespace game {

// The stored "total_song" counter that every unlock setter (songs, cars, skin items,
// backgrounds, level rewards) raises, with its analytics user property.
class UnlockCounter {
public:
    static int TotalSong();
    // +1 (saturating), stored and reported as the user property "total_song".
    static void Raise();
    // The shared unlock setter: given true, raises the counter; then stores 1 or 0.
    static void StoreUnlock(const std::string& key, bool value);
};

}  // namespace game
