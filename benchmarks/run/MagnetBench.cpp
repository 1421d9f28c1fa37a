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
#include "run/MagnetFunction.h"
#include "run/MapBuild.h"
#include "run/RoadManager.h"
#include "run/RunServices.h"

namespace {

using namespace game;

class PlacedRunner : public IRunner {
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

// Three minutes of run with money in every row (two lanes every tenth row), as dense as the
// packaged songs get.
std::string MoneyChart() {
    std::string text = "Time\tG1\tG2\tG3\tG4\tG5\tS1\tS2\tS3\tS4\tS5\n";
    text += "StartTime\tLine1\tLine2\tLine3\tLine4\tLine5\tLine6\tLine7\tLine8\tLine9\tLine10\n";
    for (int i = 0; i < 1500; ++i) {
        std::string cells[10];
        cells[i % 5] = "1001";
        if (i % 10 == 3) cells[(i + 2) % 5] = "1001";
        if (i % 40 == 11) cells[2] = "7777";
        text += std::to_string(2000 + i * 118);
        for (const std::string& c : cells) text += "\t" + c;
        text += "\n";
    }
    return text;
}

engine::Json Node(const std::string& name, engine::Json children = engine::Json::array()) {
    return engine::Json{{"name", name}, {"children", std::move(children)}};
}

class MagnetWorld {
public:
    MagnetWorld() {
        engine::EngineConfig config;
        auto dir = std::filesystem::temp_directory_path() / "magnet-bench";
        config.roots.assets = dir;
        config.roots.streamingAssets = dir / "streaming";
        config.roots.persistentData = dir / "data";
        engine = std::make_unique<engine::Engine>(config);
        engine::RegisterPhysicsComponents();
        auto& library = engine->TemplateCache();
        engine::Json cells = engine::Json::array();
        for (int i = 1; i <= 20; ++i) cells.push_back(Node(std::to_string(i)));
        library.Add("Road/Road", Node("Road", cells));
        library.Add("Road/LadderRoad", Node("LadderRoad"));
        library.Add("Actor/Player", Node("Player"));
        for (const ItemKindInfo& kind : ItemKindTable())
            if (!kind.templateName.empty())
                library.Add("Item/" + kind.templateName, Node(kind.templateName, engine::Json::array({Node("Collider")})));
        for (const char* name : {"Money7", "Money8", "Money9"}) library.Add(std::string("Item/") + name, Node(name));
        RunServices::Instance().Reset();
        RunServices::Instance().createPlayer = [] { return std::make_unique<PlacedRunner>(); };
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->m_MF = std::make_unique<MagnetFunction>();
        SongData song;
        song.SongId = 1;
        song.RunSpeed = 1000;
        MapBuild::Instance().ResourceLoad();
        ResmgrNative::Instance().Update(0.f);
        built = MapBuild::Instance().Build(song, MoneyChart());
        if (built) controller->InitNoteAndMp3();
    }
    ~MagnetWorld() { RunServices::Instance().Reset(); }

    PlacedRunner& Runner() { return static_cast<PlacedRunner&>(*controller->m_player); }
    MagnetFunction& Magnet() { return static_cast<MagnetFunction&>(*controller->m_MF); }
    // The runner at z with the view window shown around it, as the run controller leaves it.
    void PlaceAndShow(float z) {
        Runner().object->GetTransform()->SetLocalPosition(engine::Vec3(0.f, 0.f, z));
        controller->m_ShowPosZ = GameController::kForcePass;
        controller->Step(0.f);
    }

    std::unique_ptr<engine::Engine> engine;
    GameController* controller = nullptr;
    bool built = false;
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
        world.Runner().object->GetTransform()->SetLocalPosition(engine::Vec3(0.f, 0.f, z));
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
