/*
 * Plays whole songs through the real game layers without a window and measures how much faster
 * than real time they run. It boots to a loaded song, picks the longest one, and for each
 * iteration loads it, starts it and steps fixed frames until a win, reviving after deaths.
 * StepUntil drives each wait, and Ready decides when a load is over.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "app/GameLayers.h"
#include "data/DataTables.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "foundation/EngineLog.h"
#include "resources/AssetManagers.h"
#include "resources/ResmgrNative.h"
#include "run/GameComponents.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/Player.h"
#include "run/PlayHooks.h"
#include "run/RunInstall.h"
#include "run/RunParts.h"

namespace {

using namespace game;

constexpr float kStep = 1.f / 60.f;

bool Ready() {
    // Either object can be missing while scenes change, so both are checked before use.
    GameScene* loader = GameScene::Find();
    GameController* controller = GameController::Find();
    return loader && controller && loader->isHaveScene && !loader->IsLoading() && controller->HasLiveRunner();
}

template <class F>
bool StepUntil(engine::Engine& e, F&& done, float seconds, int64_t* frames = nullptr) {
    // The condition is tested before each step, so one already true costs no frame. The cast drops
    // fractions: 60 s is at most 3,600 steps.
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        if (done()) return true;
        e.Step(kStep);
        // Counts only steps really taken; load waits pass no counter and stay out of the simulated
        // time.
        if (frames) ++*frames;
    }
    return done();
}

// The song of the default catalogue with the longest audio.
SongData* LongestSong() {
    SongData* longest = nullptr;
    // Starting below zero lets a song without a clip, counted as 0 s, still be chosen when nothing
    // longer exists. Ties keep the earlier song, and null comes back only for an empty catalogue.
    double best = -1.0;
    for (SongData* song : SongDataManager::Instance().GetSongsBySortId()) {
        auto clip = SoundAssetManager::Instance().Load(song->File);
        double length = clip && *clip ? (*clip)->Length() : 0.0;
        if (length > best) {
            best = length;
            longest = song;
        }
    }
    return longest;
}

// A whole headless autoplay run of the longest default song, from its load to its win
// (deaths revived as the revive window would). Reports simulated seconds per wall second.
void BM_WholeAutoplayRunOfTheLongestSong(benchmark::State& state) {
    // The empty sink keeps log output out of the timings.
    EngineLog::SetSink([](LogChannel, std::string_view) {});
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("wholerun-bench-" + std::to_string(rd()));
    engine::EngineConfig config;
    config.roots.persistentData = dir;
    // A fixed seed and a new data folder give each launch the same starting point.
    config.randomSeed = 3;
    auto engine = std::make_unique<engine::Engine>(config);
    app::GameLayerOptions layers;
    layers.top = app::TopLayer::Run;
    layers.services = false;
    layers.autoplay = true;
    app::InstallGameLayers(*engine, layers);
    engine->Scenes().LoadScene("Boot");
    if (!StepUntil(*engine, Ready, 60.f)) {
        state.SkipWithError("boot did not reach a loaded song");
        return;
    }
    SongData* song = LongestSong();
    GameManager& flow = *GameManager::GetOrCreate();
    double simulated = 0.0, wall = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        flow.InitCurrentSongData(*song);
        if (!StepUntil(*engine, Ready, 60.f)) {
            state.SkipWithError("the song did not load");
            break;
        }
        flow.StartGame();
        GameController::Find()->SetIsPlay(true);
        // The clock starts after the load, so the counters cover play alone, while the benchmark's
        // own time includes loading.
        auto start = std::chrono::steady_clock::now();
        int64_t runFrames = 0;
        int revives = 0;
        // Ends at a win, ten revives or 72,000 frames, which is 20 simulated minutes. The frame
        // limit is tested only between waits, so a run can pass it by up to one wait.
        while (flow.Result() != RunResult::Win && revives < 10 && runFrames < 60 * 60 * 20) {
            // The end ladder's climb may not finish on its own yet: the end sequence's win
            // step is taken once the runner has stood still on it for a few seconds.
            if (!StepUntil(*engine, [&] { return flow.Result() != RunResult::Playing; }, 60.f, &runFrames)) {
                if (Player::Current() && Player::Current()->IsTrusteeshipMode()) flow.GameWin();
                continue;
            }
            if (flow.Result() == RunResult::Dead) {
                // The condition is never true, so this steps the full 1.5 s, and those frames
                // count too.
                StepUntil(*engine, [] { return false; }, 1.5f, &runFrames);
                flow.GameRevive();
                ++revives;
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<double>(runFrames) * kStep;
        frames += runFrames;
    }
    state.counters["sim_seconds_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["frames_per_wall_second"] = wall > 0.0 ? static_cast<double>(frames) / wall : 0.0;
    state.counters["simulated_seconds"] = simulated / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // Autoplay is static and would otherwise outlast this engine.
    RunParts::SetAutoplay(false);
    // The engine goes before its data folder; the error code makes a failed removal not throw.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Two fixed iterations, as each one is an entire song.
BENCHMARK(BM_WholeAutoplayRunOfTheLongestSong)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
