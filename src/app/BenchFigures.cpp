/*
 * Turns per-frame measurements into the benchmark's JSON. SummariseRoad picks out the whole run,
 * its first fifth and its last fifth, and has Summarise reduce each range with the help of
 * Percentile; BenchJson then lays the three out. SummariseRoad leaves cpuMsPerFrame at 0, so a
 * caller who wants it in the JSON sets it before BenchJson. ProcessCpuMs supplies a running total,
 * so a cost per frame comes from the difference of two readings.
 */
#include "app/BenchFigures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace app {

double Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
    // Ranks count from 1. Five values at 50 percent give ceil(2.5) = 3, hence index 2; at 0
    // percent the rank 0 is raised to 1, as the subtraction would otherwise wrap.
    size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

BenchStretch Summarise(const std::vector<BenchFrame>& frames, size_t first, size_t count) {
    BenchStretch s;
    first = std::min(first, frames.size());
    // first is limited before count, so this unsigned subtraction cannot go below zero. A range
    // past the end becomes empty and returns all zeros.
    count = std::min(count, frames.size() - first);
    if (count == 0) return s;
    std::vector<double> ms, calls, present;
    ms.reserve(count);
    present.reserve(count);
    calls.reserve(count);
    double sum = 0.0;
    int over = 0;
    for (size_t i = first; i < first + count; ++i) {
        ms.push_back(frames[i].ms);
        present.push_back(frames[i].presentMs);
        calls.push_back(static_cast<double>(frames[i].drawCalls));
        sum += frames[i].ms;
        over += frames[i].ms > 1000.0 / 60.0 ? 1 : 0;
        s.drawCallsMax = std::max(s.drawCallsMax, frames[i].drawCalls);
    }
    s.frames = static_cast<int>(count);
    s.frameMsMean = sum / static_cast<double>(count);
    s.frameMsP50 = Percentile(ms, 50.0);
    s.frameMsP99 = Percentile(ms, 99.0);
    s.presentMsP50 = Percentile(present, 50.0);
    s.drawCallsP50 = static_cast<int>(Percentile(calls, 50.0));
    s.drawCallsP90 = static_cast<int>(Percentile(calls, 90.0));
    s.shareOver16_7Ms = static_cast<double>(over) / static_cast<double>(count);
    return s;
}

BenchFigures SummariseRoad(const std::vector<BenchFrame>& frames, double peakRssMb) {
    BenchFigures f;
    // The run moves with the clock, so the road's fifths are fifths of its time: frames that
    // start in the first and in the last fifth of it.
    double total = 0.0;
    for (const BenchFrame& frame : frames) total += frame.ms;
    size_t startCount = 0, endFirst = frames.size();
    double at = 0.0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames belong to a fifth by their start time. Ten frames of 10 ms total 100: those
        // starting at 0 and 10 make startCount 2, and the one starting at 80 sets endFirst to 8.
        if (at < total / 5.0) startCount = i + 1;
        // endFirst equal to the size means not found yet, so the first match is kept. If a long
        // last frame starts before the final fifth, the end stretch stays empty.
        if (at >= total * 4.0 / 5.0 && endFirst == frames.size()) endFirst = i;
        at += frames[i].ms;
    }
    f.whole = Summarise(frames, 0, frames.size());
    f.start = Summarise(frames, 0, startCount);
    f.end = Summarise(frames, endFirst, frames.size() - endFirst);
    f.endVsStart = f.start.frameMsMean > 0.0 ? f.end.frameMsMean / f.start.frameMsMean : 0.0;
    f.peakRssMb = peakRssMb;
    return f;
}

double ProcessCpuMs() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

namespace {
engine::Json StretchJson(const BenchStretch& s) {
    return engine::Json{{"frames", s.frames},
                        {"draw_calls_p50", s.drawCallsP50},
                        {"draw_calls_p90", s.drawCallsP90},
                        {"draw_calls_max", s.drawCallsMax},
                        {"frame_ms_mean", s.frameMsMean},
                        {"frame_ms_p50", s.frameMsP50},
                        {"frame_ms_p99", s.frameMsP99},
                        {"present_ms_p50", s.presentMsP50},
                        {"share_over_16_7_ms", s.shareOver16_7Ms}};
}
}  // namespace

// The whole run's figures sit at the top level, while the two fifths are nested under their own
// keys with the same names inside.
engine::Json BenchJson(const BenchFigures& f) {
    engine::Json json = StretchJson(f.whole);
    json["end_vs_start"] = f.endVsStart;
    json["peak_rss_mb"] = f.peakRssMb;
    json["cpu_ms_per_frame"] = f.cpuMsPerFrame;
    json["start"] = StretchJson(f.start);
    json["end"] = StretchJson(f.end);
    return json;
}

}  // namespace app
