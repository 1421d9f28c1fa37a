/*
 * Builds a road and its items from chart text inside a real engine, with the runner, the flow and
 * the end ladder replaced by fakes that record calls. RunWorld's constructor starts the engine,
 * adds bare templates and registers the fakes with the process-wide RunServices; Build then turns
 * the text made by Chart and Row into a map and prepares the controller. Keep one RunWorld alive
 * at a time, since a second one resets the services and item state that the first depends on.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "resources/ResmgrNative.h"
#include "run/GameController.h"
#include "run/ItemFunction.h"
#include "run/ItemManager.h"
#include "run/MapBuild.h"
#include "run/RoadManager.h"
#include "run/RunServices.h"
#include "support/GameTestWorld.h"

namespace runtest {

// A runner that stands where the test puts it.
class FakeRunner : public game::IRunner {
public:
    // Place dereferences this object, so Init must have run first; the position getters return 0
    // without it.
    void Init() override { object = engine::GameObject::Create("Runner"); }
    engine::GameObject* Object() const override { return object.Get(); }
    void Update(float) override { ++updates; }
    void SetState(game::PlayerState s) override { state = s; }
    // Ignores its argument and goes to revivePoint, which is the origin unless a test sets it
    // beforehand.
    void Revive(float) override {
        Place(revivePoint);
        dead = false;
    }
    bool IsTrusteeshipMode() const override { return trusteeship; }
    // Counts the starts besides setting the flag, so a test can tell one start from repeated ones.
    void StartTrusteeshipMode() override { trusteeship = true; ++trusteeshipStarts; }
    float GetPosZ() const override { return object ? object->GetTransform()->LocalPosition().z : 0.f; }
    engine::Vec3 LocalPosition() const override { return object ? object->GetTransform()->LocalPosition() : engine::Vec3(0.f); }
    int Money() const override { return money; }
    int MoneyItemCount() const override { return 0; }
    void Die(bool) override { dead = true; }
    bool IsDead() const override { return dead; }
    float RunTime() const override { return 0.f; }
    int GetLevel() const override { return 1; }
    float GetCurMoneyProgress() const override { return 0.f; }
    int GetLevelMoney(int) const override { return 0; }
    void AddMoney(int m, bool) override { money += m; }
    void SetWin(int) override {}
    void UpdateSkin() override {}

    void Place(engine::Vec3 p) { object->GetTransform()->SetLocalPosition(p); }

    engine::Ref<engine::GameObject> object;
    game::PlayerState state = game::PlayerState::State_Idle;
    engine::Vec3 revivePoint{0.f};
    bool trusteeship = false;
    bool dead = false;
    int trusteeshipStarts = 0;
    int updates = 0;
    int money = 0;
};

// Stands in for the run's flow: calls are logged or counted and have no other effect. deaths and
// failures keep the flag of each call in order, so their size is also the number of calls.
// CurrentSongData returns null, and the note name is empty unless a test sets it.
class FakeFlow : public game::IRunFlow {
public:
    const game::SongData* CurrentSongData() override { return nullptr; }
    void InitCurrentSongData(const game::SongData&) override {}
    void PlayerDead(bool isFallDown) override { deaths.push_back(isFallDown); }
    void LoadFailAndBack(bool isAuto) override { failures.push_back(isAuto); }
    const std::string& SongNoteAsset() const override { return note; }
    void AddSelectDoopNumbrMax() override { ++doors; }
    void GameWin() override { ++wins; }

    std::vector<bool> deaths;
    std::vector<bool> failures;
    std::string note;
    int doors = 0;
    int wins = 0;
};

// A test sets locked, which IsLock reports; updates tells how often the ladder was stepped.
class FakeLadder : public game::IEndLadder {
public:
    void Init(engine::GameObject*) override {}
    void Update(float) override { ++updates; }
    void HideLevel() override {}
    void TurntableEnd() override {}
    bool IsLock() const override { return locked; }
    bool locked = false;
    int updates = 0;
};

// Chart text from rows of "time<TAB>cells...", under the two header lines.
inline std::string Chart(const std::vector<std::string>& rows) {
    // Both header lines have eleven columns, the time and ten lanes, matching what Row writes.
    std::string text = "Time\tG1\tG2\tG3\tG4\tG5\tS1\tS2\tS3\tS4\tS5\n";
    text += "StartTime\tLine1\tLine2\tLine3\tLine4\tLine5\tLine6\tLine7\tLine8\tLine9\tLine10\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

// A row at `time` with `cell` in lane `lane` (1-10).
inline std::string Row(int time, int lane = 0, const std::string& cell = "") {
    // Row(3000, 1, "5555") gives 3000, a tab, 5555 and nine more tabs: empty lanes keep their tab
    // so that the columns stay in place. With lane 0 all ten cells are empty, and the row only
    // marks a time.
    std::string row = std::to_string(time);
    for (int l = 1; l <= 10; ++l) row += "\t" + (l == lane ? cell : std::string());
    return row;
}

// An engine with minimal road, ladder, runner and item templates, a run controller and
// fakes for the parts of the run built elsewhere.
class RunWorld {
public:
    RunWorld() {
        engine::EngineConfig config;
        config.roots.assets = Temp();
        config.roots.streamingAssets = Temp() / "streaming";
        config.roots.persistentData = Temp() / "data";
        // A fixed seed makes the engine's random choices repeat from run to run.
        config.randomSeed = 7;
        // The engine comes before the rest, because the templates go into its cache and the
        // controller object is created in it.
        engine = std::make_unique<engine::Engine>(config);
        engine::RegisterPhysicsComponents();
        AddTemplates();
        game::RunServices& services = game::RunServices::Instance();
        // Drops whatever an earlier world registered, so it has to come before the assignments
        // below. flow is a member of this world, so the services hold a pointer they do not own.
        services.Reset();
        services.flow = &flow;
        // The returned unique_ptr passes ownership to the caller; runner_ only observes the fake
        // and stays null until this has been called.
        services.createPlayer = [this] {
            auto runner = std::make_unique<FakeRunner>();
            runner_ = runner.get();
            return runner;
        };
        services.createLadder = [this] {
            auto ladder = std::make_unique<FakeLadder>();
            ladder_ = ladder.get();
            return ladder;
        };
        game::ItemFunction::Instance().Clear();
        controllerObject = engine::GameObject::Create("GameController");
        controller = controllerObject->AddComponent<game::GameController>();
    }
    // The services hold a pointer to flow and lambdas that capture this, so they are reset first.
    // The engine is torn down here, and not by member destruction, while flow is still alive.
    ~RunWorld() {
        game::RunServices::Instance().Reset();
        game::ItemFunction::Instance().Clear();
        engine.reset();
    }

    // Loads templates, builds the map at `runSpeed` (hundredths of m/s) and makes the runner.
    bool Build(const std::string& chart, int runSpeed = 1000, const std::string& levelup = "") {
        // Loading and one resource update come before the map build, so that the templates are
        // there without any game time passing.
        game::MapBuild::Instance().ResourceLoad();
        game::ResmgrNative::Instance().Update(0.f);
        game::SongData song;
        song.SongId = 1;
        song.RunSpeed = runSpeed;
        song.levelup = levelup;
        bool built = game::MapBuild::Instance().Build(song, chart);
        // After a failed build the controller and the ladder position are left alone. Check the
        // result before using Runner(), which dereferences a pointer that may still be null.
        if (built) {
            controller->InitNoteAndMp3();
            game::RoadManager::Instance().SetLadderPos();
        }
        return built;
    }

    FakeRunner& Runner() { return *runner_; }
    FakeLadder* Ladder() { return ladder_; }
    game::RoadManager& Road() { return game::RoadManager::Instance(); }
    game::ItemManager& Items() { return game::ItemManager::Instance(); }

    // Items of one kind, in list order.
    std::vector<game::Item*> ItemsOf(int kind) {
        // The pointers are borrowed from ItemManager's list and stay valid only while it keeps the
        // items.
        std::vector<game::Item*> out;
        for (const auto& item : Items().Items())
            if (static_cast<int>(item->m_Type) == kind) out.push_back(item.get());
        return out;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* controllerObject = nullptr;
    game::GameController* controller = nullptr;
    FakeFlow flow;

private:
    // One folder per test process, removed when the process exits.
    static const std::filesystem::path& Temp() {
        // Worlds in the same process share this folder, so anything saved under data is still
        // there for the next one.
        static const testsupport::TempDir dir("run");
        return dir.Path();
    }

    static engine::Json Node(const std::string& name, engine::Json children = engine::Json::array()) {
        return engine::Json{{"name", name}, {"children", std::move(children)}};
    }

    void AddTemplates() {
        auto& library = engine->TemplateCache();
        // Cells are named by their numbers, 1 to 20, and the pieces sit one level down, because
        // they are looked up by name or path, such as 13 or BianKuang1/4.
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
        for (const game::ItemKindInfo& kind : game::ItemKindTable()) {
            // A kind without a template name has nothing to register.
            if (kind.templateName.empty()) continue;
            // A bare Collider child is the default. The two kinds below get a nested path in its
            // place, HalfPathSaw/Saw/Saw and Body/Body_Thief, so they have no Collider node.
            engine::Json children = engine::Json::array({Node("Collider")});
            if (kind.templateName == "SawLong")
                children = engine::Json::array({Node("HalfPathSaw", engine::Json::array({Node("Saw", engine::Json::array({Node("Saw")}))}))});
            if (kind.templateName == "Body_Thief")
                children = engine::Json::array({Node("Body", engine::Json::array({Node("Body_Thief")}))});
            library.Add("Item/" + kind.templateName, Node(kind.templateName, children));
        }
        // These three are registered by name, outside the kind table, and have no children.
        for (const char* name : {"Money7", "Money8", "Money9"}) library.Add(std::string("Item/") + name, Node(name));
    }

    FakeRunner* runner_ = nullptr;
    FakeLadder* ladder_ = nullptr;
};

}  // namespace runtest
