#pragma once

// Helpers shared by the text tests. The tests use the fonts the project's setup installs
// (fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk under /usr/share/fonts).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/TextEngine.h"
#include "engine/text/TextLog.h"

namespace engine::test {

inline const std::filesystem::path kSystemFonts = "/usr/share/fonts";
inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Engine options that search only the system fonts (no ~/.local or assets/Fonts surprises).
inline TextEngineOptions SystemFontsOnly() {
    TextEngineOptions o;
    o.fontSearchPaths = {kSystemFonts};
    return o;
}

// Captures text-layer log messages for the life of the object.
class LogCapture {
public:
    struct Entry {
        TextLogLevel level;
        std::string message;
    };
    LogCapture() {
        previous_ = SetTextLogHandler([this](TextLogLevel level, std::string_view msg) {
            entries.push_back({level, std::string(msg)});
        });
    }
    ~LogCapture() { SetTextLogHandler(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool HasError(std::string_view containing = {}) const {
        for (const auto& e : entries)
            if (e.level == TextLogLevel::Error && e.message.find(containing) != std::string::npos) return true;
        return false;
    }
    int Count(TextLogLevel level) const {
        int n = 0;
        for (const auto& e : entries) n += e.level == level;
        return n;
    }

    std::vector<Entry> entries;

private:
    TextLogHandler previous_;
};

// A fresh empty folder under the system temp dir, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
