/*
 * Passes audio messages to a replaceable sink, or to the engine log when none is set, with one
 * mutex guarding both the swap and the call.
 */
#include "engine/audio/AudioLog.h"

#include <iostream>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
AudioLogSink& Sink() {
    static AudioLogSink sink;
    return sink;
}

}  // namespace

void SetAudioLogSink(AudioLogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void LogAudio(AudioLogLevel level, std::string_view message) {
    // Held while the sink runs, so a sink must not log through here or replace itself.
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    const std::string line = "[audio] " + std::string(message);
    if (level == AudioLogLevel::Error) Log::Error(line);
    else Log::Warning(line);
}

}  // namespace engine
