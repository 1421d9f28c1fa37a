#include <benchmark/benchmark.h>

#include <string>

#include "MapBenchWorld.h"
#include "run/GameController.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"

namespace {

using namespace game;
using runbench::ChartHeader;
using runbench::ChartRow;

// A chart of `rows` rows, 1,500 for three minutes: money runs, doors, obstacles, gaps,
// storeys, bumps, holes.
std::string ThreeMinuteChart(bool uniform = false, int rows = 1500) {
    std::string text = ChartHeader();
    for (int i = 0; i < rows; ++i) {
        std::string cells[10];
        cells[(i % 5)] = "1001";
        if (i % 10 == 3) cells[(i + 2) % 5] = "1101";
        if (!uniform) {
            if (i % 25 == 7) { cells[0] = "1301_+30"; cells[4] = "1302_/2"; }
            if (i % 40 == 11) cells[2] = "7777";
            if (i % 40 == 14) cells[2] = "7777";
            if (i % 60 == 20) cells[3] = "9999";
            if (i % 200 == 50 || i % 200 == 58) cells[1] = "5555";
            if (i % 300 == 100 || i % 300 == 160) cells[5] = "6666";
            if (i % 300 > 100 && i % 300 < 160) cells[7] = "1002";
            if (i % 90 == 45) cells[2] = "2003";
        }
        text += ChartRow(2000 + i * 118, cells);
    }
    return text;
}

// The map world with a three-minute chart ready to build.
class BenchWorld : public runbench::MapBenchWorld {
public:
    explicit BenchWorld(bool uniform = false, int rows = 1500)
        : MapBenchWorld("run-bench"), chart(ThreeMinuteChart(uniform, rows)) {}
    bool Build() { return MapBenchWorld::Build(chart); }

    std::string chart;
};

// Rows 1,500 (three minutes), 5,000 and 10,000: the build must stay linear in the rows.
void BM_MapBuildThreeMinuteChart(benchmark::State& state) {
    BenchWorld world(false, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!world.Build()) state.SkipWithError("build failed");
        // Old objects stay with the scene in a real load; here they are parked and reused.
        benchmark::DoNotOptimize(world.controller->m_Map.get());
    }
    state.counters["tiles"] = static_cast<double>(RoadManager::Instance().Tiles().size());
    state.counters["items"] = static_cast<double>(ItemManager::Instance().Items().size());
}
BENCHMARK(BM_MapBuildThreeMinuteChart)->Arg(1500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A frame of the engine, as the game steps it (the run controller updates in it, and the
// tiles and items it shows start and update there), while the runner advances at 10 m/s and
// 60 frames a second, around 0 %, 50 % and 95 % of the road.
void RunControllerStep(benchmark::State& state, bool uniform) {
    BenchWorld world(uniform);
    if (!world.Build()) {
        state.SkipWithError("build failed");
        return;
    }
    world.controller->InitNoteAndMp3();
    world.controller->SetIsPlay(true);
    runbench::StandingRunner& runner = world.Runner();
    float end = RoadManager::Instance().GetEndPos();
    float start = end * static_cast<float>(state.range(0)) / 100.f;
    const float dt = 1.f / 60.f;
    float z = start;
    for (auto _ : state) {
        z += 10.f * dt;
        // Loop over 60 m, so the view pass keeps showing and parking tiles and items.
        if (z > start + 60.f) {
            z = start;
            world.controller->m_ShowPosZ = GameController::kForcePass;
        }
        runner.Place(z);
        world.engine->Step(dt);
    }
    state.counters["road_m"] = end;
    // The controller's own clock: it runs only when the engine updates the controller.
    state.counters["run_seconds"] = world.controller->GameTimer;
    state.counters["shown_items"] = static_cast<double>(ItemManager::Instance().ShownCount());
    state.counters["shown_tiles"] = static_cast<double>(RoadManager::Instance().ShownCount());
}

// The mixed chart: gaps, storeys and doors make some stretches denser than others.
void BM_RunControllerStep(benchmark::State& state) { RunControllerStep(state, false); }
BENCHMARK(BM_RunControllerStep)->Arg(0)->Arg(50)->Arg(95)->Unit(benchmark::kMicrosecond);

// The same density everywhere (money and boxes only): the cost must be flat along the road.
void BM_RunControllerStepUniform(benchmark::State& state) { RunControllerStep(state, true); }
BENCHMARK(BM_RunControllerStepUniform)->Arg(0)->Arg(50)->Arg(95)->Unit(benchmark::kMicrosecond);

}  // namespace
