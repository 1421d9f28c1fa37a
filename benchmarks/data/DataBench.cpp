/*
 * Times the game's data layer over its packaged assets: loading a language, filling a placeholder
 * text, stepping through and reloading the song catalogue, and setting the diamond count. A
 * benchmark first builds a BenchEngine, which fixes the asset and data folders, then reaches the
 * managers through global access. Manager state can therefore outlive one benchmark, so those that
 * need loaded data load it themselves before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "data/DataTables.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "foundation/EngineLog.h"

namespace {

// An engine over the game's own assets with a throw-away data folder; the engine log is
// silenced so the figures measure the work, not the terminal.
class BenchEngine {
public:
    BenchEngine() {
        game::EngineLog::SetSink([](game::LogChannel, std::string_view) {});
        std::random_device random;
        // The random suffix keeps runs in parallel or after a crash from sharing a data folder.
        root_ = std::filesystem::temp_directory_path() / ("databench-" + std::to_string(random()));
        engine::EngineConfig config;
        config.roots.assets = std::filesystem::path(GAME_ASSETS_DIR);
        config.roots.persistentData = root_;
        engine_ = std::make_unique<engine::Engine>(config);
        game::DataTables::UsePackagedTablesUnlessSourced();
    }
    ~BenchEngine() {
        // The engine goes first, so that it no longer uses the folder when the folder is deleted.
        engine_.reset();
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_LanguageLoad(benchmark::State& state) {
    BenchEngine engine;
    for (auto _ : state) {
        game::LanguagesManager::Instance().Initialize("Languages", "Spanish");
        benchmark::DoNotOptimize(game::LanguagesManager::Instance().GetAllItem().size());
    }
}
BENCHMARK(BM_LanguageLoad);

void BM_NameWithPlaceholders(benchmark::State& state) {
    BenchEngine engine;
    game::LanguagesManager::Instance().Initialize("Languages", "English");
    for (auto _ : state) benchmark::DoNotOptimize(game::LanguagesManager::Instance().NameWith("unlock_cost", 300));
}
BENCHMARK(BM_NameWithPlaceholders);

void BM_GetNextMusic(benchmark::State& state) {
    BenchEngine engine;
    auto& catalogue = game::SongDataManager::Instance();
    catalogue.Reload();
    // Looked up once outside the loop, so the timing covers the step to the next song and not this
    // search.
    const game::SongData* first = catalogue.GetSongBySortId(1);
    for (auto _ : state) benchmark::DoNotOptimize(catalogue.GetNextMusic(*first));
}
BENCHMARK(BM_GetNextMusic);

void BM_SongCatalogueReload(benchmark::State& state) {
    BenchEngine engine;
    for (auto _ : state) {
        game::SongDataManager::Instance().Reload();
        benchmark::DoNotOptimize(game::SongDataManager::Instance().GetAllCount());
    }
}
BENCHMARK(BM_SongCatalogueReload);

void BM_DiamondSetter(benchmark::State& state) {
    BenchEngine engine;
    int value = 0;
    // The value runs 0 to 999 and starts again, so two calls in a row never pass the same count.
    for (auto _ : state) game::MyDataManager::SetDiamondCount(value++ % 1000);
}
BENCHMARK(BM_DiamondSetter);

}  // namespace
