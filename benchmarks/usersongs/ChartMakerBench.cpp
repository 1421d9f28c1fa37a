// The user-song chart generator on test mixes with known attacks, rendered by the project's
// own synthesizer (mixes/*.score): how many items sit on a real attack, how many attacks
// get an item, how busy the road is, what pads alone get, and what the analysis costs.
//
// Each mix is written as an Ogg Vorbis file and imported as a dropped file is: read, decoded
// and charted by the import's worker (SongImportWorker::Run); the analysis time is that of the
// chart generator alone on the decoded song.
//
// A true attack is a drum hit or the start of a note whose envelope rises within 30 ms;
// pads (slow attacks) and the echoes and reverb of every voice are not attacks. A pad-only
// stretch is a span of 4 s or more without a true attack. CHART_BENCH_WAV_DIR, when set,
// receives each mix as a WAV file, to be dropped on the game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ChartRows.h"
#include "score.hpp"
#include "sequencer.hpp"
#include "sound_file.hpp"
#include "usersongs/DIYChartMaker.h"
#include "usersongs/SongImportWorker.h"

namespace {

constexpr double kHitReach = 0.05;
constexpr double kRecallGap = 0.3;
constexpr double kFastAttack = 0.03;
constexpr double kPadStretch = 4.0;

struct Mix {
    std::string file;  // the mix as an Ogg Vorbis file
    std::vector<double> attacks;
};

const Mix& RenderedMix(const std::string& name) {
    static std::map<std::string, Mix> mixes;
    auto found = mixes.find(name);
    if (found != mixes.end()) return found->second;
    const std::string path = std::string(CHART_BENCH_MIXES) + "/" + name + ".score";
    audiosynth::Score score = audiosynth::Score::Load(path);
    audiosynth::Sequencer sequencer(score);
    audiosynth::StereoBuffer buffer = sequencer.Render();
    if (const char* dir = std::getenv("CHART_BENCH_WAV_DIR")) {
        std::filesystem::create_directories(dir);
        audiosynth::WriteSound(std::string(dir) + "/" + name + ".wav", buffer, {});
    }
    Mix mix;
    const auto folder = std::filesystem::temp_directory_path() / "chart-bench-mixes";
    std::filesystem::create_directories(folder);
    mix.file = (folder / (name + ".ogg")).string();
    audiosynth::WriteOptions options;
    options.quality = 0.5f;
    audiosynth::WriteSound(mix.file, buffer, options);
    for (const auto& start : sequencer.NoteStarts())
        if (start.drum || start.attack <= kFastAttack) mix.attacks.push_back(start.time);
    std::sort(mix.attacks.begin(), mix.attacks.end());
    mix.attacks.erase(std::unique(mix.attacks.begin(), mix.attacks.end(),
                                  [](double a, double b) { return b - a < 0.005; }),
                      mix.attacks.end());
    return mixes.emplace(name, std::move(mix)).first->second;
}

double NearestDistance(const std::vector<double>& sorted, double t) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), t);
    double best = 1e9;
    if (it != sorted.end()) best = *it - t;
    if (it != sorted.begin()) best = std::min(best, t - *(it - 1));
    return best;
}

void ChartOfMix(benchmark::State& state, const std::string& name) {
    const Mix& mix = RenderedMix(name);
    const auto importStart = std::chrono::steady_clock::now();
    game::SongImportWorker::Result imported = game::SongImportWorker::Run(mix.file, name);
    const double importSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - importStart).count();
    if (!imported.clip) {
        state.SkipWithError(imported.error.c_str());
        return;
    }
    const std::vector<game::RingData>& rows = imported.rows;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<game::RingData> again = game::DIYChartMaker::MakeRows(*imported.clip);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(again.data());
    }
    const double length = imported.clip->Length();
    const double first = game::DIYChartMaker::kLeadInSeconds, last = length - game::DIYChartMaker::kTailSeconds;
    std::vector<double> items;
    for (const auto& row : rows) items.push_back(row.StartTime / 1000.0);

    int hits = 0;
    for (double t : items)
        if (NearestDistance(mix.attacks, t) <= kHitReach) ++hits;
    int spaced = 0, carried = 0;
    for (size_t i = 0; i < mix.attacks.size(); ++i) {
        const double t = mix.attacks[i];
        if (t < first || t > last) continue;
        if (i > 0 && t - mix.attacks[i - 1] < kRecallGap) continue;
        ++spaced;
        if (NearestDistance(items, t) <= kHitReach) ++carried;
    }
    // Pad-only stretches: the gaps of 4 s or more between attacks (and before the first).
    double padSeconds = 0.0;
    int padItems = 0;
    double worstPer8 = 0.0;
    double previous = 0.0;
    std::vector<double> bounds = mix.attacks;
    bounds.push_back(length);
    for (double next : bounds) {
        const double from = std::max(previous + kHitReach, first), to = std::min(next - kHitReach, last);
        if (next - previous >= kPadStretch && to > from) {
            int inside = 0;
            for (double t : items)
                if (t > from && t < to) ++inside;
            padSeconds += to - from;
            padItems += inside;
            worstPer8 = std::max(worstPer8, inside * 8.0 / std::max(8.0, to - from));
        }
        previous = next;
    }
    const double minutes = length / 60.0;
    state.counters["length_s"] = length;
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["within_50ms_pct"] = items.empty() ? 0.0 : 100.0 * hits / items.size();
    state.counters["recall_pct"] = spaced ? 100.0 * carried / spaced : 0.0;
    state.counters["items_per_min"] = items.size() / minutes;
    state.counters["pad_only_s"] = padSeconds;
    state.counters["pad_only_items"] = padItems;
    state.counters["pad_items_per_8s"] = worstPer8;
    state.counters["analysis_s_per_min"] = seconds / static_cast<double>(state.iterations()) / minutes;
    state.counters["import_s"] = importSeconds;
}

BENCHMARK_CAPTURE(ChartOfMix, night_club_124bpm, std::string("night_club"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ChartOfMix, slow_hall_84bpm, std::string("slow_hall"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ChartOfMix, fast_run_150bpm, std::string("fast_run"))->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
