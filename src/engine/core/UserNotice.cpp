/*
 * Logs every message, but passes each distinct text on only once per process, to the sink or, when
 * none is set, to stderr.
 */
#include "engine/core/UserNotice.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace engine {

namespace {
struct NoticeState {
    std::mutex mutex;
    UserNotice::Sink sink;
    std::set<std::string, std::less<>> shown;
};

NoticeState& State() {
    static NoticeState state;
    return state;
}
}  // namespace

void UserNotice::Show(std::string_view message, LogChannel channel) {
    Log::Write(channel, message);
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (!State().shown.emplace(message).second) return;
        // Copied so the sink runs after the lock is released; a sink that called Show would
        // otherwise lock the same mutex twice.
        sink = State().sink;
    }
    if (sink)
        sink(message);
    else
        std::fprintf(stderr, "game: %.*s\n", static_cast<int>(message.size()), message.data());
}

UserNotice::Sink UserNotice::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    std::swap(State().sink, sink);
    return sink;
}

}  // namespace engine
