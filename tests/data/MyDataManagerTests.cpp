/*
 * Checks the player's stored settings and progress: defaults on an empty store, how odd stored
 * values are read, the side effects of setters, and what survives a restart. Tests often write raw
 * values through Prefs and read them back through the getters, which separates reading rules from
 * writing rules. Observers are attached through DataHooks or the engine's dispatcher before the
 * setter runs. Some values, such as the car list, are also cached, so a raw write needs
 * ResetRuntime before it is seen.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>
#include <variant>

#include "DataTestEnv.h"
#include "data/Prefs.h"
#include "foundation/Constants.h"

namespace {

using game::MyDataManager;
using game::Prefs;

class MyDataManagerTest : public ::testing::Test {
protected:
    datatest::DataTestEnv env;
};

TEST_F(MyDataManagerTest, EmptyStoreGivesTheDefaults) {
    // Wrapping the getter in std::function lets plain static functions and lambdas share one
    // table; GetSkinID takes a level, so it needs a lambda.
    struct IntCase {
        const char* name;
        std::function<int()> get;
        int expected;
    };
    const IntCase ints[] = {
        {"DebugLevel", MyDataManager::DebugLevel, 4},
        {"StarCount", MyDataManager::StarCount, 0},
        {"DiamondCount", MyDataManager::DiamondCount, 0},
        {"GameDayofYear", MyDataManager::GameDayofYear, 0},
        {"OpenSettlementWndTimes", MyDataManager::OpenSettlementWndTimes, 0},
        {"ReviveTimes", MyDataManager::ReviveTimes, 0},
        {"MusicDelayTime", MyDataManager::MusicDelayTime, 0},
        {"PlayerSkinID", MyDataManager::PlayerSkinID, 1},
        {"PlayerLevel", MyDataManager::PlayerLevel, 1},
        {"CurrentSceneId", MyDataManager::CurrentSceneId, 1001},
        {"RankScore", MyDataManager::RankScore, 0},
        {"LastRank", MyDataManager::LastRank, 999},
        {"EndingShowADUICount", MyDataManager::EndingShowADUICount, 0},
        {"MoneyAddPercent", MyDataManager::MoneyAddPercent, 0},
        {"IsFristShowRevive", MyDataManager::IsFristShowRevive, 1},
        {"SkinLevelID1", [] { return MyDataManager::GetSkinID(1); }, 0},
    };
    for (const auto& c : ints) EXPECT_EQ(c.get(), c.expected) << c.name;

    struct FloatCase {
        const char* name;
        std::function<float()> get;
        float expected;
    };
    const FloatCase floats[] = {
        {"ControllerSensitivity", MyDataManager::ControllerSensitivity, 1.6f},
        {"DragSensitive", MyDataManager::DragSensitive, 8.f},
        {"Sensitivity", MyDataManager::Sensitivity, 7.f},
        {"CMDeadZoneWidth", MyDataManager::CMDeadZoneWidth, 0.8f},
        {"CMCameraDistanRate", MyDataManager::CMCameraDistanRate, 1.f},
        {"CMCameraMaxDamping", MyDataManager::CMCameraMaxDamping, 3.f},
        {"SawMoveSpeed", MyDataManager::SawMoveSpeed, -1.f},
        {"TotalPayNum", MyDataManager::TotalPayNum, 0.f},
    };
    for (const auto& c : floats) EXPECT_FLOAT_EQ(c.get(), c.expected) << c.name;

    struct FlagCase {
        const char* name;
        std::function<bool()> get;
        bool expected;
    };
    const FlagCase flags[] = {
        {"IsFirstStart", MyDataManager::IsFirstStart, true},
        {"IsFirstInGameWnd", MyDataManager::IsFirstInGameWnd, true},
        {"IsVibrate", MyDataManager::IsVibrate, true},
        {"IsCanPopRateUs", MyDataManager::IsCanPopRateUs, true},
        {"SongListRedPoint", MyDataManager::SongListRedPoint, true},
        {"ShowShopRedPoint", MyDataManager::ShowShopRedPoint, true},
        {"IsVIP", MyDataManager::IsVIP, false},
        {"UnlockAllSongs", MyDataManager::UnlockAllSongs, false},
        {"UnlockAllSkins", MyDataManager::UnlockAllSkins, false},
        {"RemoveInterAd", MyDataManager::RemoveInterAd, false},
        {"ClickShopIAPTab", MyDataManager::ClickShopIAPTab, false},
        {"UseGreenScene", MyDataManager::UseGreenScene, false},
    };
    for (const auto& c : flags) EXPECT_EQ(c.get(), c.expected) << c.name;

    // The date and the number of times share one string, split by #.
    EXPECT_EQ(MyDataManager::PopRateUsDateAndTimes(), "1/1/1970#0");
    EXPECT_EQ(MyDataManager::LastPrePareWndDate(), (game::LocalDateTime{1970, 1, 1}));
    EXPECT_EQ(MyDataManager::Language(), "English");
    // Reading stored nothing.
    EXPECT_FALSE(Prefs::HasKey("DiamondCount"));
    // Getters must not write their defaults back, or a later change of a default would never reach
    // a player who had merely read the old one.
    EXPECT_FALSE(Prefs::HasKey("PlayerLevel"));
}

TEST_F(MyDataManagerTest, FlagsReadTrueOnlyForOneExceptTheFirstRunFlags) {
    // 2 is neither 0 nor 1, so it shows which flags compare with 1 exactly. The two first-run
    // flags treat other non-zero values as true as well.
    Prefs::SetInt("IsVIP", 2);
    Prefs::SetInt("IsVibrate", 2);
    Prefs::SetInt("my_is_first_start", 2);
    Prefs::SetInt("is_first_InGameWnd", 5);
    EXPECT_FALSE(MyDataManager::IsVIP());
    EXPECT_FALSE(MyDataManager::IsVibrate());
    EXPECT_TRUE(MyDataManager::IsFirstStart());
    EXPECT_TRUE(MyDataManager::IsFirstInGameWnd());
    MyDataManager::SetShowShopRedPoint(false);
    // Switching the red point off stores 2, not 0, so code that reads this key directly must not
    // expect 0.
    EXPECT_EQ(Prefs::GetInt("ShowShopRedPoint"), 2);
    EXPECT_FALSE(MyDataManager::ShowShopRedPoint());
    // A stored 0 reads as skin 1, the same answer as a missing key.
    Prefs::SetInt("PlayerSkinID", 0);
    EXPECT_EQ(MyDataManager::PlayerSkinID(), 1);
}

TEST_F(MyDataManagerTest, DiamondSetterRefreshesAndReportsOnlyRisesAboveTen) {
    struct Case {
        int from;
        int to;
        bool bigRise;
    };
    // The threshold is strict: 100 to 110 is a rise of exactly 10 and does not count, while 111
    // does. From the lowest to the highest int the rise is 4294967295, which does not fit an int,
    // so the difference has to be taken in a wider type or avoided.
    const Case cases[] = {
        {100, 110, false},
        {100, 111, true},
        {100, 100, false},
        {100, 50, false},
        // Near the limit the comparison must not wrap.
        {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::max(), false},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), false},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true},
    };
    for (const auto& c : cases) {
        // The starting value goes straight into Prefs, so the setter's refresh and report do not
        // fire for it.
        Prefs::SetInt("DiamondCount", c.from);
        std::vector<bool> refreshes;
        std::vector<int64_t> reported;
        auto& hooks = game::DataHooks::Instance();
        // The hooks refer to vectors that live for one turn of the loop, so they are bound afresh
        // each time; the environment's destructor resets the last ones.
        hooks.updateDiamond = [&](bool isDoT) { refreshes.push_back(isDoT); };
        hooks.addUserSet = [&](const std::string& name, const game::AnalyticsParams& params) {
            EXPECT_EQ(name, "diamond");
            // std::get throws if the count was sent as another type, so this also pins the
            // parameter to int64_t.
            reported.push_back(std::get<int64_t>(params.at("diamond")));
        };
        MyDataManager::SetDiamondCount(c.to);
        EXPECT_EQ(MyDataManager::DiamondCount(), c.to);
        // One refresh is expected for each set, even from 100 to 100; its argument is true only
        // for a big rise.
        EXPECT_EQ(refreshes, std::vector<bool>{c.bigRise}) << c.from << " -> " << c.to;
        EXPECT_EQ(reported.size(), c.bigRise ? 1u : 0u) << c.from << " -> " << c.to;
        if (c.bigRise) {
            EXPECT_EQ(reported[0], c.to);
        }
    }
}

TEST_F(MyDataManagerTest, DiamondPropertyIsSentWithoutAResourceBar) {
    int reports = 0;
    game::DataHooks::Instance().addUserSet = [&](const std::string&, const game::AnalyticsParams&) { ++reports; };
    // The environment has reset the hooks, so updateDiamond is unset here. The rise from 0 to 500
    // must still be reported.
    MyDataManager::SetDiamondCount(500);
    EXPECT_EQ(reports, 1);
}

TEST_F(MyDataManagerTest, AddDiamondSaturatesInsteadOfWrapping) {
    MyDataManager::SetDiamondCount(std::numeric_limits<int>::max() - 1);
    // The count starts one below the limit, so adding 100 would overflow; it stops at the highest
    // int.
    game::SongGlobalFunc::AddDiamond(100);
    EXPECT_EQ(MyDataManager::DiamondCount(), std::numeric_limits<int>::max());
}

TEST_F(MyDataManagerTest, MembershipSendsVipRefreshOnlyWhenSet) {
    int messages = 0;
    int resizes = 0;
    env.Engine().Dispatcher().AddListener(std::string(game::EMessageType::VIPRefresh),
                                          [&](const engine::Message&) { ++messages; });
    game::DataHooks::Instance().songListSetScrollViewSize = [&] { ++resizes; };
    // Clearing the membership must stay silent. The listener is already attached, so a message
    // sent here would be counted.
    MyDataManager::SetIsVIP(false);
    EXPECT_EQ(messages, 0);
    MyDataManager::SetIsVIP(true);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(resizes, 1);
    EXPECT_TRUE(MyDataManager::IsVIP());
}

TEST_F(MyDataManagerTest, CarListSeedsTheDefaultCarAndKeepsItsOrder) {
    // The first read of an empty store creates the list with car 2001 and also writes it, which
    // the next line confirms.
    EXPECT_EQ(MyDataManager::GetCarLst(), std::vector<int>{2001});
    EXPECT_EQ(Prefs::GetString("CarLstInit"), "2001");
    MyDataManager::AddCar(2001);
    // Adding a car that is already in the list changes nothing, although duplicates that are
    // already stored are kept when read.
    EXPECT_EQ(MyDataManager::GetCarLst(), std::vector<int>{2001});
    MyDataManager::RemoveCar(2001);
    EXPECT_EQ(Prefs::GetString("CarLstInit"), "");

    struct Case {
        const char* stored;
        std::vector<int> expected;
    };
    // Unlike the bar lists in the tables, where a bad part becomes 0, a bad part here is dropped.
    // A 0 in this list would be taken for a car id.
    const Case cases[] = {
        {"2001,2002", {2001, 2002}},
        {"2003,2003", {2003, 2003}},  // duplicates are kept as stored
        {"2001,,x,2004", {2001, 2004}},  // damage loses only the bad parts
    };
    for (const auto& c : cases) {
        Prefs::SetString("CarLstInit", c.stored);
        // The list is kept in memory after the first read, so without this the new stored text
        // would not be parsed.
        MyDataManager::ResetRuntime();
        EXPECT_EQ(MyDataManager::GetCarLst(), c.expected) << c.stored;
    }
}

TEST_F(MyDataManagerTest, DiamondBonusSumsEquippedSkinsAndParkedCars) {
    env.WriteTable("ActorData_Car", {"Id\tModel\tLockType\tDiamondAddPercent", "2001\tA\t0\t1", "2002\tB\t1\t5",
                                     "2002\tB2\t1\t50"});
    env.WriteTable("ActorData_Character", {"Id\tRank\tDiamondAddPercent", "1005\t4\t2", "1008\t1\t3"});
    env.ReloadTables();
    MyDataManager::AddCar(2002);  // first row of a repeated id wins
    // The list holds the default car 2001 as well as 2002, so the sum is 1 + 5 = 6. The second
    // 2002 row with its 50 is ignored.
    EXPECT_EQ(MyDataManager::MoneyAddPercent(), 6);
    MyDataManager::SetSkinID(1, 1008);
    MyDataManager::SetSkinID(4, 1005);
    MyDataManager::SetSkinID(2, 9999);  // no row: adds nothing
    // Skin 1008 adds 3 and skin 1005 adds 2 to the 6 from the cars.
    EXPECT_EQ(MyDataManager::MoneyAddPercent(), 11);
}

TEST_F(MyDataManagerTest, DatesAreWrittenInvariantAndReadTolerantly) {
    MyDataManager::SetLastPrePareWndDate(game::LocalDateTime{2024, 3, 7, 15, 30});
    // The form is month/day/year without leading zeros and without the time, so 15:30 is lost and
    // the date reads back as midnight.
    EXPECT_EQ(Prefs::GetString("LastPrePareWndDate"), "3/7/2024");
    EXPECT_EQ(MyDataManager::LastPrePareWndDate(), (game::LocalDateTime{2024, 3, 7}));

    struct Case {
        const char* stored;
        game::LocalDateTime expected;
    };
    // A time after the date is ignored and the year-first form is accepted. 31/12/2023 fails
    // because 31 is no month, and 2/30/2023 because February has no such day; neither is shifted
    // to a nearby date. Whatever cannot be read gives 1 January 1970.
    const Case cases[] = {
        {"12/31/2023 11:59:00 PM", {2023, 12, 31}},
        {"2023-02-28", {2023, 2, 28}},
        {"31/12/2023", {1970, 1, 1}},  // day first: not our form
        {"2/30/2023", {1970, 1, 1}},
        {"garbage", {1970, 1, 1}},
        {"", {1970, 1, 1}},
    };
    for (const auto& c : cases) {
        Prefs::SetString("LastPrePareWndDate", c.stored);
        EXPECT_EQ(MyDataManager::LastPrePareWndDate(), c.expected) << c.stored;
    }
}

TEST_F(MyDataManagerTest, MyFlagAsksTheDeviceOnce) {
    // The test host has a locale country; whatever it is, a second read does not ask again.
    std::string first = MyDataManager::MyFlag();
    EXPECT_EQ(MyDataManager::MyFlagInit(), 1);
    // Overwriting the stored flag makes a second question to the device visible: it would replace
    // ZZ with the host's own country.
    Prefs::SetString("MyFlag", "ZZ");
    EXPECT_EQ(MyDataManager::MyFlag(), "ZZ");
    (void)first;
}

TEST_F(MyDataManagerTest, StoredProgressSurvivesARestart) {
    MyDataManager::SetDiamondCount(1234);
    MyDataManager::SetStarCount(17);
    MyDataManager::SetIsVIP(true);
    MyDataManager::SetLanguage("Spanish");
    MyDataManager::AddCar(2005);
    MyDataManager::SetShowShopRedPoint(false);
    MyDataManager::AddRankScore(500);
    // Ending the engine commits the store, and the new one opens the same file. ReloadTables also
    // forgets the caches, so the values below come from disk and not from memory.
    env.Restart();
    EXPECT_EQ(MyDataManager::DiamondCount(), 1234);
    EXPECT_EQ(MyDataManager::StarCount(), 17);
    EXPECT_TRUE(MyDataManager::IsVIP());
    EXPECT_EQ(MyDataManager::Language(), "Spanish");
    // AddCar worked on the seeded list, so the default car comes first and 2005 is appended.
    EXPECT_EQ(MyDataManager::GetCarLst(), (std::vector<int>{2001, 2005}));
    EXPECT_FALSE(MyDataManager::ShowShopRedPoint());
    EXPECT_EQ(MyDataManager::RankScore(), 500);
}

// SQLite keeps a NaN as NULL, so one such row of the file loads as NaN; a value that is no
// finite number reads as the key's default, before and after a restart.
TEST_F(MyDataManagerTest, StoredFloatsThatAreNoNumbersReadAsTheDefault) {
    struct Case {
        const char* key;
        float stored;
        std::function<float()> get;
        float fallback;
    };
    const Case cases[] = {
        {"ControllerSensitivity", std::numeric_limits<float>::quiet_NaN(), MyDataManager::ControllerSensitivity, 1.6f},
        {"DragSensitive", std::numeric_limits<float>::infinity(), MyDataManager::DragSensitive, 8.f},
        {"Sensitivity", -std::numeric_limits<float>::infinity(), MyDataManager::Sensitivity, 7.f},
    };
    // The values go in through the engine's preferences rather than the setters, so they reach the
    // store as given and the getters alone must deal with them.
    for (const Case& c : cases) env.Engine().Preferences().SetFloat(c.key, c.stored);
    for (const Case& c : cases) EXPECT_EQ(c.get(), c.fallback) << c.key;
    env.Restart();
    for (const Case& c : cases) EXPECT_EQ(c.get(), c.fallback) << c.key << " after a restart";
    // An unusable stored value does not block the key: a normal set replaces it.
    MyDataManager::SetControllerSensitivity(2.f);
    EXPECT_EQ(MyDataManager::ControllerSensitivity(), 2.f);
}

}  // namespace
