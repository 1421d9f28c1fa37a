#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"

namespace enginetest {

// A folder under the system temp dir, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("enginetest-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& relative, const std::string& contents) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

private:
    std::filesystem::path path_;
};

// An engine whose built-in resources are a temp folder the test fills.
struct TestEngine {
    TempDir assets;
    TempDir data;
    std::unique_ptr<engine::Engine> engine;

    TestEngine() {
        engine::EngineConfig config;
        config.roots.assets = assets.Path();
        config.roots.streamingAssets = assets.Path() / "streaming";
        config.roots.persistentData = data.Path();
        config.randomSeed = 1234;
        engine = std::make_unique<engine::Engine>(config);
    }
    void Frames(int n, float step = 1.f / 60.f) { engine->RunFrames(n, step); }
};

// Frames of 1/60 s until `done` holds or `seconds` of game time have passed.
template <class F>
bool StepUntil(engine::Engine& engine, F&& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
        if (done()) return true;
        engine.Step(1.f / 60.f);
    }
    return done();
}

}  // namespace enginetest
