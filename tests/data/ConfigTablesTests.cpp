/*
 * Checks how configuration tables are parsed, looked up and defended against bad content. Fixture
 * tests write a table to a temporary assets folder, and ReloadTables makes the singleton managers
 * read it before their answers are compared. Unlock flags and counts go through Prefs, which start
 * empty with each environment.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "data/ChartRows.h"
#include "data/Prefs.h"
#include "data/TableUtil.h"
#include "data/UnlockCounter.h"

namespace {

TEST(TableUtilCells, SplitsBarListsKeepingEmptyParts) {
    struct Case {
        const char* text;
        std::vector<int> ints;
    };
    // A part that is no number becomes 0 rather than disappearing, so "3|x||7" keeps four entries.
    // Empty text gives one 0, signs and spaces are accepted, and a number too large for int gives
    // 0 instead of a clamped value.
    const Case cases[] = {{"3|x||7", {3, 0, 0, 7}}, {"", {0}}, {"-4|+5| 6 ", {-4, 5, 6}}, {"99999999999", {0}}};
    for (const auto& c : cases) EXPECT_EQ(game::TableUtil::IntArray(c.text), c.ints) << c.text;
    EXPECT_EQ(game::TableUtil::StringArray("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ChartRowTimes, StartTimeFallsBackToPath) {
    game::RingData row;
    row.Path = 1500;
    EXPECT_EQ(game::RingDataManager::GetStartTime(row), 1500);
    row.StartTime = 200;
    EXPECT_EQ(game::RingDataManager::GetStartTime(row), 200);
}

class ConfigTablesTest : public ::testing::Test {
protected:
    datatest::DataTestEnv env;
};

TEST_F(ConfigTablesTest, RepeatedCarIdsKeepTheFirstRowInTheMapAndBothInTheArray) {
    env.WriteTable("ActorData_Car", {"Id\tModel", "2001\tFirst", "2001\tSecond"});
    env.ReloadTables();
    auto& cars = game::ActorDataCarDataManager::Instance();
    EXPECT_EQ(cars.Find(2001)->Model, "First");
    EXPECT_EQ(cars.ActorDataCarDadas().size(), 2u);
}

TEST_F(ConfigTablesTest, ItemUnlocksCountLikeSongUnlocks) {
    env.WriteTable("ActorData_Car", {"Id\tModel", "2002\tTaxi"});
    env.ReloadTables();
    const auto* car = game::ActorDataCarDataManager::Instance().Find(2002);
    car->SetIsUnLock(true);
    car->SetIsUnLock(true);
    // Unlocking the same car twice counts twice, and locking it again takes nothing off the total.
    EXPECT_EQ(game::UnlockCounter::TotalSong(), 2);
    car->SetIsUnLock(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(game::Prefs::GetInt("ActorDataCarId2002_IsUnLock", -1), 0);
    EXPECT_EQ(game::UnlockCounter::TotalSong(), 2);
}

TEST_F(ConfigTablesTest, GlobalValuesFallBackWithAWarning) {
    env.WriteTable("Global", {"id\tname\tvalue", "1\tDiamondRate\t12", "2\tBroken\tabc"});
    env.ReloadTables();
    auto& global = game::GlobalDataManager::Instance();
    EXPECT_EQ(global.GetValue("DiamondRate", "10"), "12");
    EXPECT_EQ(global.GetValue(1, "10"), "12");
    EXPECT_EQ(global.GetIntValue("Broken", 10), 10);
    env.Log().Clear();
    EXPECT_EQ(global.GetValue("Missing", "10"), "10");
    EXPECT_TRUE(env.Log().Contains("GetGlobalData null :Missing"));
}

TEST_F(ConfigTablesTest, CharacterInUseMustBeUnlocked) {
    env.WriteTable("ActorData", {"Id\tLockType", "3001\t0", "3002\t1", "3005\t1", "3007\t1", "3010\t1"});
    env.ReloadTables();
    auto& actors = game::ActorDataManager::Instance();
    actors.SetPlayerIdInUse(3002);
    // The locked choice is stored but not honoured: 3001 is returned until the unlock-all flag
    // makes 3002 usable.
    EXPECT_EQ(actors.PlayerIdInUse(), 3001);
    game::MyDataManager::SetUnlockAllSkins(true);
    EXPECT_EQ(actors.PlayerIdInUse(), 3002);
    game::MyDataManager::SetUnlockAllSkins(false);
    actors.SetPlayerIdInUse(4242);  // no such character
    EXPECT_EQ(actors.PlayerIdInUse(), 3001);
    // Steps 1 and 2 give 3005 and 3010, passing over the locked 3002 and 3007, so the result is
    // not simply the next locked row. Past the last step the result is null.
    EXPECT_EQ(actors.GetNextUnlockItem(1)->Id, 3005);
    EXPECT_EQ(actors.GetNextUnlockItem(2)->Id, 3010);
    EXPECT_EQ(actors.GetNextUnlockItem(3), nullptr);
}

TEST_F(ConfigTablesTest, MalformedTableIsLoggedWithItsNameAndLineAndStartsEmpty) {
    env.WriteTable("country", {"ID\tCountryCode", "1\tUS", "two\tGB"});
    env.Log().Clear();
    env.ReloadTables();
    // One bad row discards the whole table, including the valid US row before it.
    EXPECT_EQ(game::FlagDataManager::Instance().GetAllCount(), 0);
    bool named = false, lined = false;
    for (const auto& text : env.Log().Texts()) {
        named = named || (text.find("country") != std::string::npos && text.find("two") != std::string::npos);
        lined = lined || text.find("Row=4") != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(lined);
    // The rest of start-up goes on: other tables still load.
    env.WriteTable("Global", {"id\tname\tvalue", "1\tDiamondRate\t10"});
    env.ReloadTables();
    EXPECT_EQ(game::GlobalDataManager::Instance().GetAllCount(), 1);
}

}  // namespace
