#include <gtest/gtest.h>

#include <vector>

#include "app/BenchFigures.h"
#include "app/Options.h"

using namespace app;

namespace {

TEST(BenchFigures, PercentilesAndTheFifthsOfTheRoad) {
    // 100 frames: the first fifth at 10 ms and 50 calls, the last fifth at 15 ms and 80 calls,
    // one 40 ms stall in the middle.
    std::vector<BenchFrame> road;
    for (int i = 0; i < 100; ++i) {
        double ms = i < 20 ? 10.0 : i >= 80 ? 15.0 : 12.0;
        if (i == 50) ms = 40.0;
        road.push_back({ms, i < 20 ? 50 : i >= 80 ? 80 : 60 + i % 5});
    }
    BenchFigures f = SummariseRoad(road, 123.0);
    EXPECT_EQ(f.whole.frames, 100);
    EXPECT_EQ(f.start.frames, 20);
    EXPECT_EQ(f.end.frames, 20);
    EXPECT_DOUBLE_EQ(f.whole.frameMsP50, 12.0);
    EXPECT_DOUBLE_EQ(f.whole.frameMsP99, 15.0);
    EXPECT_EQ(f.whole.drawCallsMax, 80);
    EXPECT_EQ(f.start.drawCallsP90, 50);
    EXPECT_EQ(f.end.drawCallsP50, 80);
    EXPECT_DOUBLE_EQ(f.endVsStart, 1.5);
    EXPECT_DOUBLE_EQ(f.whole.shareOver16_7Ms, 0.01);

    engine::Json json = BenchJson(f);
    for (const char* key : {"draw_calls_p50", "draw_calls_p90", "frame_ms_p50", "frame_ms_p99", "end_vs_start", "peak_rss_mb"})
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_DOUBLE_EQ(json["peak_rss_mb"].get<double>(), 123.0);
    EXPECT_EQ(json["end"]["draw_calls_p50"].get<int>(), 80);
}

TEST(BenchFigures, NoFramesGiveZerosNotACrash) {
    BenchFigures f = SummariseRoad({}, 0.0);
    EXPECT_EQ(f.whole.frames, 0);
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
    EXPECT_TRUE(sample.options->bench && sample.options->benchSample);
    auto fixed = ParseOptions({"--fixed-step", "--script", "s.txt"});
    ASSERT_TRUE(fixed.options) << fixed.error;
    EXPECT_TRUE(fixed.options->fixedStep);
}

}  // namespace
