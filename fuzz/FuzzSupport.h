#pragma once

// What every fuzz target shares: logs kept quiet (a bad input is logged on every run) and a
// process-wide engine over a scratch folder for the targets that need one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/EngineLog.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietEngineLog() {
    engine::Log::SetSink([](engine::LogChannel, std::string_view) {});
}

// The game's own log lines as well, which would otherwise pass through the engine log.
inline void QuietLogs() {
    QuietEngineLog();
    game::EngineLog::SetSink([](game::LogChannel, std::string_view) {});
}

// A scratch folder of this process, removed at exit; in memory where the system has a
// memory file system, so file-heavy targets are not held up by the disk.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        std::filesystem::path path = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                 : std::filesystem::temp_directory_path()) /
                                     ("game-fuzz-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// One engine for the whole run, its assets folder empty, preferences in memory.
inline engine::Engine& SharedEngine() {
    static std::unique_ptr<engine::Engine> instance = [] {
        engine::EngineConfig config;
        config.roots.assets = Scratch() / "assets";
        config.roots.streamingAssets = Scratch() / "streaming";
        config.roots.persistentData = Scratch() / "data";
        config.randomSeed = 1;
        std::filesystem::create_directories(config.roots.assets);
        return std::make_unique<engine::Engine>(config);
    }();
    return *instance;
}

}  // namespace fuzz
