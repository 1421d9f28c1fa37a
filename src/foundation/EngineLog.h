#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The channels of the engine log that game code writes to.
enum class LogChannel { Info, Warning, Error, Exception };

// Direct writes to the engine log, for the many fixed diagnostic lines that bypass
// the levelled log. The sink is replaceable so tests and tools can capture lines.
class EngineLog {
public:
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Write(LogChannel channel, std::string_view text);
    static void Info(std::string_view text) { Write(LogChannel::Info, text); }
    static void Warning(std::string_view text) { Write(LogChannel::Warning, text); }
    static void Error(std::string_view text) { Write(LogChannel::Error, text); }

    // Returns the sink that was installed before; an empty sink restores the default.
    static Sink SetSink(Sink sink);

private:
    static Sink& CurrentSink();
};

std::string_view ChannelName(LogChannel channel);

}  // namespace game
