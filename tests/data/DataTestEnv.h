#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ActorTables.h"
#include "data/ChannelData.h"
#include "data/DataHooks.h"
#include "data/DataTables.h"
#include "data/DeviceLanguage.h"
#include "data/GameTables.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "data/SongConfig.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "foundation/LogCapture.h"

namespace datatest {

inline std::filesystem::path SourceAssets() {
    return std::filesystem::path(GAME_TEST_FIXTURES).parent_path().parent_path() / "assets";
}

// An engine over a fresh persistent folder and either a fresh assets folder (tables written
// by the test) or the game's own assets. The data singletons live for the whole test
// binary, so every environment reloads them and forgets the hooks and run-time state.
class DataTestEnv {
public:
    explicit DataTestEnv(bool packagedAssets = false) {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("datatest-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "assets" / "tables");
        assets_ = packagedAssets ? SourceAssets() : root_ / "assets";
        Start();
        game::DataTables::UsePackagedTablesUnlessSourced();
        game::DataHooks::Instance().Reset();
        game::DeviceLanguage::SetSource([] { return std::string("English"); });
        if (!packagedAssets) WriteTable("Channel", {"Id\tName\tPercent\tPercentOldUser", "1\ttest\t1\t0"});
        ReloadTables();
    }
    ~DataTestEnv() {
        engine_.reset();
        game::DataHooks::Instance().Reset();
        game::DeviceLanguage::SetSource({});
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    // Lines after the display-name line: field names, then rows.
    void WriteTable(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream out(root_ / "assets" / "tables" / (name + ".txt"), std::ios::binary);
        out << "display names\n";
        for (const auto& line : lines) out << line << "\n";
    }
    void WriteAsset(const std::string& relative, const std::string& text) const {
        auto file = root_ / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // What a new process would see: caches forgotten, tables read again.
    void ReloadTables() {
        game::MyDataManager::ResetRuntime();
        game::ChannelDataManager::Instance().ResetRunState();
        game::ChannelDataManager::Instance().SetDraw({});
        game::ChannelDataManager::Instance().Reload();
        game::LanguagesManager::Instance().Initialize("Languages", "");
        game::SongConfigManager::Instance().Reload();
        game::SongDataManager::Instance().Reload();
        game::ActorDataCarDataManager::Instance().Reload();
        game::ActorDataCharacterDataManager::Instance().Reload();
        game::ActorDataManager::Instance().Reload();
        game::GlobalDataManager::Instance().Reload();
        game::FlagDataManager::Instance().Reload();
    }

    // Ends the engine (committing the store) and starts a new one on the same folders.
    void Restart() {
        engine_.reset();
        Start();
        ReloadTables();
    }

    engine::Engine& Engine() { return *engine_; }
    // Engine-log lines since the environment started (kept out of the test output).
    game::LogCapture& Log() { return log_; }
    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& Assets() const { return assets_; }

private:
    void Start() {
        engine::EngineConfig config;
        config.roots.assets = assets_;
        config.roots.streamingAssets = assets_.parent_path() / "streaming_assets";
        config.roots.persistentData = root_ / "data";
        config.preferencesFile = root_ / "data" / "prefs.db";
        config.randomSeed = 11;
        engine_ = std::make_unique<engine::Engine>(config);
    }

    game::LogCapture log_;
    std::filesystem::path root_;
    std::filesystem::path assets_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace datatest
