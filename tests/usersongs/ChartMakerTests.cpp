#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "data/ChartRows.h"
#include "run/NoteData.h"
#include "foundation/TableParser.h"
#include "support/GameTestWorld.h"
#include "usersongs/DIYChartMaker.h"
#include "usersongs/DIYNotesWriter.h"

namespace {

using game::DIYChartMaker;

// Silence with a short decaying click every `beat` seconds from `first` on.
std::shared_ptr<engine::AudioClip> Clicks(float seconds, float first, float beat, int channels = 1) {
    const int rate = 8000;
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(frames) * channels, 0.f);
    for (float t = first; t < seconds; t += beat) {
        int start = static_cast<int>(t * rate);
        for (int i = 0; i < 400 && start + i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                samples[static_cast<size_t>(start + i) * channels + c] = 0.7f * std::exp(-i / 80.f) * ((i % 2) ? 1.f : -1.f);
    }
    return engine::AudioClip::Create("clicks", std::move(samples), channels, rate);
}

TEST(ChartMaker, NotesLandOnTheClicksOfTheSong) {
    auto clip = Clicks(20.f, 0.5f, 0.5f, 2);
    std::vector<float> onsets = DIYChartMaker::Onsets(*clip);
    ASSERT_GT(onsets.size(), 25u);
    EXPECT_GE(onsets.front(), DIYChartMaker::kLeadInSeconds);
    EXPECT_LE(onsets.back(), 20.f - DIYChartMaker::kTailSeconds);
    for (float t : onsets) {
        float fromClick = std::fmod(t - 0.5f + 0.25f, 0.5f) - 0.25f;
        EXPECT_LT(std::abs(fromClick), 0.05f) << t;
    }
}

TEST(ChartMaker, RowsFollowAPathTheRunnerCanRun) {
    auto clip = Clicks(30.f, 0.3f, 0.4f);
    std::vector<game::RingData> rows = DIYChartMaker::MakeRows(*clip);
    ASSERT_GT(rows.size(), 20u);
    int previousLane = 0, previousTime = -1000, barriers = 0;
    for (const auto& row : rows) {
        const int lanes[] = {row.Line1, row.Line2, row.Line3};
        int money = 0, moneyLane = 0;
        for (int i = 0; i < 3; ++i) {
            if (lanes[i] == 1001 || lanes[i] == 1002) ++money, moneyLane = i + 1;
            if (lanes[i] == 1101) ++barriers;
        }
        ASSERT_EQ(money, 1) << row.StartTime;
        if (previousLane) { EXPECT_LE(std::abs(moneyLane - previousLane), 1) << row.StartTime; }
        EXPECT_GE(row.StartTime - previousTime, 290) << row.StartTime;
        previousLane = moneyLane;
        previousTime = row.StartTime;
    }
    EXPECT_EQ(barriers, static_cast<int>(rows.size()) / DIYChartMaker::kBarrierEvery);
    // The same song always gives the same chart.
    EXPECT_EQ(game::DIYNotesWriter::ChartText(rows), game::DIYNotesWriter::ChartText(DIYChartMaker::MakeRows(*clip)));
}

TEST(ChartMaker, ASilentSongStillGetsAPlayableChart) {
    testsupport::TempDir dir("chartmaker");
    auto silent = engine::AudioClip::Create("silent", std::vector<float>(8000 * 12, 0.f), 1, 8000);
    ASSERT_TRUE(DIYChartMaker::MakeChart(*silent, "quiet", dir.Path() / "DIYNotes"));
    std::ifstream in(dir.Path() / "DIYNotes" / "quiet.txt");
    std::stringstream text;
    text << in.rdbuf();
    auto rows = game::TableParser::ParseValue<game::NoteData>(text.str());
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->size(), 12u);  // a steady beat every 0.6 s between lead-in and tail
    EXPECT_FALSE(game::DIYNotesWriter::isWriting);
    EXPECT_EQ(game::DIYNotesWriter::noteNum, static_cast<int>(rows->size()));
}

}  // namespace
