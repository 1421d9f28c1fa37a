// User songs through the real program: a music file dropped on the window becomes a song
// with its own chart, and the run plays it to the settlement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "engine/core/Preferences.h"

namespace {

class UserSongFlow : public apptest::GameProcess {
protected:
    int Play(const std::string& script) {
        return PlayScript("pref int my_is_first_start 0\nwaitfor PrepareWnd 60\nwait 1\n" + script);
    }
    // A music file of the player's, its name with blanks.
    std::filesystem::path MusicFile() const {
        const auto file = dir.Path() / "music" / "Night Drive by Me.ogg";
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(GAME_ASSETS_DIR) / "Sounds/Songs/bgm_rush_hour.ogg", file,
                                   std::filesystem::copy_options::overwrite_existing);
        return file;
    }
};

TEST_F(UserSongFlow, DroppedMusicFileIsChartedConfirmedAndPlayedToTheWin) {
    const std::string steps = "drop " + MusicFile().string() +
                              "\nwaitfor DIYSongCofirmWnd 10\nwait 0.5\ntap continueBtn\nwait 8\n"
                              "autoplay on\nwaitfor SettlementWnd 400\nwait 1\n";
    ASSERT_EQ(Play(steps), 0) << Output();

    const auto chart = Data() / "DIYNotes" / "Night Drive by Me.txt";
    ASSERT_TRUE(std::filesystem::exists(chart)) << Output();
    EXPECT_GT(engine::ReadTextFile(chart).value_or("").size(), 1000u) << "a chart of the whole song";

    const engine::Json report = Report();
    const int songId = report["run"]["song_id"];
    EXPECT_LT(songId, 0) << "user songs have ids of their own, below the catalogue's";
    EXPECT_EQ(StoredInt("CurrentSongData_Id"), songId);
    EXPECT_EQ(report["run"]["result"], "win");
    // At a crawl the whole road would be packed into its first metres and the ladder missed.
    EXPECT_GT(report["run"]["multiplier"].get<int>(), 5) << "the end ladder of a road of normal length";
    EXPECT_EQ(report["windows"], engine::Json::array({"SettlementWnd"}));
}

TEST_F(UserSongFlow, DroppedFileThatIsNoMusicChangesNothing) {
    const auto notMusic = dir.Write("notes.pdf", "%PDF-1.4 not a song");
    ASSERT_EQ(Play("drop " + notMusic.string() + "\nwait 2\n"), 0) << Output();
    EXPECT_FALSE(std::filesystem::exists(Data() / "DIYNotes" / "notes.txt"));
    const engine::Json report = Report();
    EXPECT_GT(report["run"]["song_id"].get<int>(), 0) << "still a song of the catalogue";
    EXPECT_EQ(report["windows"], engine::Json::array({"PrepareWnd"})) << "no confirmation opened";
}

}  // namespace
