#include "engine/audio/AudioLog.h"

#include <iostream>
#include <mutex>
#include <string>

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
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    std::cerr << "[audio] " << (level == AudioLogLevel::Error ? "error: " : "warning: ") << message
              << std::endl;
}

}  // namespace engine
