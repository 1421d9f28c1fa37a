// User songs through the real program: a music file dropped on the window becomes a song
// with its own chart, and the run plays it to the settlement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "GameProcess.h"
#include "engine/core/Preferences.h"
#include "engine/audio/AudioClip.h"
#include "foundation/GlobalFunc.h"
#include "usersongs/WavUtility.h"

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
    // A song of the catalogue under the player's own file name.
    std::filesystem::path SongNamed(const std::string& fileName) const {
        const auto file = dir.Path() / "music" / fileName;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(GAME_ASSETS_DIR) / "Sounds/Songs/bgm_sunny_start.ogg", file,
                                   std::filesystem::copy_options::overwrite_existing);
        return file;
    }
    // A 44.1 kHz stereo WAV of `seconds`: a click every half second, or silence.
    std::filesystem::path Wav(const std::string& fileName, float seconds, bool clicks) const {
        const int rate = 44100;
        std::vector<float> samples(static_cast<size_t>(seconds * rate) * 2, 0.f);
        for (size_t frame = 0; clicks && frame < samples.size() / 2; ++frame)
            if (frame % (rate / 2) < 400) samples[2 * frame] = samples[2 * frame + 1] = frame % 2 ? 0.5f : -0.5f;
        const auto file = dir.Path() / "music" / fileName;
        std::filesystem::create_directories(file.parent_path());
        game::WavUtility::WriteAudioClipToFile(*engine::AudioClip::Create("wav", std::move(samples), 2, rate), file);
        return file;
    }
    // Waits for the import to end: the worker takes real time however fast the frames go,
    // and the loading window comes up once the song is stored and loads.
    static std::string Imported() { return "waitfor DownloadWnd 3000\nwaitfor PrepareWnd 60\n"; }
    static std::string Import(const std::filesystem::path& file) {
        return "drop " + file.string() + "\nwaitfor DIYSongCofirmWnd 10\nwait 0.5\ntap continueBtn\n";
    }
};

TEST_F(UserSongFlow, DroppedMusicFileIsChartedConfirmedAndPlayedToTheWin) {
    const std::string steps = Import(MusicFile()) + Imported() + "wait 3\nautoplay on\nwaitfor SettlementWnd 400\nwait 1\n";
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

TEST_F(UserSongFlow, ASongWithoutAMusicalAttackIsRefusedWithTheToastAndNothingStored) {
    for (const auto& file : {Wav("half second.wav", 0.5f, true), Wav("silence.wav", 12.f, false)}) {
        ASSERT_EQ(Play(Import(file) + "waitfor HintBoxWnd 3000\nwait 1\n"), 0) << file << Output();
        const std::string name = file.stem().string();
        EXPECT_FALSE(std::filesystem::exists(Data() / "DIYNotes" / (name + ".txt"))) << name;
        engine::PreferenceStore prefs;
        ASSERT_TRUE(prefs.Open(Data() / "prefs.db").ok);
        EXPECT_EQ(prefs.GetString("DIYaudioPath" + std::to_string(game::GlobalFunc::GetDIYSongId(name))), "") << name;
        EXPECT_GT(Report()["run"]["song_id"].get<int>(), 0) << "still a song of the catalogue";
    }
}

TEST_F(UserSongFlow, TitlesWithColonsAndFullStopsImportAndPlay) {
    for (const std::string name : {"Live: Take 1", "Wait... What"}) {
        const auto file = SongNamed(name + ".mp3");
        ASSERT_EQ(Play(Import(file) + Imported() + "wait 3\nautoplay on\nwait 20\n"), 0) << name << Output();
        EXPECT_TRUE(std::filesystem::exists(Data() / "DIYNotes" / (name + ".txt"))) << name;
        const engine::Json report = Report();
        EXPECT_EQ(report["run"]["song_id"], game::GlobalFunc::GetDIYSongId(name)) << name;
        EXPECT_GT(report["run"]["money"].get<int>(), 0) << name << ": the run collects the chart's money";
    }
}

TEST_F(UserSongFlow, TheGameDrawsFramesWhileALongFileIsImported) {
    // Five minutes of CD-quality audio: decoding and charting take a good part of a second.
    const auto file = Wav("long mix.wav", 300.f, true);
    ASSERT_EQ(Play(Import(file) + "wait 0.5\nquit\n"), 0) << Output();
    const engine::Json report = Report();
    const auto& windows = report["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "DIYSongCofirmWnd"), windows.end())
        << "the import is still running after half a second of frames: " << report.dump();
    EXPECT_GT(report["run"]["song_id"].get<int>(), 0) << "not yet the user song";
}

}  // namespace
