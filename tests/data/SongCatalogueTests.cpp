/*
 * Checks the song catalogue against small tab-separated tables written for the test. The region
 * table names the song table and carries the daily and hot lists, so a test writes both, reloads,
 * and then queries the shared managers. Unlock flags and stars live in the prefs under keys that
 * start with the song id, and they decide which song comes next. Analytics and audio preview go
 * through replaceable hooks, which the tests fill with lambdas to watch or delay the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DataTestEnv.h"
#include "data/Prefs.h"
#include "data/UnlockCounter.h"

namespace {

using game::SongData;
using game::SongDataManager;

// Makes a region table with a single row. Its last column has to match the name under which the
// song rows are written, here songs_test.
std::vector<std::string> Region(const std::string& hot, const std::string& daily = "101|102|103|104|105|106|107") {
    return {"Region\tDailyList\tHotList\tSongDataName", "English\t" + daily + "\t" + hot + "\tsongs_test"};
}

class SongCatalogueTest : public ::testing::Test {
protected:
    // Sort ids 1..6; 104 needs diamonds, 105 is membership only, 106 is diamonds too.
    void SetUp() override {
        // 999 has no song row; it is in the hot list so that the lookup has something to skip.
        env.WriteTable("config", Region("104|999|102"));
        env.WriteTable("songs_test", {"SongId\tSortId\tName\tLevel\tUnlockType\tUnlockNum\tTryStart\tTryEnd",
                                      "101\t1\tOne\t1\t0\t0\t0\t0", "102\t2\tTwo\t1\t0\t0\t5\t30",
                                      "103\t3\tThree\t2\t2\t0\t0\t0", "104\t4\tFour\t2\t1\t300\t0\t0",
                                      "105\t5\tFive\t3\t3\t0\t0\t0", "106\t6\tSix\t3\t1\t600\t0\t0"});
        // The managers see the new rows only through a reload, so both tables have to be written
        // first.
        env.ReloadTables();
    }
    // Dereferences the lookup unchecked, so the id has to exist in the loaded table.
    SongData& Song(int id) { return *SongDataManager::Instance().GetItem(id); }
    datatest::DataTestEnv env;
};

// A stored window of 0 to 0 becomes 1 to 20, while the explicit 5 to 30 of song 102 is kept.
TEST_F(SongCatalogueTest, LoadedRowsGetTheDefaultPreviewWindow) {
    EXPECT_FLOAT_EQ(Song(101).TryStart, 1);
    EXPECT_FLOAT_EQ(Song(101).TryEnd, 20);
    EXPECT_FLOAT_EQ(Song(102).TryStart, 5);
    EXPECT_FLOAT_EQ(Song(102).TryEnd, 30);
}

TEST(SongDataOrder, CompareToOrdersBySortIdThenSongId) {
    struct Case {
        int sortA, idA, sortB, idB, expected;
    };
    // SortId decides first, so 1/99 comes before 2/1 despite its larger song id. SongId only
    // breaks ties, and the result is exactly -1, 0 or 1.
    const Case cases[] = {{3, 10, 3, 12, -1}, {3, 12, 3, 10, 1}, {3, 10, 3, 10, 0}, {1, 99, 2, 1, -1}, {5, 1, 2, 99, 1}};
    for (const auto& c : cases) {
        SongData a, b;
        a.SortId = c.sortA;
        a.SongId = c.idA;
        b.SortId = c.sortB;
        b.SongId = c.idB;
        EXPECT_EQ(a.CompareTo(b), c.expected) << c.sortA << "/" << c.idA << " vs " << c.sortB << "/" << c.idB;
    }
}

TEST_F(SongCatalogueTest, UnlockRulesAndTheTotalSongCounter) {
    EXPECT_TRUE(Song(101).IsUnLock());
    EXPECT_FALSE(Song(104).IsUnLock());
    // A non-zero flag is not enough: 2 still reads as locked.
    game::Prefs::SetInt("104_IsUnLock", 2);
    EXPECT_FALSE(Song(104).IsUnLock());
    int reported = -1;
    game::DataHooks::Instance().addUserSet = [&](const std::string& name, const game::AnalyticsParams& params) {
        EXPECT_EQ(name, "total_song");
        // The get throws unless the parameter was stored as an int64_t, so this also fixes the
        // type that is reported.
        reported = static_cast<int>(std::get<int64_t>(params.at("total_song")));
    };
    Song(104).SetIsUnLock(true);
    Song(104).SetIsUnLock(true);
    EXPECT_TRUE(Song(104).IsUnLock());
    EXPECT_EQ(game::UnlockCounter::TotalSong(), 2);
    EXPECT_EQ(reported, 2);
    // Locking a song again does not take it off the counter, which stays at 2.
    Song(104).SetIsUnLock(false);
    EXPECT_FALSE(Song(104).IsUnLock());
    EXPECT_EQ(game::UnlockCounter::TotalSong(), 2);

    // 106 has no unlock flag of its own, so the global switch alone opens it. Membership does the
    // same for 105 below.
    game::MyDataManager::SetUnlockAllSongs(true);
    EXPECT_TRUE(Song(106).IsUnLock());
    game::MyDataManager::SetUnlockAllSongs(false);
    game::MyDataManager::SetIsVIP(true);
    EXPECT_TRUE(Song(105).IsUnLock());
}

TEST_F(SongCatalogueTest, NegativeUserSongIdsFormTheirOwnKeys) {
    SongData song;
    // The key is the id as text plus a suffix, so the minus sign becomes part of it. The song
    // needs no catalogue row for this.
    song.SongId = -5;
    song.SetStarNum(3);
    EXPECT_EQ(game::Prefs::GetInt("-5_StarNum"), 3);
}

TEST(RegionTable, ChosenByChannelAndCountry) {
    struct Case {
        const char* channel;
        std::set<std::string> countries;
        const char* expected;
    };
    // The channel picks the table and the country may switch it to a copy: "118_hard" gives
    // config_117, but config_copy_117 when GB matches.
    const Case cases[] = {
        {"118_hard", {"GB"}, "config_copy_117"},
        {"118_hard", {}, "config_117"},
        {"118_hard", {"DE"}, "config_117"},
        {"110_side", {"DE"}, "config"},
        {"110_side", {"SG"}, "config_copy"},
        {"", {"CN", "HK"}, "config_copy"},
    };
    for (const auto& c : cases) {
        // The set holds std::string and has no lookup by string_view, hence the conversion.
        auto isCountry = [&](std::string_view code) { return c.countries.contains(std::string(code)); };
        EXPECT_EQ(game::SongConfigManager::ChooseTableName(c.channel, isCountry), c.expected) << c.channel;
    }
}

TEST_F(SongCatalogueTest, RegionRowFallsBackToTheFirstAndLaterDuplicatesWin) {
    env.WriteTable("config", {"Region\tDailyList\tHotList\tSongDataName", "English\t\t101\tsongs_test",
                              "Spanish\t\t102\tsongs_test", "Spanish\t\t103\tsongs_test"});
    env.ReloadTables();
    auto& regions = game::SongConfigManager::Instance();
    EXPECT_EQ(regions.GetItem("Klingon")->Region, "English");
    // The two Spanish rows share one key, and the later one with 103 replaces 102.
    EXPECT_EQ(regions.GetItem("Spanish")->HotList, "103");
}

TEST_F(SongCatalogueTest, DailySongByWeekday) {
    env.WriteTable("config", Region("101", "106|101|102"));
    env.ReloadTables();
    auto& catalogue = SongDataManager::Instance();
    // The weekday is a zero-based index into the daily list in its written order, not in sort
    // order. With three entries, 3 is already past the end and gives null, as does -1.
    EXPECT_EQ(catalogue.GetDailySong(0)->SongId, 106);
    EXPECT_EQ(catalogue.GetDailySong(2)->SongId, 102);
    EXPECT_EQ(catalogue.GetDailySong(3), nullptr);
    EXPECT_EQ(catalogue.GetDailySong(-1), nullptr);
}

TEST_F(SongCatalogueTest, NextMusicUnlocksTheNextSongOnlyWhenEveryUnlockedSongHasThreeStars) {
    auto& catalogue = SongDataManager::Instance();
    // The comma joins both calls into one statement, so the loop covers both without braces.
    for (int id : {101, 102, 103}) Song(id).SetIsUnLock(true), Song(id).SetStarNum(3);
    int before = game::UnlockCounter::TotalSong();
    // Asking for the next song also changes state: with three stars on the unlocked songs, 104 is
    // unlocked and counted without its 300 diamonds being checked here.
    SongData* next = catalogue.GetNextMusic(Song(103));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SongId, 104);
    EXPECT_TRUE(next->IsUnLock());
    EXPECT_EQ(game::UnlockCounter::TotalSong(), before + 1);

    // One unlocked song below three stars is enough to stop the automatic unlock, so the next song
    // is returned still locked.
    Song(102).SetStarNum(2);
    next = catalogue.GetNextMusic(Song(104));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SongId, 106);  // 105 is membership only
    EXPECT_FALSE(next->IsUnLock());
    EXPECT_FALSE(catalogue.AllUnlockSongsThreeStar());
}

TEST_F(SongCatalogueTest, NextMusicWrapsAndSkipsMembershipAndDiamondSongs) {
    auto& catalogue = SongDataManager::Instance();
    Song(102).SetStarNum(1);
    // 106 has the highest sort id, so the search starts again at the lowest, which is 101.
    SongData* next = catalogue.GetNextMusic(Song(106));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SongId, 101);

    // This song is not in the catalogue, but its sort id 0 lies below the first row's 1, so the
    // next one is 101.
    SongData userSong;  // sort id 0
    userSong.SongId = -42;
    next = catalogue.GetNextMusic(userSong);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SongId, 101);

    for (const auto& row : catalogue.GetAllItem()) EXPECT_NE(catalogue.GetNextMusic(*row)->UnlockType, 3);
}

TEST_F(SongCatalogueTest, HotTabSkipsMissingIdsAndTheLeftOutSong) {
    auto& catalogue = SongDataManager::Instance();
    auto ids = [](const SongDataManager::SongList& songs) {
        std::vector<int> out;
        for (const SongData* s : songs) out.push_back(s->SongId);
        return out;
    };
    // The result keeps the order of the hot list, 104 before 102, rather than the sort order.
    EXPECT_EQ(ids(catalogue.GetTabSongs(game::SONGTYPE::HOT, nullptr)), (std::vector<int>{104, 102}));
    EXPECT_EQ(ids(catalogue.GetTabSongs(game::SONGTYPE::HOT, &Song(104))), (std::vector<int>{102}));
    EXPECT_EQ(ids(catalogue.GetTabSongs(game::SONGTYPE::VIP, nullptr)), (std::vector<int>{105}));
    Song(103).SetFevorite(true);
    EXPECT_EQ(ids(catalogue.GetTabSongs(game::SONGTYPE::FAVORITE, nullptr)), (std::vector<int>{103}));
    // Empty even though the region row lists daily ids; this tab is not filled from that list.
    EXPECT_TRUE(catalogue.GetTabSongs(game::SONGTYPE::DAILY, nullptr).empty());
}

TEST_F(SongCatalogueTest, GroupsFollowReloadsAndLevelGroupsAreSorted) {
    auto& catalogue = SongDataManager::Instance();
    // Level 2 holds 103 and 104. The size is asserted first because the next line indexes into the
    // group.
    ASSERT_EQ(catalogue.LevelGroups().at(2).size(), 2u);
    EXPECT_EQ(catalogue.LevelGroups().at(2)[0]->SongId, 103);
    EXPECT_EQ(catalogue.GetSongsByType(1).size(), 2u);
    EXPECT_TRUE(catalogue.GetSongsByType(42).empty());
    catalogue.Reload();
    // The group has to hold the same pointer as the lookup after a reload; one left from the
    // earlier load would differ.
    EXPECT_EQ(catalogue.GetSongsByType(1)[0], catalogue.GetItem(104));
}

TEST_F(SongCatalogueTest, PreviewReportsOnlyForTheCurrentPreviewSong) {
    auto& hooks = game::DataHooks::Instance();
    const SongData* preview = nullptr;
    std::function<void(int)> pending;
    std::vector<std::string> events;
    hooks.setPreviewSong = [&](const SongData* song) { preview = song; };
    hooks.previewSong = [&] { return preview; };
    // Keeps the completion callback instead of running it, so the test chooses when and in which
    // order the loads finish.
    hooks.preloadSongAudio = [&](const std::string&, std::function<void(float)>, std::function<void(int)> done) {
        pending = std::move(done);
    };
    hooks.fireShushuEvent = [&](const std::string& name, const game::AnalyticsParams&) { events.push_back(name); };
    int loaded = 99;
    Song(101).downLoadProgress = 0.5f;
    SongDataManager::TryMusicStart(Song(101), false, 0, 0, [&](int index) { loaded = index; }, {});
    // Copied because the second start overwrites pending.
    auto firstDone = pending;
    SongDataManager::TryMusicStart(Song(102), false, 0, 0, {}, {});
    firstDone(0);  // the newer preview has taken over
    EXPECT_EQ(loaded, 99);
    EXPECT_FLOAT_EQ(Song(101).downLoadProgress, 0.5f);
    // A negative index reports a failed load. Song 102 is still the current preview, so this one
    // does send an event, while the late finish of 101 added none.
    pending(-1);
    EXPECT_EQ(events, (std::vector<std::string>{"song_load_request", "song_load_request", "song_load_fail"}));
}

TEST_F(SongCatalogueTest, UserSongRecordsAreNotAddedToTheCatalogue) {
    game::DIYData record;
    record.songId = -7;
    record.songName = "My Song";
    record.audioPath = "/music/my.mp3";
    record.noteName = "my";
    record.speed = 1100;
    auto song = SongDataManager::Instance().CreatOneDIYData(record);
    EXPECT_EQ(song->SongId, -7);
    EXPECT_EQ(song->File, "/music/my.mp3");
    EXPECT_EQ(song->UnlockType, 0);
    EXPECT_EQ(song->Snowflake, "0_0");
    // The window stays at 0 here; the default end of 20 that loaded rows get is not applied.
    EXPECT_FLOAT_EQ(song->TryEnd, 0);
    // Building the song also writes a pref under its own id, even though it never enters the
    // catalogue.
    EXPECT_TRUE(game::Prefs::HasKey("-7_hasHardModeToPlay"));
    EXPECT_EQ(SongDataManager::Instance().GetItem(-7), nullptr);
}

}  // namespace
