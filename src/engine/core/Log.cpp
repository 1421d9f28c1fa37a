/*
 * Sends log messages to a replaceable sink, or to stderr when none is set. Everything goes through
 * Write, which drops channels below the minimum and reads the shared state under a mutex.
 * LogCapture installs itself as the sink and stores lines for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogChannel minimum = LogChannel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteStderr(LogChannel channel, std::string_view message) {
    const char* prefix = channel == LogChannel::Error ? "error: " : channel == LogChannel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogChannel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogChannel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogChannel::Error, message); }

void Log::Write(LogChannel channel, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (static_cast<int>(channel) < static_cast<int>(State().minimum)) return;
        // Copied so that the sink runs with the lock released: the mutex is not recursive, and a
        // sink that logs or calls SetSink would otherwise deadlock.
        sink = State().sink;
    }
    if (sink)
        sink(channel, message);
    else
        WriteStderr(channel, message);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    std::swap(State().sink, sink);
    // After the swap this holds the old sink, which is empty if stderr was in use; passing an
    // empty sink back restores stderr.
    return sink;
}

void Log::SetMinimumChannel(LogChannel channel) {
    std::lock_guard lock(State().mutex);
    State().minimum = channel;
}

LogCapture::LogCapture() {
    // Captured lines do not reach the previous sink, and those below the minimum channel never
    // arrive. The lambda holds this, so the object must stay in place.
    previous_ = Log::SetSink([this](LogChannel channel, std::string_view message) {
        lines_.emplace_back(channel, std::string(message));
    });
}

// Nested captures must end in reverse order, or a sink whose object is gone is put back.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& [channel, line] : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogChannel channel, std::string_view text) const {
    for (const auto& [c, line] : lines_)
        if (c == channel && line.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogChannel channel) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.first == channel) ++n;
    return n;
}

}  // namespace engine
