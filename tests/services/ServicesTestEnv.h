#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "foundation/LocalDateTime.h"
#include "services/AdDataStore.h"
#include "services/AnalyticHelper.h"
#include "services/ReportOutlets.h"

namespace servicestest {

// An engine over fresh folders, analytics writing into its data folder, the built-in
// outlets registered and the advertisement store on a clock the test moves.
class ServicesEnv {
public:
    ServicesEnv() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("services-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "assets");
        engine::EngineConfig config;
        config.roots.assets = root_ / "assets";
        config.roots.streamingAssets = root_ / "streaming";
        config.roots.persistentData = root_ / "data";
        config.randomSeed = 7;
        engine_ = std::make_unique<engine::Engine>(config);
        game::AnalyticsSdks::Instance().Reset(AnalyticsFolder());
        game::ReportOutletRegistry::Instance().RegisterBuiltInOutlets();
        game::VonkaGameLibs::DataManager::Instance().SetClock([this] { return today; });
        game::VonkaGameLibs::DataManager::Instance().CanShowOpenAd = true;
    }
    ~ServicesEnv() {
        engine_.reset();
        game::AnalyticsSdks::Instance().Reset();
        game::VonkaGameLibs::DataManager::Instance().SetClock({});
        game::ReportOutletRegistry::Instance().RegisterBuiltInOutlets();
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    ServicesEnv(const ServicesEnv&) = delete;
    ServicesEnv& operator=(const ServicesEnv&) = delete;

    void Frames(int count, float step = 1.f / 30.f) { engine_->RunFrames(count, step); }
    void Seconds(float seconds, float step = 0.1f) { Frames(static_cast<int>(seconds / step + 0.5f), step); }
    engine::Engine& Engine() { return *engine_; }
    std::filesystem::path AnalyticsFolder() const { return root_ / "data" / "analytics"; }
    const std::filesystem::path& Root() const { return root_; }

    // Starts the Firebase check and waits, without advancing the game, until its worker
    // has set the status (bounded, so a hung worker fails the test instead of blocking).
    void WaitForFirebase() {
        game::FirebaseSDKMgr::GetOrCreate();
        Frames(1);
        for (int i = 0; i < 10000 && game::FirebaseSDKMgr::Status() == game::FirebaseSDKMgr::FirebaseStatus::INIT; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The lines a service wrote so far.
    std::vector<engine::Json> Lines(const std::string& service) const {
        std::vector<engine::Json> lines;
        std::ifstream in(AnalyticsFolder() / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
        return lines;
    }
    // The lines of one kind ("event", "user_set" ...): kinds drain from separate queues.
    std::vector<engine::Json> Lines(const std::string& service, const std::string& kind) const {
        std::vector<engine::Json> lines;
        for (auto& line : Lines(service)) {
            if (line["kind"] == kind) lines.push_back(line);
        }
        return lines;
    }
    // Names of the events a service tracked, in order.
    std::vector<std::string> EventNames(const std::string& service) const {
        std::vector<std::string> names;
        for (const auto& line : Lines(service)) {
            if (line["kind"] == "event") names.push_back(line["name"]);
        }
        return names;
    }

    game::LocalDateTime today{2026, 12, 26, 10, 0, 0};

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace servicestest
