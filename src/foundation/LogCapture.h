/*
 * Swaps a recording sink into the engine log for the object's lifetime and holds on to the sink it
 * displaced, which the destructor reinstalls. Messages are stored in order with their channel, and
 * the readers work on that list until it is cleared.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/EngineLog.h"

namespace game {

// Collects engine-log lines while it lives, then puts the earlier sink back.
class LogCapture {
public:
    struct Line {
        LogChannel channel;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    LogCapture() {
        previous_ = EngineLog::SetSink([this](LogChannel channel, std::string_view text) {
            lines_.push_back({channel, std::string(text)});
        });
    }
    // Nested captures must end in reverse order: if the outer one ended first, the inner one would
    // reinstall a sink whose object is gone.
    ~LogCapture() { EngineLog::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copy would record nothing itself yet
    // would still replace the sink when destroyed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines_) texts.push_back(line.text);
        return texts;
    }
    // Matches a whole line exactly, on any channel; part of a line is not found.
    bool Contains(std::string_view text) const {
        for (const Line& line : lines_) {
            if (line.text == text) return true;
        }
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    EngineLog::Sink previous_;
};

}  // namespace game
