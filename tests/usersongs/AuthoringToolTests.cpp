/*
 * Checks the song authoring tool from its small grading and title helpers, through the writer for
 * tab-separated sheets, to a full run that turns a folder of songs into table rows, sound files
 * and note files. Temporary folders take the place of the real tables, source and game data. In
 * the full run the tool's folders are set before InputSongs, and the world is stepped until the
 * tool stops before any result is read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UserSongsWorld.h"
#include "foundation/LogCapture.h"
#include "usersongs/DIYNotesWriter.h"
#include "usersongs/MusicMakerMono.h"
#include "usersongs/QuilletExcelWriter.h"

using namespace game;

namespace {

TEST(AuthoringTool, GradesByNotesPerMinute) {
    struct Case {
        int perMinute, grade;
    };
    // The four cases pin both edges of grade 3, which runs from 135 to 150.
    for (const Case& c : {Case{150, 3}, Case{151, 4}, Case{135, 3}, Case{134, 2}})
        EXPECT_EQ(MusicMakerMono::Grade(c.perMinute), c.grade) << c.perMinute;
    // 300 notes in 120 seconds, which is two minutes, make 150. A length of zero gives INT_MIN.
    EXPECT_EQ(MusicMakerMono::NotesPerMinute(300, 120.0), 150);
    EXPECT_EQ(MusicMakerMono::NotesPerMinute(5, 0.0), INT_MIN);
    EXPECT_EQ(MusicMakerMono::TitleCase("foo BAR baz"), "Foo BAR Baz");
    EXPECT_EQ(MusicMakerMono::TitleCase("A&B"), "A&B");
}

TEST(AuthoringTool, SheetsGetTheRowAfterTheirUsedRange) {
    testsupport::TempDir dir("sheets");
    // The blank lines at the end do not count as used, so the new row lands right after "1", "x".
    for (const char* sheet : {"a", "b"}) std::ofstream(dir.Path() / (std::string(sheet) + ".txt")) << "h1\th2\nf1\tf2\n1\tx\n\n\n";
    QuilletExcelWriter::AddExcelData(dir.Path(), {"a", "b"}, "2\ty\t");
    for (const char* sheet : {"a", "b"})
        EXPECT_EQ(QuilletExcelWriter::UsedRows(dir.Path(), sheet), (std::vector<std::string>{"h1\th2", "f1\tf2", "1\tx", "2\ty\t"}));
    QuilletExcelWriter::DeleteLastExcelData(dir.Path(), {"a"});
    EXPECT_EQ(QuilletExcelWriter::UsedRows(dir.Path(), "a").size(), 3u);
    LogCapture log;
    EXPECT_THROW(QuilletExcelWriter::AddExcelData(dir.Path(), {"a", "missing"}, "3\tz"), std::runtime_error);
    EXPECT_EQ(QuilletExcelWriter::UsedRows(dir.Path(), "a").back(), "3\tz");  // written before the error
}

TEST(AuthoringTool, TurnsAFolderOfSongsIntoSortedTableRows) {
    usersongstest::UserSongsWorld world;
    testsupport::TempDir tables("tables"), source("source");
    // Two heading rows come first, so two songs make four rows and the data starts at index 2.
    for (const std::string& sheet : MusicMakerMono::kSheets)
        std::ofstream(tables.Path() / (sheet + ".txt")) << "Song id\tSort id\tName\tAuthor\tNote\tFile\tHard\tSnowflake\n"
                                                         << "SongId\tSortId\tName\tAuthor\tNote\tFile\tHard\tSnowflake\n";
    // Busy clicks make the harder song; it must come second.
    auto writeSong = [&](const std::string& name, float beat) {
        // 20 seconds of mono sound at 8000 Hz. Each click lasts 200 samples, or 25 ms; a beat of
        // 0.35 gives 57 clicks and 1.2 gives 17.
        std::vector<float> samples(8000 * 20, 0.f);
        for (float t = 0.3f; t < 20.f; t += beat)
            for (int i = 0; i < 200; ++i) samples[static_cast<size_t>(t * 8000) + i] = (i % 2 ? 0.6f : -0.6f);
        auto clip = engine::AudioClip::Create("s", std::move(samples), 1, 8000);
        // A WAV body under an .mp3 name: the decoder goes by the header.
        WavUtility::WriteAudioClipToFile(*clip, source.Path() / name);
    };
    writeSong("Fast-Song by A--B Artlist.mp3", 0.35f);
    writeSong("slow tune by Blue Band Artlist.mp3", 1.2f);
    std::ofstream(source.Path() / "no author.mp3") << "x";
    std::ofstream(source.Path() / "notes.txt") << "x";

    MusicMakerMono* tool = MusicMakerMono::GetOrCreate();
    tool->tablePath = tables.Path();
    tool->musicSourceDicPath = source.Path();
    testsupport::TempDir fakeAssets("assets");  // the tool writes into the game's data folder
    tool->dataFolder = fakeAssets.Path();
    tool->InputSongs();
    // The import runs across frames, so it needs the world to be stepped.
    ASSERT_TRUE(world.StepUntil([&] { return !tool->IsRunning(); }, 20.f)) << world.LogTail(10);

    const auto rows = QuilletExcelWriter::UsedRows(tables.Path(), "songdata_ru");
    ASSERT_EQ(rows.size(), 4u) << world.LogTail(10);
    // Easiest first: the slow song gets the first sort id; grades 2 and 3 by notes per minute.
    EXPECT_TRUE(rows[2].starts_with("11001\t11000\tSlow Tune\tBlue Band\t11001_slow tune_BY_Blue Band\t"
                                    "11001_slow tune_BY_Blue Band\t2\t")) << rows[2];
    // Song ids and sort ids differ: this song has the lower id but sorts second. "A--B" becomes
    // "A&B" in the author column and "A__B" in file names.
    EXPECT_TRUE(rows[3].starts_with("11000\t11001\tFast Song\tA&B\t11000_Fast_Song_BY_A__B\t11000_Fast_Song_BY_A__B\t3\t"))
        << rows[3];
    EXPECT_TRUE(std::filesystem::exists(fakeAssets.Path() / "Sounds" / "Songs" / "11000_Fast_Song_BY_A__B.mp3"));
    EXPECT_TRUE(std::filesystem::exists(fakeAssets.Path() / "Notes" / "11001_slow tune_BY_Blue Band.txt"));
    // An imported song leaves the source folder, while the file whose name gives no author stays.
    EXPECT_FALSE(std::filesystem::exists(source.Path() / "Fast-Song by A--B Artlist.mp3"));
    EXPECT_TRUE(std::filesystem::exists(source.Path() / "no author.mp3"));
    EXPECT_TRUE(tool->Rows().empty());
}

}  // namespace
