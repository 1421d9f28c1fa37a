#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace app {

// The desktop's device log: every engine log line goes to <data>/logs/game.log, which is
// rotated to game.log.1 .. game.log.<kept> when it grows past its limit, so the folder
// stays bounded. The terminal gets a copy of each line only when asked (--verbose).
class LogFile {
public:
    static constexpr int64_t kDefaultMaxBytes = 1 << 20;
    static constexpr int kDefaultKept = 3;

    // Opens (appending) <dataDir>/logs/game.log; nullopt with `error` set when the folder
    // or the file cannot be used.
    static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& dataDir, std::string& error);

    explicit LogFile(std::filesystem::path file, int64_t maxBytes = kDefaultMaxBytes, int kept = kDefaultKept);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return out_.is_open(); }
    void Write(engine::LogChannel channel, std::string_view message);

private:
    void Rotate();

    std::filesystem::path file_;
    int64_t maxBytes_;
    int kept_;
    std::mutex mutex_;
    std::ofstream out_;
    int64_t size_ = 0;
};

// Routes the engine log to a log file (and the terminal with `echo`) while alive.
class LogRouting {
public:
    LogRouting(const std::filesystem::path& file, bool echo);
    ~LogRouting();
    LogRouting(const LogRouting&) = delete;
    LogRouting& operator=(const LogRouting&) = delete;

private:
    LogFile file_;
    engine::Log::Sink previous_;
};

}  // namespace app
