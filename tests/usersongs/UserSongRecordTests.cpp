/*
 * Writes user-song records to the preferences, reads them back by name and turns one into a
 * catalogue song. The song id depends on the name alone and is part of every key, so a reader
 * needs just the name, and two files with the same name share one record. The last test covers the
 * date comparison.
 */
#include <gtest/gtest.h>

#include "data/DIYData.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "foundation/GlobalFunc.h"
#include "support/GameTestWorld.h"
#include "usersongs/DIYUtil.h"

namespace {

using game::DIYData;
using game::Prefs;

DIYData Record(const std::string& name, const std::string& path) {
    DIYData record;
    record.songName = name;
    record.songId = game::GlobalFunc::GetDIYSongId(name);
    record.audioPath = "file://" + path;
    record.noteName = name;
    record.speed = 20;
    record.type = 0;
    record.videoId = "";
    return record;
}

TEST(UserSongRecord, StoresUnderTheNegativeIdAndReadsBackByName) {
    testsupport::GameTestWorld world;
    DIYData stored = Record("abc", "/music/abc.mp3");
    stored.type = 3;
    stored.videoId = "v1";
    stored.WriteToPresis();
    // The literal key pins the id's calculation: if it changed, records already stored would no
    // longer be found.
    EXPECT_EQ(Prefs::GetInt("DIYspeed-1099313834", 0), 20);
    EXPECT_EQ(Prefs::GetString("DIYaudioPath-1099313834"), "file:///music/abc.mp3");

    DIYData read;
    read.GetFromPresis("abc");
    EXPECT_EQ(read.songId, -1099313834);
    EXPECT_EQ(read.songName, "abc");
    EXPECT_EQ(read.audioPath, stored.audioPath);
    EXPECT_EQ(read.noteName, "abc");
    EXPECT_EQ(read.speed, 20);
    EXPECT_EQ(read.type, 3);
    EXPECT_EQ(read.videoId, "v1");

    auto song = game::SongDataManager::Instance().CreatOneDIYData(read);
    EXPECT_EQ(song->SongId, -1099313834);
    EXPECT_EQ(song->File, "file:///music/abc.mp3");
    EXPECT_EQ(song->Note, "abc");
}

TEST(UserSongRecord, SameNameFromAnotherFolderOverwritesAndUnknownNamesKeepTheirFields) {
    testsupport::GameTestWorld world;
    Record("tune", "/a/tune.mp3").WriteToPresis();
    Record("tune", "/b/tune.ogg").WriteToPresis();
    DIYData read;
    read.GetFromPresis("tune");
    EXPECT_EQ(read.audioPath, "file:///b/tune.ogg");

    DIYData never;
    never.noteName = "kept";
    never.speed = 7;
    never.audioPath = "old";
    // The audio path comes back empty, which tells the caller there is no record; name and speed
    // keep their former values.
    never.GetFromPresis("never stored");
    EXPECT_EQ(never.audioPath, "");
    EXPECT_EQ(never.noteName, "kept");
    EXPECT_EQ(never.speed, 7);
}

TEST(UserSongRecord, NewerDayNeedsALaterTimeOnALaterDate) {
    using namespace std::chrono;
    // Noon leaves room on both sides, so 30 minutes later is still the same date.
    const auto base = sys_days{year{2026} / 3 / 15} + hours{12};
    EXPECT_TRUE(game::DIYUtil::IsNewerDay(base + days{1}, base));
    EXPECT_FALSE(game::DIYUtil::IsNewerDay(base + minutes{30}, base));
    EXPECT_FALSE(game::DIYUtil::IsNewerDay(base, base + days{1}));
    EXPECT_FALSE(game::DIYUtil::IsNewerDay(base, base));
}

}  // namespace
