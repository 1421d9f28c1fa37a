/*
 * Feeds synthetic clips to the chart maker and checks the onsets, rows and chart files that come
 * out. Clicks builds audio whose attack times are known, so the tests can compare each onset with
 * the click grid and walk the rows one after another. The last test covers audio that must give no
 * chart: no onsets, no file, and the writer's static isWriting flag left as it was.
 */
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
    // Each click lasts 400 samples, 50 ms at this rate, and its sign flips on every sample. A beat
    // of zero would never end the loop, so callers pass a positive one.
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
    // Clicks at 0.5, 1.0 and so on up to 19.5 s make 39; the bound of 25 leaves room for those
    // dropped at the lead-in and the tail.
    ASSERT_GT(onsets.size(), 25u);
    EXPECT_GE(onsets.front(), DIYChartMaker::kLeadInSeconds);
    EXPECT_LE(onsets.back(), 20.f - DIYChartMaker::kTailSeconds);
    for (float t : onsets) {
        // Signed distance to the nearest click. Adding 0.25 before fmod and taking it off after
        // centres the range: t = 1.48 gives 0.23 - 0.25 = -0.02, and t = 1.03 gives 0.28 - 0.25 =
        // 0.03.
        float fromClick = std::fmod(t - 0.5f + 0.25f, 0.5f) - 0.25f;
        EXPECT_LT(std::abs(fromClick), 0.05f) << t;
    }
}

TEST(ChartMaker, RowsFollowAPathTheRunnerCanRun) {
    auto clip = Clicks(30.f, 0.3f, 0.4f);
    std::vector<game::RingData> rows = DIYChartMaker::MakeRows(*clip);
    ASSERT_GT(rows.size(), 20u);
    // Lane 0 means no row has been seen yet, as real lanes count from 1. The early start time lets
    // the first row pass the spacing check.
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
    // Integer division: an unfinished group of rows at the end adds no barrier.
    EXPECT_EQ(barriers, static_cast<int>(rows.size()) / DIYChartMaker::kBarrierEvery);
    // The same song always gives the same chart.
    EXPECT_EQ(game::DIYNotesWriter::ChartText(rows), game::DIYNotesWriter::ChartText(DIYChartMaker::MakeRows(*clip)));
}

TEST(ChartMaker, ASongWithoutAMusicalAttackGetsNoChart) {
    testsupport::TempDir dir("chartmaker");
    struct Case {
        const char* name;
        std::shared_ptr<engine::AudioClip> clip;
    };
    const Case cases[] = {
        {"silent", engine::AudioClip::Create("silent", std::vector<float>(8000 * 12, 0.f), 1, 8000)},
        {"short", Clicks(0.5f, 0.05f, 0.1f)},
        {"hum", [] {
             // A sine of constant loudness, about 255 Hz, so there is sound but no attack.
             std::vector<float> hum(8000 * 12);
             for (size_t i = 0; i < hum.size(); ++i) hum[i] = 0.3f * std::sin(static_cast<float>(i) * 0.2f);
             return engine::AudioClip::Create("hum", std::move(hum), 1, 8000);
         }()},
    };
    for (const Case& c : cases) {
        // Raised before each case, because a successful write would lower it and the last check
        // below must see that nothing did.
        game::DIYNotesWriter::isWriting = true;
        EXPECT_TRUE(DIYChartMaker::Onsets(*c.clip).empty()) << c.name;
        EXPECT_FALSE(DIYChartMaker::MakeChart(*c.clip, c.name, dir.Path() / "DIYNotes")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "DIYNotes" / (std::string(c.name) + ".txt"))) << c.name;
        EXPECT_TRUE(game::DIYNotesWriter::isWriting) << "no chart waits to be taken";
    }
}

}  // namespace
