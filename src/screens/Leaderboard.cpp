/*
 * Builds a made-up leaderboard around the player's score and draws its rows. Generate walks down a
 * falling score curve, inserts the player before the first score they reach and pads both ends
 * with blank rows; RenderRow then fills one cell per row. Names and countries come in through
 * callbacks, for which GenerateSurname and GetCounrt have matching signatures. A row without a
 * country counts as blank when drawn, which is how the padding stays invisible.
 */
#include "screens/Leaderboard.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <regex>
#include <sstream>

#include "data/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/SpriteManager.h"
#include "screens/ScreenBinding.h"

namespace game {

// The curve is read backwards: i = 0 gives position 1 and the top score, i = 500 gives 0.5, so
// scores fall as i grows.
int Leaderboard::ScoreAt(int i) {
    return static_cast<int>(GlobalFunc::easeInExpo(1000.f, 400000.f, (1000.f - static_cast<float>(i)) / 1000.f));
}

Leaderboard Leaderboard::Generate(int rankScore, const std::string& myFlag, const std::function<std::string()>& surname,
                                  const std::function<std::optional<std::string>()>& country) {
    Leaderboard board;
    // Two default rows go in front and two more at the end. selfIndex does not count them: a
    // player with selfIndex 4 sits at rows[6].
    board.rows.resize(2);
    bool placed = false;
    for (int i = 0; i < kGenerated; ++i) {
        RankItem row;
        row.Rank = i + 1 + (placed ? 1 : 0);
        row.Money = ScoreAt(i);
        row.Name = surname ? surname() : std::string();
        row.Country = country ? country().value_or("") : std::string();
        // A tie goes to the player. At i = 4 the player takes rank 5, the generated row moves to
        // 6, and the next one starts at 5 + 1 + 1 = 7, so ranks have no gap or repeat.
        if (!placed && rankScore >= row.Money) {
            board.rows.push_back({row.Rank, rankScore, "You", myFlag, true});
            ++row.Rank;
            board.selfIndex = i;
            placed = true;
        }
        board.rows.push_back(std::move(row));
    }
    // A score below every generated row still gets a row, at the end, with kUnplaced as both rank
    // and index.
    if (!placed) {
        board.rows.push_back({kUnplaced, rankScore, "You", myFlag, true});
        board.selfIndex = kUnplaced;
    }
    board.rows.resize(board.rows.size() + 2);
    return board;
}

// kUnplaced itself is accepted, because Generate uses it for a player outside the list. A stored
// -3 becomes 0.
int Leaderboard::ClampLastRank(int lastRank) {
    if (lastRank < 0 || lastRank > kUnplaced) {
        GameLog::Warn("Leaderboard: stored LastRank " + std::to_string(lastRank) + " out of range, clamped");
        return std::clamp(lastRank, 0, kUnplaced);
    }
    return lastRank;
}

// One decimal in thousands: 12340 becomes "12.3k $".
std::string Leaderboard::MoneyText(int money) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1fk $", static_cast<double>(money) / 1000.0);
    return buffer;
}

void Leaderboard::RenderRow(const RankItem& row, engine::GameObject* cell) {
    if (!cell) return;
    auto* image = screens::FindComponent<engine::ui::Image>(cell, "Image");
    engine::GameObject* name = screens::Find(cell, "Name");
    engine::GameObject* money = screens::Find(cell, "Money");
    engine::GameObject* rank = screens::Find(cell, "Rank");
    if (row.Country.empty()) {
        if (image) screens::SetActive(image->GetGameObject(), false);
        for (auto* t : {name, money, rank}) screens::SetText(t, "");
    } else {
        if (image) {
            // Switched on explicitly, since a blank row drawn earlier in the same cell has
            // switched it off.
            screens::SetActive(image->GetGameObject(), true);
            if (auto* sprites = SpriteManager::Find()) sprites->SetCoverImage(image, row.Country);
        }
        screens::SetText(name, row.Name);
        screens::SetText(money, MoneyText(row.Money));
        screens::SetText(rank, std::to_string(row.Rank));
    }
    // Set for every row, so a cell that showed the player before returns to normal size.
    cell->GetTransform()->SetLocalScale(engine::Vec3(row.IsSelf ? 1.15f : 1.f));
}

namespace {
std::vector<std::string> Split(const char* text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ',')) out.push_back(item);
    return out;
}
}  // namespace

std::string Leaderboard::GenerateSurname() {
    // Repeated entries act as weights: "t" fills 5 of the 21 places in A, so it is drawn more
    // often than "r" with one. The tables are split once, on the first call.
    static const auto vowels = Split("a,a,a,a,a,e,e,e,e,e,e,e,e,e,e,e,i,i,i,o,o,o,u,y,ee,ee,ea,ea,ey,eau,eigh,oa,oo,ou,ough,ay");
    static const auto A = Split("s,s,s,s,t,t,t,t,t,n,n,r,l,d,sm,sl,sh,sh,th,th,th");
    static const auto B = Split("sh,sh,st,st,b,c,f,g,h,k,l,m,p,p,ph,wh");
    static const auto C = Split("x,ss,ss,ch,ch,ck,ck,dd,kn,rt,gh,mm,nd,nd,nn,pp,ps,tt,ff,rr,rk,mp,ll");
    static const auto D = Split("j,j,j,v,v,w,w,w,z,qu,qu");
    // The engine's seedable source, so a seeded session shows the same board every time.
    std::optional<engine::Random> unseeded;
    // Without an engine a local generator is created inside the optional, which keeps it alive
    // until the function returns.
    engine::Random& random = engine::Engine::Exists() ? engine::Engine::Instance().GetRandom() : unseeded.emplace();
    auto next = [&random](int n) { return random.Range(0, n); };
    auto draw = [&next](const std::vector<std::string>& t) { return t[static_cast<size_t>(next(static_cast<int>(t.size())))]; };
    // Upper limit on syllables: 2 in six of ten cases, 3 in three and 4 in one.
    static constexpr int kSyllables[] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 4};
    const int n = kSyllables[next(10)];
    std::string name;
    for (int s = 0; s < n; ++s) {
        const int r = next(1000);
        // The pairs in C are left out for the first syllable, so no name starts with "ck"; rolls
        // from 775 to 874 fall to B there.
        const auto& table = r < 775 ? A : (s > 0 && r < 875) ? C : r > 984 ? D : B;
        name += draw(table);
        name += draw(vowels);
        // Names under 5 letters go on. From 5 letters on, four in five stop; the rest go on if
        // under 7, and beyond 7 they always stop.
        if (name.size() < 5) continue;
        if (next(1000) < 800) break;
        if (name.size() < 7) continue;
        if (next(1000) < 950) break;
        if (name.size() > 7) break;
    }
    const int len = static_cast<int>(name.size());
    // Length shifts the roll for the ending. With 7 or more letters it is at most 999 - 175 = 824,
    // so "ski", "son", "Mc" and "ez" are left to shorter names.
    const int r = len < 7 ? next(1000) + len * 10 : next(1000) - len * 25;
    auto upper = [](std::string s) {
        if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        return s;
    };
    if (r < 400) {
    } else if (r <= 774) {
        name += draw(A);
    } else if (r <= 824) {
        name += draw(B);
    } else if (r < 840) {
        name += "ski";
    } else if (r < 860) {
        name += "son";
    } else {
        // Names of up to 4 letters or with one of these vowel endings take the prefix, so "tanee"
        // becomes "McTanee", while "stoma" becomes "Stomaez".
        static const std::regex ending("(.+)(ay|e|ee|ea|oo)$");
        if (std::regex_match(name, ending) || name.size() <= 4) return "Mc" + upper(name);
        name += "ez";
    }
    return upper(name);
}

// Needs an existing engine, as it has no local generator to fall back on. A key without a row
// gives no value, which Generate turns into an empty country.
std::optional<std::string> Leaderboard::GetCounrt() {
    auto& table = FlagDataManager::Instance();
    const int count = table.GetAllCount();
    const int key = engine::Engine::Instance().GetRandom().Range(1, count - 1);
    if (const auto* row = table.GetItem(key)) return row->CountryCode;
    return std::nullopt;
}

}  // namespace game
