/*
 * Drives the run controller over charts built in a RunWorld, which supplies the runner, road,
 * items and ladder it works on. Most tests build a chart, place the runner by hand and call Step,
 * then read the state left behind, so position and elapsed time are exact inputs. Build has to
 * succeed before the controller is used, and a step of 0 seconds checks position rules without
 * advancing time. The last test builds the packaged charts instead of a generated one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "foundation/LogCapture.h"
#include "RunTestWorld.h"

using namespace game;
using runtest::Chart;
using runtest::Row;

namespace {
// Makes 119 rows, one every 500 from 1000 to 60000. The second value cycles through 1 to 5: t =
// 1000 gives 1 + 2 % 5 = 3, and t = 2500 gives 1 + 5 % 5 = 1.
std::string LongChart() {
    std::vector<std::string> rows;
    for (int t = 1000; t <= 60000; t += 500) rows.push_back(Row(t, 1 + (t / 500) % 5, "1001"));
    return Chart(rows);
}
}  // namespace

// m_ShowPosZ holds where the last view pass ran. It starts at a marker value that forces the first
// pass; after that a distance of exactly 8 does nothing and 8.01 triggers a pass and becomes the
// new reference.
TEST(RunControllerTest, ViewPassEveryMoreThanEightMetres) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    EXPECT_EQ(c.m_ShowPosZ, GameController::kForcePass);
    world.Runner().Place({0.f, 0.f, 0.f});
    c.Step(0.f);
    EXPECT_EQ(c.m_ShowPosZ, 0.f);
    world.Runner().Place({0.f, 0.f, 8.f});
    c.Step(0.f);
    EXPECT_EQ(c.m_ShowPosZ, 0.f);
    world.Runner().Place({0.f, 0.f, 8.01f});
    c.Step(0.f);
    EXPECT_FLOAT_EQ(c.m_ShowPosZ, 8.01f);
}

// Both ends of the window belong to it: with the runner at 20, an object at 20 or at 20 + length
// shows, and one 0.01 outside either end does not.
TEST(RunControllerTest, IsShowWindow) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    world.Runner().Place({0.f, 0.f, 20.f});
    for (float length : {GameController::kShowLength, GameController::kShowLengthLowEnd}) {
        c.m_ShowLength = length;
        EXPECT_TRUE(c.IsShow(20.f));
        EXPECT_TRUE(c.IsShow(20.f + length));
        EXPECT_FALSE(c.IsShow(19.99f));
        EXPECT_FALSE(c.IsShow(20.01f + length));
    }
}

TEST(RunControllerTest, ViewPassShowsOnlyTheWindowAndParksTheRest) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    c.m_ShowLength = 80.f;
    // Moves of 9 exceed the 8 metre threshold, so each Step makes a new pass and the checks never
    // see a stale window.
    for (float z = 0.f; z < 500.f; z += 9.f) {
        world.Runner().Place({0.f, 0.f, z});
        c.Step(0.f);
        for (const auto& tile : world.Road().Tiles()) {
            float cz = tile->Position().z;
            // A tile shows when either its near edge (z - 2) or its far edge (z + 8) is in the
            // window. With the runner at 9, a tile at 1 still shows because its far edge is at 9.
            // Outside the window it must hold no object.
            bool inWindow = (cz - 2.f >= z && cz - 2.f <= z + 80.f) || (cz + 8.f >= z && cz + 8.f <= z + 80.f);
            ASSERT_EQ(tile->Object() != nullptr, inWindow) << "tile " << cz << " runner " << z;
        }
        for (const auto& item : world.Items().Items()) {
            float iz = item->GetPosZ();
            // Items use their own position and a point 3 further on, so an item at 6 still shows
            // for a runner at 9.
            bool inWindow = (iz >= z && iz <= z + 80.f) || (iz + 3.f >= z && iz + 3.f <= z + 80.f);
            ASSERT_EQ(item->IsShow(), inWindow) << "item " << iz << " runner " << z;
        }
    }
}

TEST(RunControllerTest, PlayingFlagSetsTheRunnerState) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    c.SetIsPlay(true);
    EXPECT_EQ(world.Runner().state, PlayerState::State_Run);
    // A locked ladder overrides the play flag: asking to play leaves the runner idle.
    world.Ladder()->locked = true;
    c.SetIsPlay(true);
    EXPECT_EQ(world.Runner().state, PlayerState::State_Idle);
    world.Ladder()->locked = false;
    c.SetIsPlay(false);
    EXPECT_EQ(world.Runner().state, PlayerState::State_Idle);
}

TEST(RunControllerTest, StepStartsTheEndAtProgressOne) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    c.SetIsPlay(true);
    world.Runner().Place({0.f, 0.f, world.Road().GetEndPos() - 1.f});
    c.Step(0.1f);
    EXPECT_EQ(world.Runner().trusteeshipStarts, 0);
    world.Runner().Place({0.f, 0.f, world.Road().GetEndPos()});
    c.Step(0.1f);
    // The second step at the end position must not start the end again, so the start count stays
    // at 1 while the ladder is updated twice. The timer counts all three steps, 3 x 0.1 = 0.3.
    c.Step(0.1f);
    EXPECT_EQ(world.Runner().trusteeshipStarts, 1);
    EXPECT_EQ(world.Ladder()->updates, 2);
    EXPECT_FLOAT_EQ(c.GameTimer, 0.3f);
}

// Height 7 leaves the flag at 0 and 7.5 sets it; coming back down to 0 does not clear it.
TEST(RunControllerTest, FloorFlagStaysOnceReached) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    c.SetIsPlay(true);
    world.Runner().Place({0.f, 7.f, 10.f});
    c.Step(0.f);
    EXPECT_EQ(c.m_floor, 0);
    world.Runner().Place({0.f, 7.5f, 10.f});
    c.Step(0.f);
    EXPECT_EQ(c.m_floor, 1);
    world.Runner().Place({0.f, 0.f, 10.f});
    c.Step(0.f);
    EXPECT_EQ(c.m_floor, 1);
}

// The open windows are stepped by the window framework, not by the run controller.
TEST(RunControllerTest, AfterCloseNothingOfTheRunIsStepped) {
    runtest::RunWorld world;
    int effects = 0;
    RunServices::Instance().itemLevelUpdate = [&effects](float) { ++effects; };
    ASSERT_TRUE(world.Build(LongChart()));
    GameController& c = *world.controller;
    c.SetIsPlay(true);
    c.Step(0.1f);
    c.Close();
    c.Step(0.1f);
    // One step before Close and one after it leave the count at 1, so the closed controller no
    // longer calls the service.
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(c.m_player);
    EXPECT_FALSE(c.m_Map);
    EXPECT_EQ(world.Road().GetProgress(), 0.f);
}

// The ratio is limited to 0..1 and scaled to 1000, then the bonus adds its percentage: a full
// ratio with 25 gives 1250, and a ratio of 2 still gives 1000. A NaN ratio earns 0, and a result
// too large for int stops at the largest int.
TEST(RunControllerTest, DiamondsOfARun) {
    struct Case {
        float ratio;
        int bonus;
        int diamonds;
    } cases[] = {
        {1.f, 0, 1000},  {1.f, 25, 1250}, {0.5f, 0, 500},  {2.f, 0, 1000},
        {-0.3f, 0, 0},   {std::numeric_limits<float>::quiet_NaN(), 10, 0},
        {0.333f, 0, 333}, {1.f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(GameController::DiamondsFor(c.ratio, c.bonus), c.diamonds) << c.ratio;
}

// With a map total of 0 there is nothing to divide by, so the ratio must come out as 0 even though
// the runner holds 500.
TEST(RunControllerTest, NoMoneyOnTheMapEarnsNothing) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    world.Runner().money = 500;
    EXPECT_EQ(world.controller->m_Map->TotalMoney, 0);
    EXPECT_EQ(world.controller->GetMoneyRatio(), 0.f);
    EXPECT_EQ(world.controller->ScoreToDiamond(), 0);
}

// Calls no Step itself: three engine frames must reach the runner as exactly three updates.
TEST(RunControllerTest, PerFrameStepDrivesTheRunThroughTheEngine) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(LongChart()));
    world.controller->SetIsPlay(true);
    world.engine->RunFrames(3, 0.1f);
    EXPECT_EQ(world.Runner().updates, 3);
}

// Every chart that ships with the game builds without a single error.
TEST(PackagedChartTest, EveryChartBuilds) {
    const std::filesystem::path notes = std::filesystem::path(GAME_ASSETS_DIR) / "Notes";
    ASSERT_TRUE(std::filesystem::exists(notes));
    int charts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(notes)) {
        if (entry.path().extension() != ".txt") continue;
        // Binary mode hands the chart over with its line endings as stored, on any platform.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        runtest::RunWorld world;
        LogCapture log;
        // Builds twice in the same world, so the second pass also covers rebuilding over an
        // earlier run. The log keeps collecting across both.
        for (int speed : {1000, 1500}) {
            ASSERT_TRUE(world.Build(text.str(), speed)) << entry.path();
            for (const auto& line : log.Lines())
                EXPECT_NE(line.channel, LogChannel::Error) << entry.path() << ": " << line.text;
            EXPECT_GT(world.Items().Items().size(), 100u) << entry.path();
            EXPECT_GT(world.Road().GetEndPos(), 100.f) << entry.path();
            world.Runner().Place({0.f, 0.f, 0.f});
            world.controller->Step(0.f);
            EXPECT_GT(world.Road().ShownCount(), 0u);
        }
        ++charts;
    }
    // Adding or removing a packaged chart means changing this count; it also stops an empty folder
    // from passing.
    EXPECT_EQ(charts, 6);
}
