/*
 * Measures how fast the table parser turns tab-separated text into typed rows. SongTableText
 * builds a synthetic table in memory, SongRow::Fields ties its column names to members, and
 * BM_ParseSongTable parses the whole text in each iteration. The column names in the text and
 * those in Fields() have to stay in step, and the values in a row have to follow the column order,
 * or the benchmark stops exercising the conversions it is meant to cover.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/EngineLog.h"
#include "foundation/TableParser.h"

namespace {

// The shape of a song table row: ids, names and file names, numbers and thresholds.
struct SongRow {
    // The 36 columns fall into three runs, 16 ints, 6 floats and 14 strings, and SongTableText
    // writes its values in the same runs. A new member needs an entry in Fields(), a name in the
    // header list and a value in the right run.
    int ID = 0, SortId = 0, Scene = 0, LockType = 0, LockNum = 0, Difficulty = 0, Speed = 0, Bpm = 0;
    int Level1 = 0, Level2 = 0, Level3 = 0, Level4 = 0, Hot = 0, New = 0, Channel = 0, Star = 0;
    float PreviewStart = 0, PreviewEnd = 0, Volume = 1, Offset = 0, Length = 0, Weight = 0;
    std::string Name, Singer, Cover, File, Note, Tag, NameEs, NameRu, Album, Genre, Comment, Extra, Extra2, Extra3;

    static const game::TableFields<SongRow>& Fields() {
        // Built on the first call and kept for the life of the process, so the mapping is not
        // rebuilt for each parse and the returned reference stays valid.
        static const game::TableFields<SongRow> fields = game::TableFields<SongRow>()
            .Add("ID", &SongRow::ID).Add("SortId", &SongRow::SortId).Add("Scene", &SongRow::Scene)
            .Add("LockType", &SongRow::LockType).Add("LockNum", &SongRow::LockNum)
            .Add("Difficulty", &SongRow::Difficulty).Add("Speed", &SongRow::Speed).Add("Bpm", &SongRow::Bpm)
            .Add("Level1", &SongRow::Level1).Add("Level2", &SongRow::Level2).Add("Level3", &SongRow::Level3)
            .Add("Level4", &SongRow::Level4).Add("Hot", &SongRow::Hot).Add("New", &SongRow::New)
            .Add("Channel", &SongRow::Channel).Add("Star", &SongRow::Star)
            .Add("PreviewStart", &SongRow::PreviewStart).Add("PreviewEnd", &SongRow::PreviewEnd)
            .Add("Volume", &SongRow::Volume).Add("Offset", &SongRow::Offset).Add("Length", &SongRow::Length)
            .Add("Weight", &SongRow::Weight).Add("Name", &SongRow::Name).Add("Singer", &SongRow::Singer)
            .Add("Cover", &SongRow::Cover).Add("File", &SongRow::File).Add("Note", &SongRow::Note)
            .Add("Tag", &SongRow::Tag).Add("NameEs", &SongRow::NameEs).Add("NameRu", &SongRow::NameRu)
            .Add("Album", &SongRow::Album).Add("Genre", &SongRow::Genre).Add("Comment", &SongRow::Comment)
            .Add("Extra", &SongRow::Extra).Add("Extra2", &SongRow::Extra2).Add("Extra3", &SongRow::Extra3);
        return fields;
    }
};

std::string SongTableText(int rows) {
    const char* names[] = {"ID", "SortId", "Scene", "LockType", "LockNum", "Difficulty", "Speed", "Bpm",
                           "Level1", "Level2", "Level3", "Level4", "Hot", "New", "Channel", "Star",
                           "PreviewStart", "PreviewEnd", "Volume", "Offset", "Length", "Weight", "Name", "Singer",
                           "Cover", "File", "Note", "Tag", "NameEs", "NameRu", "Album", "Genre", "Comment",
                           "Extra", "Extra2", "Extra3"};
    std::string text, fieldLine;
    for (const char* name : names) {
        // Two header lines are built in one pass: the first holds display titles such as "ID
        // shown", the second the field names that match Fields().
        text += std::string(name) + " shown\t";
        fieldLine += std::string(name) + "\t";
    }
    text += "\n" + fieldLine + "\n";
    for (int r = 1; r <= rows; ++r) {
        std::string id = std::to_string(r);
        // Row 1 gets 7 to 22 in its int columns and row 2 gets 14 to 29. ID is therefore 7 times
        // the row number and stays unique.
        for (int c = 0; c < 16; ++c) text += std::to_string(r * 7 + c) + "\t";
        // The fraction is c * 25 written as digits, so row 1 reads 1.0, 1.25, 1.50, 1.75, 1.100
        // and 1.125; the fifth value is 1.1, not 2.
        for (int c = 0; c < 6; ++c) text += std::to_string(r % 100) + "." + std::to_string(c * 25) + "\t";
        // The tail covers special cells: doubled quotes around a word, two empty cells, and a last
        // cell with no tab after it.
        text += "Song " + id + "\tSinger " + id + "\tcover_" + id + "\tsong_" + id + ".mp3\tnote_" + id +
                "\tpop\tCancion " + id + "\tPesnya " + id + "\tAlbum\tGenre\t\"\"quoted\"\"\t\t\tx\n";
    }
    return text;
}

void BM_ParseSongTable(benchmark::State& state) {
    const std::string text = SongTableText(static_cast<int>(state.range(0)));
    // Silences the log so that output from the parser does not count as parsing time; the previous
    // sink is kept and put back after the loop.
    auto quiet = game::EngineLog::SetSink([](game::LogChannel, std::string_view) {});
    for (auto _ : state) {
        auto rows = game::TableParser::ParseValue<SongRow>(text);
        benchmark::DoNotOptimize(rows);
    }
    game::EngineLog::SetSink(quiet);
    state.SetItemsProcessed(state.iterations());  // tables per second
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ParseSongTable)->Arg(1500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
