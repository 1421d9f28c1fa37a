/*
 * Checks the bench's summary of a road on hand-made frames whose percentiles can be worked out on
 * paper. SummariseRoad turns frame times and draw calls into figures for the whole road and for
 * its first and last fifth, BenchJson passes them on under the report's keys, and the last test
 * covers the options that start a bench.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BenchFigures.h"
#include "app/Options.h"

using namespace app;

namespace {

TEST(BenchFigures, PercentilesAndTheFifthsOfTheRoadByTime) {
    // One second of road: 10 frames of 20 ms and 50 calls, 60 of 10 ms and 60 calls, 5 of
    // 40 ms and 80 calls. Its first fifth (200 ms) is the 10 slow frames, its last the 5
    // slowest, however many frames each holds.
    std::vector<BenchFrame> road;
    for (int i = 0; i < 10; ++i) road.push_back({20.0, 50});
    for (int i = 0; i < 60; ++i) road.push_back({10.0, 60});
    for (int i = 0; i < 5; ++i) road.push_back({40.0, 80});
    BenchFigures f = SummariseRoad(road, 123.0);
    EXPECT_EQ(f.whole.frames, 75);
    EXPECT_EQ(f.start.frames, 10);
    EXPECT_EQ(f.end.frames, 5);
    EXPECT_DOUBLE_EQ(f.whole.frameMsP50, 10.0);
    EXPECT_DOUBLE_EQ(f.whole.frameMsP99, 40.0);
    EXPECT_EQ(f.whole.drawCallsP50, 60);
    EXPECT_EQ(f.whole.drawCallsMax, 80);
    EXPECT_EQ(f.start.drawCallsP90, 50);
    EXPECT_EQ(f.end.drawCallsP50, 80);
    // Frame times are compared here, 40 ms against 20 ms; the draw calls of the same two fifths
    // would give 80 / 50 = 1.6.
    EXPECT_DOUBLE_EQ(f.endVsStart, 2.0);
    // 10 frames of 20 ms and 5 of 40 ms are over the limit: 15 / 75.
    EXPECT_DOUBLE_EQ(f.whole.shareOver16_7Ms, 0.2);

    engine::Json json = BenchJson(f);
    for (const char* key : {"draw_calls_p50", "draw_calls_p90", "frame_ms_p50", "frame_ms_p99", "end_vs_start", "peak_rss_mb"})
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_DOUBLE_EQ(json["peak_rss_mb"].get<double>(), 123.0);
    EXPECT_EQ(json["end"]["draw_calls_p50"].get<int>(), 80);
}

TEST(BenchFigures, NoFramesGiveZerosNotACrash) {
    BenchFigures f = SummariseRoad({}, 0.0);
    EXPECT_EQ(f.whole.frames, 0);
    // With no first fifth to divide by, the ratio must come out as 0; a NaN would fail this
    // comparison.
    EXPECT_DOUBLE_EQ(f.endVsStart, 0.0);
    EXPECT_DOUBLE_EQ(Percentile({}, 99.0), 0.0);
}

TEST(BenchFigures, TheBenchOptions) {
    auto game = ParseOptions({"--bench", "--report", "b.json", "--size", "540x960"});
    ASSERT_TRUE(game.options) << game.error;
    EXPECT_TRUE(game.options->bench);
    EXPECT_FALSE(game.options->benchSample);
    auto sample = ParseOptions({"--bench-sample"});
    ASSERT_TRUE(sample.options) << sample.error;
    // --bench-sample needs no --bench beside it.
    EXPECT_TRUE(sample.options->bench && sample.options->benchSample);
    auto fixed = ParseOptions({"--fixed-step", "--script", "s.txt"});
    ASSERT_TRUE(fixed.options) << fixed.error;
    EXPECT_TRUE(fixed.options->fixedStep);
}

}  // namespace
