#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace app {

// The run as the report shows it.
struct RunReport {
    int songId = 0;
    std::string result = "none";  // "none", "playing", "dead", "win"
    int money = 0;
    int stars = 0;
    int diamonds = 0;
    int multiplier = 0;
};

// Where the report's figures come from; the game layers fill these in at start-up.
struct ReportSources {
    std::function<std::vector<std::string>()> windows;  // open windows, top first
    std::function<std::optional<RunReport>()> run;
    std::function<int64_t()> diamondBalance;
};

// {"frames", "seconds", "windows", "run", "diamond_balance"}: tools read these keys.
engine::Json BuildReport(int64_t frames, double seconds, const ReportSources& sources);
bool WriteReport(const std::filesystem::path& file, const engine::Json& report, std::string& error);

}  // namespace app
