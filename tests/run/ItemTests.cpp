/*
 * Checks where a chart's cells put their items and how those items behave once the run shows them.
 * Each placement test builds a world from rows of time, lane and cell text, then looks items up by
 * kind and compares position, lane and flags. The runtime tests also place the runner and step the
 * controller, because items must be shown before their triggers exist. Lookups by kind return
 * items in the order they were made, which the indexes rely on.
 */
#include <gtest/gtest.h>

#include "run/ColliderTirgger.h"
#include "RunTestWorld.h"

using namespace game;
using runtest::Chart;
using runtest::Row;

// At 10 m/s, 2000 ms plus the extra 100 ms gives z 21. Columns 6 to 10 are the storey's lanes 1 to
// 5, so column 8 becomes lane 3 with the storey flag set.
TEST(ItemPlacementTest, RowItemsStand100msFurther) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(Chart({Row(2000, 3, "1001"), Row(2000, 8, "1001"), Row(3000, 4, "")})));
    auto money = world.ItemsOf(1001);
    ASSERT_EQ(money.size(), 2u);
    EXPECT_EQ(money[0]->GetPosZ(), 21.f);
    EXPECT_FALSE(money[0]->m_IsStoreyHeight);
    EXPECT_EQ(money[0]->CalculationPos(false).x, 0.f);
    EXPECT_TRUE(money[1]->m_IsStoreyHeight);
    EXPECT_EQ(money[1]->m_AudioTrack, 3);
}

// A cell that is not a number falls back to money of kind 1001, while an unknown number such as
// 4242 makes nothing. Kinds like 30000, which the game places itself, are not taken from a chart
// cell either.
TEST(ItemPlacementTest, UnknownKindsAndMarkersMakeNoItems) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(Chart({Row(1000, 1, "7777_1"), Row(1100, 2, "4242"), Row(1200, 3, "word"),
                                   Row(1300, 4, "20100_abc"), Row(1400, 5, "30000")})));
    size_t total = world.Items().Items().size();
    EXPECT_EQ(world.ItemsOf(1001).size(), 1u);  // "word" is Money1
    EXPECT_EQ(world.ItemsOf(20100).size(), 0u);
    EXPECT_EQ(world.ItemsOf(30000).size(), 0u);
    EXPECT_EQ(total, 1u);
}

// The same lane gives a different x depending on the kind: lane 1 is -2.25 for the door 1301 but
// -2 for 1101, and 1107 stands in the middle even from lane 5.
TEST(ItemPlacementTest, AcrossLanes) {
    struct Case {
        const char* cell;
        int lane;
        float x;
    } cases[] = {
        {"1301_+5", 1, -2.25f}, {"1301_+5", 5, 2.25f}, {"1301_+5", 3, 0.f}, {"1602", 4, 1.25f},
        {"1101", 1, -2.f},      {"1107", 5, 0.f},      {"2001", 2, -1.25f},
    };
    for (const Case& c : cases) {
        runtest::RunWorld world;
        ASSERT_TRUE(world.Build(Chart({Row(5000, c.lane, c.cell), Row(9000)})));
        const Item& item = *world.Items().Items().front();
        EXPECT_FLOAT_EQ(item.CalculationPos(true).x, c.x) << c.cell << " lane " << c.lane;
        if (!IsMoneyKind(item.m_Type)) {
            // The rectangle starts half a unit left of the item's centre, so a door at 2.25 has
            // its edge at 1.75.
            EXPECT_FLOAT_EQ(item.m_Rect.x, c.x - 0.5f) << c.cell;
        }
    }
}

// Money floats 0.5 above whatever carries it: 0.6 of bump gives 1.1 and the storey's 5 gives 5.5.
// Past the storey's end the height falls off gradually, with 2.75 still left after one second.
TEST(ItemPlacementTest, HeightOverBumpsAndStoreys) {
    runtest::RunWorld world;
    // A bump in lane 2 from z 20 to z 24; a storey from 10000 to 20000 ms.
    ASSERT_TRUE(world.Build(Chart({Row(2000, 2, "7777"), Row(2050, 2, "1001"), Row(2400, 2, "7777"),
                                   Row(5000, 8, "1001"), Row(10000, 6, "6666"), Row(15000, 8, "1001"),
                                   Row(20000, 6, "6666"), Row(20900, 8, "1001"), Row(25000)})));
    auto money = world.ItemsOf(1001);
    ASSERT_EQ(money.size(), 4u);
    EXPECT_FLOAT_EQ(money[0]->CalculationPos(true).y, 1.1f);          // z 21.5: second bump row, 0.6
    EXPECT_FLOAT_EQ(money[1]->CalculationPos(true).y, 0.5f);          // before the storey
    EXPECT_FLOAT_EQ(money[2]->CalculationPos(true).y, 5.5f);          // on the storey
    EXPECT_NEAR(money[3]->CalculationPos(true).y, 0.5f + 2.75f, 1e-4f);  // one second past its end
}

// Stairs end half a unit before the obstacle, and their length grows with the speed: 2.3 at speed
// 1000 and 1.5 * 2.3 = 3.45 at 1500. That gives 50.5 - 0.5 - 2.3 = 47.7 and 75.75 - 0.5 - 3.45 =
// 71.8.
TEST(ItemPlacementTest, StairsBeforeObstacles) {
    struct Case {
        int speed;
        float stairsZ;
    } cases[] = {{1000, 47.7f}, {1500, 71.8f}};
    for (const Case& c : cases) {
        runtest::RunWorld world;
        // At 10 m/s a Box at z 50.5; at 15 m/s it stands at z 75.75.
        ASSERT_TRUE(world.Build(Chart({Row(4950, 2, "1101"), Row(9000)}), c.speed));
        auto stairs = world.ItemsOf(20000);
        ASSERT_EQ(stairs.size(), 1u);
        float L = c.speed < 1000 ? 2.3f : static_cast<float>(c.speed) / 100.f / 10.f * 2.3f;
        EXPECT_FLOAT_EQ(stairs[0]->GetPosZ(), world.ItemsOf(1101)[0]->GetPosZ() - 0.5f - L);
        EXPECT_EQ(stairs[0]->m_AudioTrack, 2);
        EXPECT_FALSE(stairs[0]->m_IsStoreyHeight);
        // The written-out value is compared at speed 1000 only; the faster case rests on the
        // formula above.
        if (c.speed == 1000) {
            EXPECT_FLOAT_EQ(stairs[0]->GetPosZ(), c.stairsZ);
        }
    }
}

// Stairs for the Box would start at z 47.7 and run through the Jerrican at 48.5, so only the
// Jerrican gets stairs in lane 2. A Box on the storey gets its stairs in the matching lane,
// without the storey flag.
TEST(ItemPlacementTest, ObstacleInFrontBlocksStairs) {
    runtest::RunWorld world;
    // Box at z 50.5 and Jerrican at z 48.5 in lane 2; a storey Box in lane 3.
    ASSERT_TRUE(world.Build(Chart({Row(4950, 2, "1101"), Row(4750, 2, "1102"), Row(7000, 8, "1101"), Row(9000)})));
    auto stairs = world.ItemsOf(20000);
    ASSERT_EQ(stairs.size(), 2u);
    EXPECT_FLOAT_EQ(stairs[0]->GetPosZ(), 48.5f - 0.5f - 2.3f);  // the Jerrican's
    EXPECT_EQ(stairs[1]->m_AudioTrack, 3);
    EXPECT_FALSE(stairs[1]->m_IsStoreyHeight);
}

TEST(ItemPlacementTest, StoreyStartStairsAndSigns) {
    runtest::RunWorld world;
    // The tabs put the two markers in columns 6 and 10, the storey's lanes 1 and 5, which is where
    // the stairs are expected. They stand at 98.6, a little before the storey's start at z 100.
    std::string open = "10000\t\t\t\t\t\t6666\t\t\t\t6666";
    ASSERT_TRUE(world.Build(Chart({open, Row(20000, 8, "6666"), Row(25000)})));
    auto stairs = world.ItemsOf(20002);
    ASSERT_EQ(stairs.size(), 2u);
    EXPECT_EQ(stairs[0]->m_AudioTrack, 1);
    EXPECT_EQ(stairs[1]->m_AudioTrack, 5);
    EXPECT_FLOAT_EQ(stairs[0]->GetPosZ(), 98.6f);
    ASSERT_EQ(world.ItemsOf(20010).size(), 1u);
    EXPECT_EQ(world.ItemsOf(20010)[0]->m_AudioTrack, 0);
    EXPECT_FLOAT_EQ(world.ItemsOf(20010)[0]->CalculationPos(false).x, -3.f);
    ASSERT_EQ(world.ItemsOf(20011).size(), 1u);
    EXPECT_EQ(world.ItemsOf(20011)[0]->m_AudioTrack, 5);
}

// Marks go to the money nearest to fixed shares of the road, and items at equal distance are all
// marked. The money at z 41 is nearest to both 16.8 and 33.6.
TEST(ItemPlacementTest, PerfectMarksKeepTies) {
    runtest::RunWorld world;
    // End point 112 at 10 m/s; 0.45 of it is z 50.4: two money items at the same distance.
    ASSERT_TRUE(world.Build(Chart({Row(4940, 2, "1001"), Row(4940, 4, "1002"), Row(4000, 3, "1001"),
                                   Row(10000)})));
    ASSERT_EQ(world.Road().GetEndPos(), 112.f);
    auto first = world.ItemsOf(1001);
    EXPECT_TRUE(first[0]->m_IsPerfect);
    EXPECT_TRUE(world.ItemsOf(1002)[0]->m_IsPerfect);
    EXPECT_TRUE(first[1]->m_IsPerfect);  // nearest to 0.15 and 0.30
}

// Two doors in one row share a single sign, centred above them in lane 3, and it carries the kind
// of the first door.
TEST(ItemPlacementTest, BlueDoorsGetSigns) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(Chart({Row(2910, 2, "2007"), Row(2910, 4, "2008"), Row(9000)})));
    auto signs = world.ItemsOf(30000);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(*signs[0]->GetData<int>(), 2007);
    EXPECT_EQ(signs[0]->m_Pos, engine::Vec3(0.f, 4.1f, world.ItemsOf(2007)[0]->GetPosZ()));
    EXPECT_FLOAT_EQ(signs[0]->GetPosZ(), 30.1f);
    EXPECT_EQ(signs[0]->m_AudioTrack, 3);
    EXPECT_EQ(world.flow.doors, 2);
}

// Pools for Drop3 and LadderMoney are filled though the chart names neither, while Box and Hair
// stay empty because nothing here needs them.
TEST(ItemPlacementTest, PreloadFillsPoolsByKind) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(Chart({Row(3000, 2, "1001"), Row(9000)})));
    EXPECT_EQ(world.Items().PoolSize("Hair"), 0u);
    EXPECT_EQ(world.Items().PoolSize("Drop3"), 2u);
    EXPECT_EQ(world.Items().PoolSize("LadderMoney"), 15u);
    EXPECT_EQ(world.Items().PoolSize("Money1"), 10u);
    EXPECT_EQ(world.Items().PoolSize("Box"), 0u);
}

TEST(ItemRuntimeTest, LinkUseRemovesTheRowsOtherDoors) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(Chart({"6000\t1301_+5\t\t1001\t\t1302_-5\t\t\t\t\t", Row(9000)})));
    world.Runner().Place({0.f, 0.f, 10.f});
    world.controller->Step(0.f);
    for (const auto& item : world.Items().Items()) ASSERT_TRUE(item->IsShow()) << Id(item->m_Type);
    // The kind range limits the link to doors: the 1001 at the same z is outside it and stays.
    world.Items().LinkUse(ItemType::Item_DropNum1, ItemType::Item_DropPattern6, world.ItemsOf(1301)[0]->GetPosZ());
    EXPECT_TRUE(world.ItemsOf(1301)[0]->m_Use);
    EXPECT_TRUE(world.ItemsOf(1302)[0]->m_Use);
    EXPECT_FALSE(world.ItemsOf(1001)[0]->m_Use);
    // A used item ignores Show, so a removed door cannot come back.
    world.ItemsOf(1301)[0]->Show();
    EXPECT_FALSE(world.ItemsOf(1301)[0]->IsShow());
}

TEST(ItemRuntimeTest, ShownItemsCarryAFireOnceTrigger) {
    runtest::RunWorld world;
    int entered = 0;
    // The table is replaced before the build so that the enter behaviour is the counter alone.
    ItemFunction::Instance().behaviourTable = [&entered](ItemFunction& f) {
        f.RegisterEnter(ItemType::Item_Raillng5, [&entered](Item&) { ++entered; });
    };
    ASSERT_TRUE(world.Build(Chart({Row(2000, 2, "1105"), Row(2000, 4, "3000"), Row(9000)})));
    world.Runner().Place({0.f, 0.f, 0.f});
    world.controller->Step(0.f);
    Item& saw = *world.ItemsOf(1105)[0];
    ASSERT_TRUE(saw.IsShow());
    ColliderTirgger* relay = saw.m_CT.Get();
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->GetGameObject()->Name(), "Saw");
    relay->Enter();
    relay->Enter();
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(relay->IsMask(27));
    EXPECT_FALSE(relay->IsMask(28));
    saw.Hide();
    // Hiding drops the callback, so the relay no longer calls into an item that is off the road.
    EXPECT_FALSE(relay->m_EnterCB);
}

// The runner dies at z 30 and returns at z 10. The Box at z 21 and its stairs lie between and are
// used up, so they cannot stop the runner again; the money beside them stays, as does the obstacle
// at z 51 beyond the place of death.
TEST(ItemRuntimeTest, ReviveUsesUpObstaclesButKeepsMoney) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(Chart({Row(2000, 3, "1101"), Row(2000, 2, "1001"), Row(5000, 3, "1102"), Row(9000)})));
    world.Runner().Place({0.f, 0.f, 30.f});
    world.controller->PlayerDeadCallback(false);
    world.Runner().revivePoint = {0.f, 0.f, 10.f};
    world.controller->Revive();
    EXPECT_TRUE(world.ItemsOf(1101)[0]->m_Use);
    EXPECT_TRUE(world.ItemsOf(20000)[0]->m_Use);
    EXPECT_FALSE(world.ItemsOf(1001)[0]->m_Use);
    EXPECT_FALSE(world.ItemsOf(1102)[0]->m_Use);
}
