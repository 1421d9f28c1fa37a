#pragma once

// The real game program, run as tools run it, and what it leaves in its data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "data/SongData.h"
#include "foundation/TableParser.h"
#include "run/ItemType.h"
#include "run/NoteData.h"
#include "../engine/core/TestEngine.h"
#include "../support/AnalyticsLines.h"

namespace apptest {

class GameProcess : public ::testing::Test {
protected:
    // Exit status of `game ARGS`; what it printed is in Output().
    int Run(const std::string& args) {
        std::string command = std::string(GAME_BINARY_DIR) + "/bin/game " + args + " > " + (dir.Path() / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() { return engine::ReadTextFile(dir.Path() / "out.txt").value_or(""); }

    std::filesystem::path Data() const { return dir.Path() / "data"; }
    std::filesystem::path ReportFile() const { return dir.Path() / "r.json"; }
    engine::Json Report() const { return engine::Json::parse(engine::ReadTextFile(ReportFile()).value_or("{}")); }

    // The events one analytics service received, in the order they were sent.
    std::vector<engine::Json> Events(const std::string& service) const {
        return testsupport::AnalyticsEvents(Data() / "analytics" / (service + ".jsonl"));
    }

    // `game --headless --seed 7 OPTIONS` on this test's data folder playing `script`, with a report.
    int PlayScript(const std::string& script, const std::string& options = "") {
        auto file = dir.Write("steps.txt", script);
        return Run("--headless --seed 7 " + options + (options.empty() ? "" : " ") + "--data-dir " + Data().string() +
                   " --script " + file.string() + " --report " + ReportFile().string());
    }
    // An integer the program stored in its preferences.
    int StoredInt(const std::string& key) const {
        engine::PreferenceStore prefs;
        EXPECT_TRUE(prefs.Open(Data() / "prefs.db").ok);
        return prefs.GetInt(key);
    }

    enginetest::TempDir dir;
};

// Where the first song's chart makes a runner that keeps to an edge lane die: the first
// barrier standing in lane 1 or 5 (a runner there picks up too little money to pay for the
// stairs before it), read from the chart through the game's own readers.
struct ChartDeath {
    int lane = 0;         // 1 or 5
    float seconds = 0.f;  // song time of the barrier
};
inline std::optional<ChartDeath> FirstEdgeBarrier(int songId = 101) {
    const std::filesystem::path assets(GAME_ASSETS_DIR);
    auto songs = game::TableParser::ParseValue<game::SongData>(
        engine::ReadTextFile(assets / "tables" / "songdata_en.txt").value_or(""));
    if (!songs) return std::nullopt;
    std::string chart;
    for (const auto& song : *songs)
        if (song && song->SongId == songId) chart = song->Note;
    auto rows = game::ParseNoteChart(engine::ReadTextFile(assets / "Notes" / (chart + ".txt")).value_or(""));
    if (chart.empty() || !rows) return std::nullopt;
    for (const auto& row : *rows) {
        for (int lane : {1, 5}) {
            const int kind = game::ChartCell::Parse(row->Cell(lane)).kind;
            if (kind >= game::Id(game::ItemType::Item_Raillng1) && kind <= game::Id(game::ItemType::Item_Raillng3))
                return ChartDeath{lane, static_cast<float>(row->StartTime) / 1000.f};
        }
    }
    return std::nullopt;
}

// Starts the first song and steers the runner against the wall of the lane where the chart
// first kills it, then waits until shortly before that barrier, so a following
// `waitfor ReviveWnd` sees the revive window the frame it opens.
inline std::string SteerIntoTheFirstDeath() {
    const std::optional<ChartDeath> death = FirstEdgeBarrier();
    if (!death) {
        ADD_FAILURE() << "the first chart has no barrier in an edge lane";
        return "quit\n";
    }
    constexpr float kStartDelay = 2.f, kDragSeconds = 0.3f, kMargin = 3.f;
    // A drag to the left moves the runner towards lane 1; the wall stops it at the edge.
    const int dragX = death->lane == 1 ? -400 : 400;
    const float wait = std::max(0.f, death->seconds - kMargin - kStartDelay - kDragSeconds);
    return "wait 6\ntap StartBtn\nwait " + std::to_string(kStartDelay) + "\ndrag " + std::to_string(dragX) + " 0 " +
           std::to_string(kDragSeconds) + "\nwait " + std::to_string(wait) + "\n";
}

}  // namespace apptest
