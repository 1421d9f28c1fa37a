#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// One row of the generated leaderboard; an empty country makes a blank row.
struct RankItem {
    int Rank = 0;
    int Money = 0;
    std::string Name;
    std::string Country;
    bool IsSelf = false;
};

// The leaderboard made up on the device at each settlement: 998 players whose scores fall
// from 400,000 to about 1,400, with the player slotted in where the rank score fits.
struct Leaderboard {
    static constexpr int kGenerated = 998;
    static constexpr int kUnplaced = 999;

    std::vector<RankItem> rows;  // with two blank rows at each end
    int selfIndex = kUnplaced;   // the player's place in the generated sequence

    static int ScoreAt(int i);
    static Leaderboard Generate(int rankScore, const std::string& myFlag,
                                const std::function<std::string()>& surname,
                                const std::function<std::optional<std::string>()>& country);
    // The stored last index, clamped into the list's range.
    static int ClampLastRank(int lastRank);
    // "400.0k $".
    static std::string MoneyText(int money);
    static void RenderRow(const RankItem& row, engine::GameObject* cell);

    static std::string GenerateSurname();
    static std::optional<std::string> GetCounrt();
};

}  // namespace game
