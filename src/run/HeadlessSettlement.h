#pragma once

namespace game {

class SongData;

// What the settlement window stores when a run is won: the diamonds join the balance, the
// song's stars rise (never fall), the song counts as full combo and the next song is
// unlocked. Used when the run plays without the screens (headless driver, tests).
class HeadlessSettlement {
public:
    static constexpr int kWinStars = 3;

    static void Settle(const SongData& played, int diamonds, int stars);
};

}  // namespace game
