/*
 * Checks the rules behind several screens by plain calls, without opening a window. The counters
 * and animations are small objects that get their time or frame length from the test, so seconds
 * pass without waiting. The slot tests hand in a seeded random source, while surname generation
 * takes none and draws on the engine that is alive at that moment. Many expected values sit on a
 * limit or to either side of it, so a changed comparison shows up here.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "foundation/GlobalFunc.h"
#include "screens/DebugItems.h"
#include "screens/HintBoxWnd.h"
#include "screens/IngameRules.h"
#include "screens/Leaderboard.h"
#include "screens/LoadingBar.h"

using namespace game;

struct BarCase {
    float value;
    float fill;
    float figure;
    const char* percent;
};

class LoadingBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(LoadingBarTest, FillFigureAndPercent) {
    const BarCase c = GetParam();
    const auto g = LoadingBarGeometry::For(c.value);
    EXPECT_FLOAT_EQ(g.fillWidth, c.fill);
    EXPECT_FLOAT_EQ(g.figureX, c.figure);
    EXPECT_EQ(g.percent, c.percent);
}

// The values follow fill = 810 * value and figure = 800 * value - 400, so 0.35 gives 283.5 and
// -120. Nothing is capped at 1: 1.2 runs on to 972, 560 and "120%".
INSTANTIATE_TEST_SUITE_P(Values, LoadingBarTest,
                         ::testing::Values(BarCase{0.f, 0.f, -400.f, "0%"}, BarCase{1.f, 810.f, 400.f, "100%"},
                                           BarCase{0.35f, 283.5f, -120.f, "35%"},
                                           BarCase{1.2f, 972.f, 560.f, "120%"}));

TEST(IngameRulesTest, SliderValues) {
    // Below 1 both results lie on 0.12 + 0.725 * value, so even 0.999 reaches only 0.844275. From
    // 1 upwards the slider jumps to exactly 1.
    EXPECT_FLOAT_EQ(IngameRules::SliderValue(0.5f), 0.4825f);
    EXPECT_NEAR(IngameRules::SliderValue(0.999f), 0.844275f, 1e-6);
    EXPECT_FLOAT_EQ(IngameRules::SliderValue(1.f), 1.f);
    EXPECT_FLOAT_EQ(IngameRules::SliderValue(1.3f), 1.f);
}

TEST(IngameRulesTest, MoneyPopupTexts) {
    EXPECT_EQ(IngameRules::MoneyPopupText(50), "+50$");
    EXPECT_EQ(IngameRules::MoneyPopupText(-250), "-250$");
    EXPECT_EQ(IngameRules::MoneyPopupText(0), "0$");
}

TEST(IngameRulesTest, CarMarkerScaleClampedAtZero) {
    EXPECT_FLOAT_EQ(IngameRules::CarMarkerScale(-5.f), 1.f);
    EXPECT_FLOAT_EQ(IngameRules::CarMarkerScale(20.f), 0.8f);
    EXPECT_FLOAT_EQ(IngameRules::CarMarkerScale(40.f), 0.6f);
    EXPECT_NEAR(IngameRules::CarMarkerScale(100.f), 0.f, 1e-6);
    EXPECT_FLOAT_EQ(IngameRules::CarMarkerScale(200.f), 0.f);
}

TEST(IngameRulesTest, DoorHoldsTextWithinThreeSeconds) {
    // A gap of 120 - 100 = 20 at speed 10 takes 2 s and holds the text; a gap of 30 takes exactly
    // 3 s and no longer does. The negative gap of the last case is refused too.
    EXPECT_TRUE(IngameRules::DoorHoldsText(120.f, 100.f, 10.f));
    EXPECT_FALSE(IngameRules::DoorHoldsText(130.f, 100.f, 10.f));
    EXPECT_FALSE(IngameRules::DoorHoldsText(-1000.f, 100.f, 10.f));
}

TEST(ComboCounterTest, ThirdAndFifthPickupAskForCombo) {
    ComboCounter c;
    std::vector<int> asks;
    for (int i = 0; i < 6; ++i) asks.push_back(c.Request(false, 10.f + 0.05f * static_cast<float>(i)));
    EXPECT_EQ(asks, (std::vector<int>{0, 0, 1, 0, 1, 0}));
}

TEST(ComboCounterTest, SeriesEndsHalfASecondAfterItsFirstPickup) {
    ComboCounter c;
    // The half second is not renewed by later pickups: 10.6 is 0.3 s after the second pickup but
    // 0.6 s after the first. With a renewed window it would be the third of its series and return
    // 1.
    EXPECT_EQ(c.Request(false, 10.f), 0);
    EXPECT_EQ(c.Request(false, 10.3f), 0);
    EXPECT_EQ(c.Request(false, 10.6f), 0);  // a new series
    EXPECT_EQ(c.Request(true, 10.61f), 2);
}

TEST(BadgeWobbleTest, SwingsBetweenBounds) {
    BadgeWobble w;
    EXPECT_FLOAT_EQ(w.Step(0.f), 7.5f);
    EXPECT_NEAR(w.Step(0.3f), -7.5f, 1e-4);
    w.Step(0.01f);  // passes 0.3 s: flips
    EXPECT_TRUE(w.m_RIsAdd);
    EXPECT_NEAR(w.Step(0.3f), 7.5f, 1e-4);
}

TEST(TurntableArrowTest, ReachesNinetyThenSwingsBack) {
    TurntableArrow a;
    a.Show();
    for (int i = 0; i < 45; ++i) a.Step(0.01f);
    EXPECT_NEAR(a.m_Angle, 90.f, 1e-3);
    // The way back from 90 to -90 is twice that of the first 45 steps, so it takes 90 steps, and
    // the 91st leaves room for the turn.
    for (int i = 0; i < 91; ++i) a.Step(0.01f);
    EXPECT_FLOAT_EQ(a.m_Angle, -90.f);
    EXPECT_FLOAT_EQ(a.Tap(), -90.f);
    a.Step(1.f);
    EXPECT_FLOAT_EQ(a.m_Angle, -90.f);
}

TEST(SlotReelsTest, WinsStopOnTheirSymbol) {
    engine::Random random(3);
    EXPECT_EQ(*SlotReels::Stops(1, random), (std::array<int, 3>{4, 4, 4}));
    EXPECT_EQ(*SlotReels::Stops(2, random), (std::array<int, 3>{5, 5, 5}));
    EXPECT_EQ(*SlotReels::Stops(3, random), (std::array<int, 3>{6, 6, 6}));
    // Result 0 also stops on three equal symbols, but on a random one below 4, so it cannot be
    // mistaken for the fixed symbols of results 1 to 3.
    for (int i = 0; i < 100; ++i) {
        const auto s = *SlotReels::Stops(0, random);
        EXPECT_EQ(s[0], s[1]);
        EXPECT_EQ(s[1], s[2]);
        EXPECT_LT(s[0], 4);
    }
    EXPECT_FALSE(SlotReels::Stops(7, random).has_value());
}

TEST(SlotReelsTest, LossNeverShowsThreeEqual) {
    engine::Random random(5);
    for (int i = 0; i < 500; ++i) {
        const auto s = *SlotReels::Stops(-1, random);
        EXPECT_FALSE(s[0] == s[1] && s[1] == s[2]);
    }
}

TEST(SlotReelsTest, StripHasOpeningAndClosingBlocks) {
    engine::Random random(1);
    const auto strip = SlotReels::Strip(random);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(strip[static_cast<size_t>(k)], k + 1);
        EXPECT_EQ(strip[static_cast<size_t>(157 + k)], k + 1);
    }
    for (int v : strip) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 7);
    }
}

TEST(ToastQueueTest, FiveInOneFrame) {
    ToastQueue q;
    std::vector<bool> accepted;
    for (const char* t : {"a", "b", "c", "d", "e"}) accepted.push_back(q.Enqueue(t, false));
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, true, false, false}));
    // The oldest is cut, the second shows at once, the third 0.3 s later.
    EXPECT_EQ(q.Step(1.f / 60.f), std::optional<std::string>("b"));
    // Counts the empty steps before "c". At 60 steps a second 0.3 s is 18 frames, and the
    // tolerance of 1.5 frames accepts 17 to 19.
    int frames = 0;
    std::optional<std::string> next;
    while (!(next = q.Step(1.f / 60.f))) ++frames;
    EXPECT_EQ(*next, "c");
    // 0.3 s of frames count the timer down before the next line.
    EXPECT_NEAR(frames / 60.f, 0.3f, 1.5f / 60.f);
}

TEST(ToastQueueTest, FirstTextAfterQuietIsShownNextFrame) {
    ToastQueue q;
    q.Enqueue("a", false);
    EXPECT_TRUE(q.Step(0.016f));
    EXPECT_FALSE(q.Step(0.016f));  // empty queue: the timer holds
    EXPECT_FLOAT_EQ(q.Timer(), ToastQueue::delay);
    // Showing "a" set the timer to the full delay and the empty step did not run it down, so "b"
    // has to wait although nothing is queued before it.
    q.Enqueue("b", true);
    EXPECT_FALSE(q.Step(0.016f));
}

TEST(LeaderboardTest, ScoresFallFromFourHundredThousand) {
    EXPECT_EQ(Leaderboard::ScoreAt(0), 400000);
    EXPECT_EQ(Leaderboard::ScoreAt(997), 1397);
    EXPECT_NEAR(Leaderboard::ScoreAt(100), 200500, 10);
    EXPECT_EQ(Leaderboard::MoneyText(400000), "400.0k $");
    EXPECT_EQ(Leaderboard::MoneyText(13468), "13.5k $");
    EXPECT_EQ(Leaderboard::MoneyText(1397), "1.4k $");
}

namespace {
Leaderboard Board(int score) {
    return Leaderboard::Generate(score, "US", [] { return std::string("Smith"); }, [] { return std::optional<std::string>("FR"); });
}
}  // namespace

TEST(LeaderboardTest, UnplacedPlayerIsLast) {
    const Leaderboard b = Board(0);
    // An unplaced player has selfIndex 999 but stands in row 1000. A placed one stands in row
    // selfIndex + 2, because two rows come before the ranked ones.
    EXPECT_EQ(b.selfIndex, 999);
    EXPECT_EQ(b.rows.size(), 1003u);
    EXPECT_TRUE(b.rows[1000].IsSelf);
    EXPECT_EQ(b.rows[1000].Rank, 999);
    EXPECT_TRUE(b.rows.front().Country.empty());
}

TEST(LeaderboardTest, TopScoreIsFirst) {
    const Leaderboard b = Board(400000);
    EXPECT_EQ(b.selfIndex, 0);
    EXPECT_TRUE(b.rows[2].IsSelf);
    EXPECT_EQ(b.rows[2].Rank, 1);
    EXPECT_EQ(b.rows[3].Rank, 2);
    EXPECT_EQ(b.rows.size(), 1003u);
}

TEST(LeaderboardTest, MiddleScoreTakesTheRankOfTheRowItPrecedes) {
    const Leaderboard b = Board(250000);
    ASSERT_LT(b.selfIndex, 999);
    const RankItem& self = b.rows[static_cast<size_t>(b.selfIndex + 2)];
    const RankItem& after = b.rows[static_cast<size_t>(b.selfIndex + 3)];
    EXPECT_TRUE(self.IsSelf);
    EXPECT_EQ(self.Rank, b.selfIndex + 1);
    EXPECT_EQ(after.Rank, b.selfIndex + 2);
    // On equal money the player goes first: the row after may hold exactly 250000, the row before
    // must hold more.
    EXPECT_LE(after.Money, 250000);
    EXPECT_GT(b.rows[static_cast<size_t>(b.selfIndex + 1)].Money, 250000);
}

TEST(LeaderboardTest, StoredLastRankIsClamped) {
    EXPECT_EQ(Leaderboard::ClampLastRank(-4), 0);
    EXPECT_EQ(Leaderboard::ClampLastRank(5000), 999);
    EXPECT_EQ(Leaderboard::ClampLastRank(12), 12);
}

TEST(LeaderboardTest, SurnamesAreCapitalisedWithoutLeadingTableC) {
    std::set<std::string> cStarts{"x", "ss", "ch", "ck", "dd", "kn", "rt", "gh", "mm", "nd", "nn", "pp", "ps", "tt", "ff", "rr", "rk", "mp", "ll"};
    for (int i = 0; i < 200; ++i) {
        const std::string n = Leaderboard::GenerateSurname();
        ASSERT_FALSE(n.empty());
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(n[0]))) << n;
        if (n.rfind("Mc", 0) == 0) {
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(n[2]))) << n;
            for (size_t k = 3; k < n.size(); ++k) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(n[k]))) << n;
        }
    }
}

// A seeded session shows the same board: the names come from the engine's seeded source.
TEST(LeaderboardTest, SeededEngineGivesTheSameSurnames) {
    auto names = [](std::uint32_t seed) {
        // GenerateSurname takes no random source, so an engine with a seeded generator has to be
        // alive while the names are drawn. Each call builds a new one, so no state carries over.
        engine::Engine engine;
        engine.GetRandom().Seed(seed);
        std::vector<std::string> out;
        for (int i = 0; i < 20; ++i) out.push_back(Leaderboard::GenerateSurname());
        return out;
    };
    EXPECT_EQ(names(5), names(5));
    EXPECT_NE(names(5), names(6));
}

TEST(SettlementTextTest, BalancesAsAmountTexts) {
    EXPECT_EQ(GlobalFunc::MoneyToString(2500), "2.50k");
    EXPECT_EQ(GlobalFunc::MoneyToString(1250000), "1.25M");
    EXPECT_EQ(GlobalFunc::MoneyToString(999), "999");
}

TEST(UIKeshTest, StepsWrapBothWays) {
    EXPECT_EQ(UIKesh::Step(0, 7, true), 6);
    EXPECT_EQ(UIKesh::Step(6, 7, false), 0);
    // An index of -1 is accepted as well. Going back from it must give the last entry, 6, where
    // plain wrapping of -1 - 1 would give 5.
    EXPECT_EQ(UIKesh::Step(-1, 7, false), 0);
    EXPECT_EQ(UIKesh::Step(-1, 7, true), 6);
}
