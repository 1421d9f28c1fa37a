#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "../engine/core/TestEngine.h"
#include "app/GameLayers.h"
#include "engine/core/Engine.h"
#include "foundation/LogCapture.h"
#include "platform/RecordingHostActivity.h"
#include "run/RunInstall.h"

namespace testsupport {

// A fresh folder under the system temp folder ("gametest-<tag>-<random>"), removed with
// everything in it when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }

private:
    std::filesystem::path path_;
};

// An engine on the game's own assets set up by the game's own composition
// (app::InstallGameLayers) up to `top`, without the advertisement and analytics services
// unless asked (their analytics files then go under the world's folder), over a recording host with `memoryMegabytes` of memory and a fresh data
// folder that goes with the world. Every process-wide hook is reset when the world goes.
class GameTestWorld {
public:
    explicit GameTestWorld(int memoryMegabytes = 8000, app::TopLayer top = app::TopLayer::Run, bool services = false);
    virtual ~GameTestWorld();
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    // Frames of 1/60 s.
    void Frames(int n);
    void Steps(float seconds);
    // Frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    bool StepUntil(F&& done, float seconds) {
        return enginetest::StepUntil(*engine, std::forward<F>(done), seconds);
    }

    // The last engine-log lines, for failure messages.
    std::string LogTail(size_t count) const;
    const std::filesystem::path& Dir() const { return dir_.Path(); }

    std::shared_ptr<platform::RecordingHostActivity> host;
    std::unique_ptr<engine::Engine> engine;
    game::RunReportProviders providers;
    game::LogCapture log;

protected:
    // The windows, the UI items and then the engine go; a second call does nothing. A
    // world that must undo something after the engine is gone calls it first.
    void ReleaseEngine();

private:
    TempDir dir_;
    bool services_ = false;
};

}  // namespace testsupport
