#include "support/GameTestWorld.h"

#include <random>
#include <system_error>

#include "data/DataHooks.h"
#include "data/DataTables.h"
#include "data/MyDataManager.h"
#include "foundation/HostServices.h"
#include "run/GameComponents.h"
#include "run/PlayHooks.h"
#include "run/RunParts.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"
#include "ui/UIItem.h"
#include "ui/WindowManager.h"

namespace testsupport {

namespace {

// The run's hooks and the data layer's diamond hook are process-wide: each world starts
// and ends with them cleared.
void ResetGameHooks() {
    game::RunServices::Instance().Reset();
    game::RunScreens::Instance().Reset();
    game::PlayHooks::Instance().Reset();
    game::DataHooks::Instance().updateDiamond = nullptr;
}

}  // namespace

TempDir::TempDir(const std::string& tag) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("gametest-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

GameTestWorld::GameTestWorld(int memoryMegabytes) : dir_("world") {
    host = std::make_shared<platform::RecordingHostActivity>();
    host->SetSystemMemoryMegabytes(memoryMegabytes);
    host->SetAnswer("GetFreeDiskSpace", platform::HostValue(int64_t{4096}));
    game::HostServices::Instance().SetActivity(host);
    engine::EngineConfig config;
    config.roots.persistentData = dir_.Path() / "data";
    config.randomSeed = 5;
    engine = std::make_unique<engine::Engine>(config);
    game::DataTables::UsePackagedTablesUnlessSourced();
    game::DataTables::InstallFoundationHooks();
    game::RegisterGameComponents();
    game::MyDataManager::ResetRuntime();
    ResetGameHooks();
    game::RunParts::Install();
    providers = game::RunInstall::Install();
}

GameTestWorld::~GameTestWorld() {
    ReleaseEngine();
    game::HostServices::Instance().SetActivity(nullptr);
    ResetGameHooks();
}

void GameTestWorld::ReleaseEngine() {
    // The road, items, effects, camera rig and template cache let go of this engine when it
    // goes; the window lists are the UI layer's and are cleared here.
    game::WindowManager::Clear();
    game::UIItem::DestroyAllPrefabInstance();
    engine.reset();
}

void GameTestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
}

void GameTestWorld::Steps(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

std::string GameTestWorld::LogTail(size_t count) const {
    auto texts = log.Texts();
    std::string out;
    for (size_t i = texts.size() > count ? texts.size() - count : 0; i < texts.size(); ++i) out += texts[i] + "\n";
    return out;
}

}  // namespace testsupport
