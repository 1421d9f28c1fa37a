#pragma once

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "foundation/EngineLog.h"
#include "foundation/TextFormat.h"

namespace game {

enum class EDebugLevel : int { Debug = 1, Info = 2, Warn = 3, Error = 4, Exception = 5 };

// The game's levelled log. A message of level n is written when DebugLevel is at most n.
// Never fails towards its caller: a format that does not fit its arguments writes the
// raw format text instead.
class GameLog {
public:
    // 0 (the start value) admits every message.
    static EDebugLevel DebugLevel() { return Level(); }
    static void SetDebugLevel(EDebugLevel level) { Level() = level; }
    static void SetDebugLevel(int level) { Level() = static_cast<EDebugLevel>(level); }
    static bool Admits(EDebugLevel level) { return static_cast<int>(Level()) <= static_cast<int>(level); }

    static void Debug(std::string_view message) { Write(EDebugLevel::Debug, message); }
    static void Info(std::string_view message) { Write(EDebugLevel::Info, message); }
    static void Warn(std::string_view message) { Write(EDebugLevel::Warn, message); }
    static void Error(std::string_view message) { Write(EDebugLevel::Error, message); }

    template <class First, class... Rest>
    static void Debug(std::string_view format, const First& first, const Rest&... rest) {
        WriteFormat(EDebugLevel::Debug, format, first, rest...);
    }
    template <class First, class... Rest>
    static void Info(std::string_view format, const First& first, const Rest&... rest) {
        WriteFormat(EDebugLevel::Info, format, first, rest...);
    }
    template <class First, class... Rest>
    static void Warn(std::string_view format, const First& first, const Rest&... rest) {
        WriteFormat(EDebugLevel::Warn, format, first, rest...);
    }
    template <class First, class... Rest>
    static void Error(std::string_view format, const First& first, const Rest&... rest) {
        WriteFormat(EDebugLevel::Error, format, first, rest...);
    }

    // Exceptions are not reported through this log.
    static void Exception(const std::exception&) {}

private:
    static EDebugLevel& Level();
    static void Write(EDebugLevel level, std::string_view message);
    static void WriteExpanded(EDebugLevel level, std::string_view format, std::span<const std::string> args);

    template <class... Args>
    static void WriteFormat(EDebugLevel level, std::string_view format, const Args&... args) {
        if (!Admits(level)) return;  // a suppressed message costs one comparison
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        WriteExpanded(level, format, texts);
    }
};

}  // namespace game
