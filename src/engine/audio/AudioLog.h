#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class AudioLogLevel { Warning, Error };

// Where the audio module reports problems (bad files, bad arguments). The default sink
// writes "[audio] error: ..." lines to stderr. The game can route them to its own log;
// tests can capture them. Pass an empty function to restore the default.
// Thread-safe: the sink is called from whichever thread hit the problem.
using AudioLogSink = std::function<void(AudioLogLevel, std::string_view message)>;
void SetAudioLogSink(AudioLogSink sink);

void LogAudio(AudioLogLevel level, std::string_view message);
inline void LogAudioError(std::string_view message) { LogAudio(AudioLogLevel::Error, message); }
inline void LogAudioWarning(std::string_view message) { LogAudio(AudioLogLevel::Warning, message); }

}  // namespace engine
