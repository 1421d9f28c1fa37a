#pragma once

#include <cstdint>
#include <vector>

#include "app/ProcessMemory.h"
#include "engine/core/Json.h"

namespace app {

// One measured frame of the render benchmark.
struct BenchFrame {
    double ms = 0.0;  // wall time of the whole frame: step, render and present
    int drawCalls = 0;
    double presentMs = 0.0;  // of it, waiting for the frame to be shown (the rasteriser finishing)
};

// Percentiles and means of one stretch of frames.
struct BenchStretch {
    int frames = 0;
    double frameMsMean = 0.0, frameMsP50 = 0.0, frameMsP99 = 0.0;
    double presentMsP50 = 0.0;
    int drawCallsP50 = 0, drawCallsP90 = 0, drawCallsMax = 0;
    double shareOver16_7Ms = 0.0;  // of the stretch's frames
};

// The benchmark's figures: the whole road and its first and last fifths (of its time).
struct BenchFigures {
    BenchStretch whole, start, end;
    double endVsStart = 0.0;  // mean frame time of the last fifth over the first fifth
    double peakRssMb = 0.0;
    // CPU time of every thread of the process (game and rasteriser) per frame: the work a
    // frame costs, which a busy machine changes less than the wall time.
    double cpuMsPerFrame = 0.0;
};

// Nearest-rank percentile (0..100) of `values`; 0 for none.
double Percentile(std::vector<double> values, double percent);
BenchStretch Summarise(const std::vector<BenchFrame>& frames, size_t first, size_t count);
BenchFigures SummariseRoad(const std::vector<BenchFrame>& frames, double peakRssMb);

// CPU time the process has used so far, all threads, in milliseconds.
double ProcessCpuMs();

// {"draw_calls_p50", "draw_calls_p90", "frame_ms_p50", "frame_ms_p99", "end_vs_start",
//  "peak_rss_mb", ...} plus "start" and "end" objects with the fifths' figures.
engine::Json BenchJson(const BenchFigures& figures);

}  // namespace app
