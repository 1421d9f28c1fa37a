#include "foundation/EngineLog.h"

#include <cstdio>

namespace game {

namespace {

void WriteToStandardError(LogChannel channel, std::string_view text) {
    std::string_view name = ChannelName(channel);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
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
    static Sink sink = WriteToStandardError;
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
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

}  // namespace game
