/*
 * Times the queueing of one click event for every outlet, with a live engine and its files in a
 * random temporary folder. The analytics singleton is pointed at that folder first and reset again
 * before the engine goes.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "services/AnalyticHelper.h"
#include "services/ReportOutlets.h"

namespace {

// Queueing one event for all three outlets: the cost every button press pays.
void BM_FireEventToAllOutlets(benchmark::State& state) {
    std::random_device random;
    const auto root = std::filesystem::temp_directory_path() / ("services-bench-" + std::to_string(random()));
    engine::EngineConfig config;
    config.roots.assets = root / "assets";
    config.roots.persistentData = root / "data";
    {
        engine::Engine engine(config);
        game::AnalyticsSdks::Instance().Reset(root / "analytics");
        game::ReportOutletRegistry::Instance().RegisterBuiltInOutlets();
        const game::ReportParams params{{"button_id", std::string("500")}, {"page", std::string("revive")},
                                        {"song_id", int32_t{1002}}};
        int64_t fired = 0;
        for (auto _ : state) {
            game::AnalyticHelper::FireEvent("button_click", params, {game::FireEventType::All});
            // Every 1,000th event runs 1,000 frames, about 16.7 simulated seconds, with the clock
            // stopped.
            if (++fired % 1000 == 0) {
                state.PauseTiming();
                engine.RunFrames(1000, 1.f / 60.f);  // drain, so the cap never drops
                state.ResumeTiming();
            }
        }
        game::AnalyticsSdks::Instance().Reset();
    }
    // Must follow the inner block, whose end destroys the engine that uses this folder.
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FireEventToAllOutlets);

}  // namespace
