#pragma once

// The analytics stand-ins write one JSON object per line; tests read back the events.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace testsupport {

// The lines of one kind ("event", "super_properties", ...) in one service's file, in order.
inline std::vector<engine::Json> AnalyticsLines(const std::filesystem::path& file, const std::string& kind) {
    std::vector<engine::Json> lines;
    const std::string text = engine::ReadTextFile(file).value_or("");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            engine::Json line = engine::Json::parse(text.substr(start, end - start));
            if (line.value("kind", "") == kind) lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// The events in one service's file, in the order sent.
inline std::vector<engine::Json> AnalyticsEvents(const std::filesystem::path& file) {
    return AnalyticsLines(file, "event");
}

}  // namespace testsupport
