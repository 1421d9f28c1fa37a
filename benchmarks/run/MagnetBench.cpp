#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MapBenchWorld.h"
#include "run/GameController.h"
#include "run/ItemManager.h"
#include "run/MagnetFunction.h"
#include "run/RoadManager.h"

namespace {

using namespace game;
using runbench::ChartHeader;
using runbench::ChartRow;

// Three minutes of run with money in every row (two lanes every tenth row), as dense as the
// packaged songs get.
std::string MoneyChart() {
    std::string text = ChartHeader();
    for (int i = 0; i < 1500; ++i) {
        std::string cells[10];
        cells[i % 5] = "1001";
        if (i % 10 == 3) cells[(i + 2) % 5] = "1001";
        if (i % 40 == 11) cells[2] = "7777";
        text += ChartRow(2000 + i * 118, cells);
    }
    return text;
}

// The map world with the real magnet and the money chart built.
class MagnetWorld : public runbench::MapBenchWorld {
public:
    MagnetWorld() : MapBenchWorld("magnet-bench") {
        auto magnet = std::make_unique<MagnetFunction>();
        magnet_ = magnet.get();
        controller->m_MF = std::move(magnet);
        built = Build(MoneyChart());
        if (built) controller->InitNoteAndMp3();
    }

    MagnetFunction& Magnet() { return *magnet_; }
    // The runner at z with the view window shown around it, as the run controller leaves it.
    void PlaceAndShow(float z) {
        Runner().Place(z);
        controller->m_ShowPosZ = GameController::kForcePass;
        controller->Step(0.f);
    }

    bool built = false;

private:
    MagnetFunction* magnet_ = nullptr;  // owned by the controller
};

// One frame of the magnet (the scan of the map's items for money level with the runner, then
// the pull of what it caught) at 60 frames a second and 10 m/s, over the five seconds of one
// magnet, from 0 %, 50 % and 95 % of the road.
void BM_MagnetFrame(benchmark::State& state) {
    MagnetWorld world;
    if (!world.built) {
        state.SkipWithError("build failed");
        return;
    }
    const float dt = 1.f / 60.f;
    float start = RoadManager::Instance().GetEndPos() * static_cast<float>(state.range(0)) / 100.f;
    auto begin = [&] {
        world.PlaceAndShow(start);
        world.Magnet().MagnetStart();
    };
    begin();
    float z = start;
    size_t caught = 0;
    for (auto _ : state) {
        z += 10.f * dt;
        world.Runner().Place(z);
        world.Magnet().MagnetUpdate(dt);
        if (!world.Magnet().IsMagnet()) {
            state.PauseTiming();
            caught = world.Magnet().Caught().size();
            world.Magnet().ForgetItems();
            z = start;
            begin();
            state.ResumeTiming();
        }
    }
    state.counters["items"] = static_cast<double>(ItemManager::Instance().Items().size());
    state.counters["caught_per_magnet"] = static_cast<double>(caught);
}
BENCHMARK(BM_MagnetFrame)->Arg(0)->Arg(50)->Arg(95)->Unit(benchmark::kMicrosecond);

}  // namespace
