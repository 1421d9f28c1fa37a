/*
 * Sets up a game engine over a recording host for tests and takes it down again. The constructor
 * resets the process-wide layers, puts the host in place, creates the engine and only then
 * installs the game layers on it. Teardown releases windows and pooled UI items before the engine,
 * and resets the layers last. Frames and Steps advance the world by fixed steps of 1/60 s.
 */
#include "support/GameTestWorld.h"

#include <random>
#include <system_error>

#include "data/MyDataManager.h"
#include "foundation/HostServices.h"
#include "services/ReportOutlets.h"
#include "ui/UIItem.h"
#include "ui/WindowManager.h"

namespace testsupport {

TempDir::TempDir(const std::string& tag) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("gametest-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

GameTestWorld::GameTestWorld(int memoryMegabytes, app::TopLayer top, bool services) : dir_("world"), services_(services) {
    app::ResetGameLayers();
    host = std::make_shared<platform::RecordingHostActivity>();
    host->SetSystemMemoryMegabytes(memoryMegabytes);
    host->SetAnswer("GetFreeDiskSpace", platform::HostValue(int64_t{4096}));
    game::HostServices::Instance().SetActivity(host);
    engine::EngineConfig config;
    config.roots.persistentData = dir_.Path() / "data";
    config.randomSeed = 5;
    engine = std::make_unique<engine::Engine>(config);
    game::MyDataManager::ResetRuntime();
    if (services) game::AnalyticsSdks::Instance().Reset(dir_.Path() / "analytics");
    app::GameLayerOptions layers;
    layers.host = host;
    layers.top = top;
    layers.services = services;
    providers = app::InstallGameLayers(*engine, layers);
}

GameTestWorld::~GameTestWorld() {
    ReleaseEngine();
    app::ResetGameLayers();
    if (services_) game::AnalyticsSdks::Instance().Reset();  // joins its writers before the folder goes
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
    // The size is compared first because subtracting a larger unsigned count would wrap round.
    for (size_t i = texts.size() > count ? texts.size() - count : 0; i < texts.size(); ++i) out += texts[i] + "\n";
    return out;
}

}  // namespace testsupport
