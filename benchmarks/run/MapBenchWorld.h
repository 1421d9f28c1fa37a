#pragma once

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

namespace runbench {

// A runner that stands where the benchmark puts it.
class StandingRunner : public game::IRunner {
public:
    // The position lives in this object's transform alone, so Init must run before Place, GetPosZ
    // or LocalPosition, which use the object unchecked.
    void Init() override { object = engine::GameObject::Create("Runner"); }
    engine::GameObject* Object() const override { return object.Get(); }
    void Update(float) override {}
    void SetState(game::PlayerState) override {}
    void Revive(float) override {}
    bool IsTrusteeshipMode() const override { return false; }
    void StartTrusteeshipMode() override {}
    float GetPosZ() const override { return object->GetTransform()->LocalPosition().z; }
    engine::Vec3 LocalPosition() const override { return object->GetTransform()->LocalPosition(); }
    int Money() const override { return 0; }
    int MoneyItemCount() const override { return 0; }
    void Die(bool) override {}
    bool IsDead() const override { return false; }
    float RunTime() const override { return 0.f; }
    int GetLevel() const override { return 1; }
    float GetCurMoneyProgress() const override { return 0.f; }
    int GetLevelMoney(int) const override { return 0; }
    void AddMoney(int, bool) override {}
    void SetWin(int) override {}
    void UpdateSkin() override {}

    // Sets x and y back to 0 each time; GetPosZ then returns exactly the z given here.
    void Place(float z) { object->GetTransform()->SetLocalPosition(engine::Vec3(0.f, 0.f, z)); }

    engine::Ref<engine::GameObject> object;
};

// A chart's two header lines.
inline std::string ChartHeader() {
    return "Time\tG1\tG2\tG3\tG4\tG5\tS1\tS2\tS3\tS4\tS5\n"
           "StartTime\tLine1\tLine2\tLine3\tLine4\tLine5\tLine6\tLine7\tLine8\tLine9\tLine10\n";
}

// A chart row at `timeMs` with the ten lane cells.
inline std::string ChartRow(int timeMs, const std::string (&cells)[10]) {
    // An empty cell still writes its tab, so columns stay lined up with the header: time 2000 with
    // only cells[0] = "1001" gives 2000, a tab, 1001, nine more tabs and the newline.
    std::string row = std::to_string(timeMs);
    for (const std::string& cell : cells) row += "\t" + cell;
    return row + "\n";
}

// A leaf gets an empty children array rather than no such key.
inline engine::Json Node(const std::string& name, engine::Json children = engine::Json::array()) {
    return engine::Json{{"name", name}, {"children", std::move(children)}};
}

// An engine with bare road, ladder, runner and item templates (a road tile has its 20 cells
// and its two border groups) and a run controller whose runner stands where it is put; the
// map is built at 10 m/s.
class MapBenchWorld {
public:
    // The folder name has no random part, so worlds given the same name share their roots.
    explicit MapBenchWorld(const std::string& folder) {
        engine::EngineConfig config;
        auto dir = std::filesystem::temp_directory_path() / folder;
        config.roots.assets = dir;
        config.roots.streamingAssets = dir / "streaming";
        config.roots.persistentData = dir / "data";
        engine = std::make_unique<engine::Engine>(config);
        engine::RegisterPhysicsComponents();
        AddTemplates();
        game::RunServices::Instance().Reset();
        // The factory captures this and leaves a plain pointer in runner_, while ownership goes to
        // the caller. Each call replaces the pointer, so Runner() gives the latest one made.
        game::RunServices::Instance().createPlayer = [this] {
            auto runner = std::make_unique<StandingRunner>();
            runner_ = runner.get();
            return runner;
        };
        controller = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        song.SongId = 1;
        // 1000 here is the 10 m/s stated above.
        song.RunSpeed = 1000;
    }
    ~MapBenchWorld() {
        // This body runs before the members are destroyed, so the managers, which outlive this
        // world, do their work while the engine still exists.
        game::RoadManager::Instance().ResourceLoad();
        game::ItemManager::Instance().ResourceLoad();
        game::RunServices::Instance().Reset();
    }
    // A copy would leave the factory writing to the first world's runner_.
    MapBenchWorld(const MapBenchWorld&) = delete;
    MapBenchWorld& operator=(const MapBenchWorld&) = delete;

    bool Build(const std::string& chart) {
        // The order is load, one resource update of zero time, then build. A benchmark may call
        // this again on the same world; false means there is no map to run on.
        game::MapBuild::Instance().ResourceLoad();
        game::ResmgrNative::Instance().Update(0.f);
        return game::MapBuild::Instance().Build(song, chart);
    }
    // Valid once a built map's notes are handed to the controller (InitNoteAndMp3).
    StandingRunner& Runner() { return *runner_; }

    std::unique_ptr<engine::Engine> engine;
    // Lives on an object of the engine above, so it must not be used once that engine is gone.
    game::GameController* controller = nullptr;
    game::SongData song;

private:
    void AddTemplates() {
        auto& library = engine->TemplateCache();
        engine::Json cells = engine::Json::array();
        // Cells are direct children named 1 to 20. The border groups follow as two more children,
        // whose own pieces reuse the names 1 to 4 one level down.
        for (int i = 1; i <= 20; ++i) cells.push_back(Node(std::to_string(i)));
        for (const char* group : {"BianKuang1", "BianKuang2"}) {
            engine::Json pieces = engine::Json::array();
            for (int i = 1; i <= 4; ++i) pieces.push_back(Node(std::to_string(i)));
            cells.push_back(Node(group, pieces));
        }
        library.Add("Road/Road", Node("Road", cells));
        library.Add("Road/LadderRoad", Node("LadderRoad"));
        library.Add("Actor/Player", Node("Player"));
        for (const game::ItemKindInfo& kind : game::ItemKindTable())
            if (!kind.templateName.empty())
                library.Add("Item/" + kind.templateName, Node(kind.templateName, engine::Json::array({Node("Collider")})));
        // Added by hand on top of the kinds in the table, and without the Collider child those
        // get.
        for (const char* name : {"Money7", "Money8", "Money9"}) library.Add(std::string("Item/") + name, Node(name));
    }

    StandingRunner* runner_ = nullptr;  // owned by the controller
};

}  // namespace runbench
