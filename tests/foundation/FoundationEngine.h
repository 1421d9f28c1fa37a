/*
 * Gives a test a real engine on a uniquely named temporary folder and removes both when the test
 * ends. The constructor creates the assets folder before the engine starts, and the random seed is
 * the same in each instance.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "engine/core/Engine.h"

namespace foundationtest {

// An engine whose built-in resources and persistent data are fresh temp folders.
class TestEngine {
public:
    TestEngine() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("foundation-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "assets");
        engine::EngineConfig config;
        config.roots.assets = root_ / "assets";
        config.roots.streamingAssets = root_ / "streaming";
        config.roots.persistentData = root_ / "data";
        config.randomSeed = 7;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    ~TestEngine() {
        // The engine is destroyed first, so it no longer uses the folders when they are deleted.
        engine_.reset();
        std::error_code error;
        // The overload with an error code keeps a failed deletion from throwing out of the
        // destructor.
        std::filesystem::remove_all(root_, error);
    }
    void WriteAsset(const std::string& relative, const std::string& text) const {
        auto file = root_ / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Frames(int count, float step = 0.1f) { engine_->RunFrames(count, step); }
    engine::Engine& Engine() { return *engine_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace foundationtest
