/*
 * Hands text-layer messages to one process-wide handler kept behind a mutex; with none installed,
 * warnings and errors are printed to stderr and info is dropped.
 */
#include "engine/text/TextLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

TextLogHandler& Handler() {
    static TextLogHandler handler;
    return handler;
}

const char* LevelName(TextLogLevel level) {
    switch (level) {
        case TextLogLevel::Info: return "info";
        case TextLogLevel::Warning: return "warning";
        case TextLogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

TextLogHandler SetTextLogHandler(TextLogHandler handler) {
    std::lock_guard lock(LogMutex());
    TextLogHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void TextLog(TextLogLevel level, std::string_view message) {
    // The handler is copied under the lock and called after the lock is released, so it may itself
    // log or install another handler without deadlocking on the non-recursive mutex.
    TextLogHandler handler;
    {
        std::lock_guard lock(LogMutex());
        handler = Handler();
    }
    if (handler) {
        handler(level, message);
        return;
    }
    if (level == TextLogLevel::Info) return;  // the default handler keeps quiet about info
    std::string line = "[text] ";
    line += LevelName(level);
    line += ": ";
    line += message;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace engine
