/*
 * Writes charts into a temporary folder and checks the exact text, then reads them back through
 * the parser with the NoteData type. DIYNotesWriter keeps its state in statics: a successful write
 * sets noteNum to the row count and lowers isWriting, which signals a chart ready to be taken. The
 * fixture therefore raises isWriting before each test, and the failure test checks that a refused
 * write changes neither value nor the chart already on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/ChartRows.h"
#include "run/NoteData.h"
#include "foundation/TableParser.h"
#include "support/GameTestWorld.h"
#include "usersongs/DIYNotesWriter.h"

namespace {

using game::DIYNotesWriter;
using game::RingData;

// Binary mode keeps tabs and line ends exactly as written. A file that can't be opened reads as an
// empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills every column with a recognisable value, so a swapped column shows up in the text. The end
// time is derived: a start of 1500 ends at 1510.
RingData Row(int start, int line1, int line2, int line3, std::string sound = "", std::string action = "") {
    RingData row;
    row.Type = 1;
    row.Path = -3;
    row.StartTime = start;
    row.EndTime = start + 10;
    row.Sound = std::move(sound);
    row.Volumn = 7;
    row.Action = std::move(action);
    row.Line1 = line1;
    row.Line2 = line2;
    row.Line3 = line3;
    row.Line0 = 9;
    return row;
}

class ChartWriterTest : public ::testing::Test {
protected:
    void SetUp() override { DIYNotesWriter::isWriting = true; }
    testsupport::TempDir dir{"chartwriter"};
};

TEST_F(ChartWriterTest, WritesTheTwoHeadersAndOneTabEndedLinePerRow) {
    ASSERT_TRUE(DIYNotesWriter::write("song.txt", {Row(1500, 1001, 0, 1101, "", ""), Row(2100, 0, 1002, 0, "hit", "x")}, dir.Path()));
    EXPECT_EQ(ReadAll(dir.Path() / "song.txt"),
              "类型\t轨道\t开始时间\t结束时间\t音效\t音量\t特殊\t音轨1\t音轨2\t音轨3\t\t\n"
              "Type\tPath\tStartTime\tEndTime\tSound\tVolume\tAction\tLine1\tLine2\tLine3\tLine0\n"
              "1\t-3\t1500\t1510\t\t7\t\t1001\t0\t1101\t9\t\n"
              "1\t-3\t2100\t2110\thit\t7\tx\t0\t1002\t0\t9\t\n");
    EXPECT_EQ(DIYNotesWriter::noteNum, 2);
    EXPECT_FALSE(DIYNotesWriter::isWriting);
}

TEST_F(ChartWriterTest, TheRunsChartReaderTakesTheTimesAndTheThreeLanes) {
    ASSERT_TRUE(DIYNotesWriter::write("song.txt", {Row(1500, 1001, 0, 1101), Row(2100, 0, 1002, 0)}, dir.Path()));
    auto rows = game::TableParser::ParseValue<game::NoteData>(ReadAll(dir.Path() / "song.txt"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->StartTime, 1500);
    EXPECT_EQ((*rows)[0]->Line1, "1001");
    EXPECT_EQ((*rows)[0]->Line3, "1101");
    EXPECT_EQ((*rows)[1]->Line2, "1002");
    // The written headers have no Line4, so the field stays empty; the 9 in the Line0 column must
    // not slip into it.
    EXPECT_EQ((*rows)[1]->Line4, "");
}

TEST_F(ChartWriterTest, NoRowsGiveTheHeadersOnlyWhichTheReaderRejects) {
    game::LogCapture log;
    ASSERT_TRUE(DIYNotesWriter::write("empty.txt", {}, dir.Path()));
    EXPECT_EQ(DIYNotesWriter::noteNum, 0);
    EXPECT_FALSE(DIYNotesWriter::isWriting);
    auto rows = game::TableParser::ParseValue<game::NoteData>(ReadAll(dir.Path() / "empty.txt"));
    // Either outcome counts as rejection: no result at all or an empty list.
    EXPECT_TRUE(!rows || rows->empty());
}

TEST_F(ChartWriterTest, WritingAgainReplacesTheFile) {
    // The first chart is longer than the second, so rows left over from it would show in the
    // count.
    ASSERT_TRUE(DIYNotesWriter::write("song.txt", {Row(1, 1, 1, 1), Row(2, 1, 1, 1), Row(3, 1, 1, 1)}, dir.Path()));
    ASSERT_TRUE(DIYNotesWriter::write("song.txt", {Row(4, 1, 1, 1)}, dir.Path()));
    auto rows = game::TableParser::ParseValue<game::NoteData>(ReadAll(dir.Path() / "song.txt"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]->StartTime, 4);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "song.txt.part"));
}

TEST_F(ChartWriterTest, AFailedWriteKeepsTheOldChartAndTellsTheWaitersNothingCame) {
    ASSERT_TRUE(DIYNotesWriter::write("song.txt", {Row(1, 1, 1, 1)}, dir.Path()));
    DIYNotesWriter::isWriting = true;  // taken by a consumer
    // The last name in the list below holds an embedded zero. Its explicit length of 7 keeps the
    // whole name; without it the string would end at "a".
    game::LogCapture log;
    // Names from music files must stay inside the charts folder; a missing folder fails.
    for (const std::string& name : std::vector<std::string>{"../escape.txt", "a/b.txt", "a\\b.txt", "..", "", std::string("a\0b.txt", 7)})
        EXPECT_FALSE(DIYNotesWriter::write(name, {Row(2, 1, 1, 1)}, dir.Path())) << name;
    // The name is fine here and the folder is what fails: write does not create it.
    EXPECT_FALSE(DIYNotesWriter::write("song.txt", {Row(2, 1, 1, 1)}, dir.Path() / "missing"));
    EXPECT_TRUE(DIYNotesWriter::isWriting);
    EXPECT_EQ(DIYNotesWriter::noteNum, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escape.txt"));
    // Start 1 and end 11 belong to the first chart; the refused rows would have read 2 and 12.
    EXPECT_NE(ReadAll(dir.Path() / "song.txt").find("\n1\t-3\t1\t11\t"), std::string::npos);
}

}  // namespace
