/*
 * Filters messages by a process-wide level, adds a level prefix and hands the line to EngineLog.
 * Formatted calls come through WriteExpanded, while plain ones go straight to Write.
 */
#include "foundation/GameLog.h"

namespace game {

EDebugLevel& GameLog::Level() {
    static EDebugLevel level = static_cast<EDebugLevel>(0);
    return level;
}

void GameLog::Write(EDebugLevel level, std::string_view message) {
    // Plain messages have not been checked before this point; formatted ones were, before their
    // arguments were turned into text.
    if (!Admits(level)) return;
    std::string_view prefix;
    LogChannel channel = LogChannel::Info;
    switch (level) {
        case EDebugLevel::Debug: prefix = "[DEBUG]--"; break;
        case EDebugLevel::Info: prefix = "[INFO]--"; break;
        case EDebugLevel::Warn: prefix = "[WARN]--"; channel = LogChannel::Warning; break;
        case EDebugLevel::Error: prefix = "[ERROR]--"; channel = LogChannel::Error; break;
        case EDebugLevel::Exception: return;
    }
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    EngineLog::Write(channel, line);
}

void GameLog::WriteExpanded(EDebugLevel level, std::string_view format, std::span<const std::string> args) {
    std::optional<std::string> expanded = FormatComposite(format, args);
    // The view points into expanded, which outlives the call.
    Write(level, expanded ? std::string_view(*expanded) : format);
}

}  // namespace game
