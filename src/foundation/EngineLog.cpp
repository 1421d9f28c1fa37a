#include "foundation/EngineLog.h"

#include "engine/core/Log.h"

namespace game {

namespace {

// The engine log has no exception channel; exceptions go to its error channel.
void WriteToEngineLog(LogChannel channel, std::string_view text) {
    switch (channel) {
        case LogChannel::Info: engine::Log::Info(text); break;
        case LogChannel::Warning: engine::Log::Warning(text); break;
        case LogChannel::Error:
        case LogChannel::Exception: engine::Log::Error(text); break;
    }
}

}  // namespace

std::string_view ChannelName(LogChannel channel) {
    switch (channel) {
        case LogChannel::Info: return "info";
        case LogChannel::Warning: return "warning";
        case LogChannel::Error: return "error";
        case LogChannel::Exception: return "exception";
    }
    return "?";
}

EngineLog::Sink& EngineLog::CurrentSink() {
    static Sink sink = WriteToEngineLog;
    return sink;
}

void EngineLog::Write(LogChannel channel, std::string_view text) {
    // A faulty sink must not turn a diagnostic line into a failure of the caller.
    try {
        CurrentSink()(channel, text);
    } catch (...) {
    }
}

EngineLog::Sink EngineLog::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToEngineLog);
    return previous;
}

}  // namespace game
