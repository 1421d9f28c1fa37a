#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "resources/ResmgrNative.h"
#include "run/GameController.h"
#include "run/ItemManager.h"
#include "run/MapBuild.h"
#include "run/RoadManager.h"
#include "run/RunServices.h"

namespace {

using namespace game;

class StandingRunner : public IRunner {
public:
    void Init() override { object = engine::GameObject::Create("Runner"); }
    engine::GameObject* Object() const override { return object.Get(); }
    void Update(float) override {}
    void SetState(PlayerState) override {}
    void Revive(float) override {}
    bool IsTrusteeshipMode() const override { return false; }
    void StartTrusteeshipMode() override {}
    float GetPosZ() const override { return object->GetTransform()->LocalPosition().z; }
    engine::Vec3 LocalPosition() const override { return object->GetTransform()->LocalPosition(); }
    int Money() const override { return 0; }
    int MoneyItemCount() const override { return 0; }
    engine::Ref<engine::GameObject> object;
};

// A three-minute chart of 1,500 rows: money runs, doors, obstacles, gaps, storeys, bumps, holes.
std::string ThreeMinuteChart(bool uniform = false) {
    std::string text = "Time\tG1\tG2\tG3\tG4\tG5\tS1\tS2\tS3\tS4\tS5\n";
    text += "StartTime\tLine1\tLine2\tLine3\tLine4\tLine5\tLine6\tLine7\tLine8\tLine9\tLine10\n";
    for (int i = 0; i < 1500; ++i) {
        int t = 2000 + i * 118;
        std::string cells[10];
        cells[(i % 5)] = "1001";
        if (i % 10 == 3) cells[(i + 2) % 5] = "1101";
        if (uniform) {
            text += std::to_string(t);
            for (const std::string& c : cells) text += "\t" + c;
            text += "\n";
            continue;
        }
        if (i % 25 == 7) { cells[0] = "1301_+30"; cells[4] = "1302_/2"; }
        if (i % 40 == 11) cells[2] = "7777";
        if (i % 40 == 14) cells[2] = "7777";
        if (i % 60 == 20) cells[3] = "9999";
        if (i % 200 == 50 || i % 200 == 58) cells[1] = "5555";
        if (i % 300 == 100 || i % 300 == 160) cells[5] = "6666";
        if (i % 300 > 100 && i % 300 < 160) cells[7] = "1002";
        if (i % 90 == 45) cells[2] = "2003";
        text += std::to_string(t);
        for (const std::string& c : cells) text += "\t" + c;
        text += "\n";
    }
    return text;
}

engine::Json Node(const std::string& name, engine::Json children = engine::Json::array()) {
    return engine::Json{{"name", name}, {"children", std::move(children)}};
}

class BenchWorld {
public:
    explicit BenchWorld(bool uniform = false) {
        engine::EngineConfig config;
        auto dir = std::filesystem::temp_directory_path() / "run-bench";
        config.roots.assets = dir;
        config.roots.streamingAssets = dir / "streaming";
        config.roots.persistentData = dir / "data";
        engine = std::make_unique<engine::Engine>(config);
        engine::RegisterPhysicsComponents();
        auto& library = engine->TemplateCache();
        engine::Json cells = engine::Json::array();
        for (int i = 1; i <= 20; ++i) cells.push_back(Node(std::to_string(i)));
        for (const char* group : {"BianKuang1", "BianKuang2"}) {
            engine::Json pieces = engine::Json::array();
            for (int i = 1; i <= 4; ++i) pieces.push_back(Node(std::to_string(i)));
            cells.push_back(Node(group, pieces));
        }
        library.Add("Road/Road", Node("Road", cells));
        library.Add("Road/LadderRoad", Node("LadderRoad"));
        library.Add("Actor/Player", Node("Player"));
        for (const ItemKindInfo& kind : ItemKindTable())
            if (!kind.templateName.empty())
                library.Add("Item/" + kind.templateName, Node(kind.templateName, engine::Json::array({Node("Collider")})));
        for (const char* name : {"Money7", "Money8", "Money9"}) library.Add(std::string("Item/") + name, Node(name));
        RunServices::Instance().Reset();
        RunServices::Instance().createPlayer = [] { return std::make_unique<StandingRunner>(); };
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        chart = ThreeMinuteChart(uniform);
        song.SongId = 1;
        song.RunSpeed = 1000;
    }
    ~BenchWorld() {
        RoadManager::Instance().ResourceLoad();
        ItemManager::Instance().ResourceLoad();
        RunServices::Instance().Reset();
    }
    bool Build() {
        MapBuild::Instance().ResourceLoad();
        ResmgrNative::Instance().Update(0.f);
        return MapBuild::Instance().Build(song, chart);
    }

    std::unique_ptr<engine::Engine> engine;
    GameController* controller = nullptr;
    std::string chart;
    SongData song;
};

void BM_MapBuildThreeMinuteChart(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        if (!world.Build()) state.SkipWithError("build failed");
        // Old objects stay with the scene in a real load; here they are parked and reused.
        benchmark::DoNotOptimize(world.controller->m_Map.get());
    }
    state.counters["tiles"] = static_cast<double>(RoadManager::Instance().Tiles().size());
    state.counters["items"] = static_cast<double>(ItemManager::Instance().Items().size());
}
BENCHMARK(BM_MapBuildThreeMinuteChart)->Unit(benchmark::kMillisecond);

// The run controller's step while the runner advances at 10 m/s and 60 frames a second,
// around 0 %, 50 % and 95 % of the road.
void RunControllerStep(benchmark::State& state, bool uniform) {
    BenchWorld world(uniform);
    if (!world.Build()) {
        state.SkipWithError("build failed");
        return;
    }
    world.controller->InitNoteAndMp3();
    world.controller->SetIsPlay(true);
    auto* runner = static_cast<StandingRunner*>(world.controller->m_player.get());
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
        runner->object->GetTransform()->SetLocalPosition(engine::Vec3(0.f, 0.f, z));
        world.controller->Step(dt);
    }
    state.counters["road_m"] = end;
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
