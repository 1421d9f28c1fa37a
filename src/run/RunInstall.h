#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// The run as a report shows it.
struct RunFigures {
    int songId = 0;
    std::string result = "none";  // "none", "playing", "dead", "win"
    int money = 0;
    int stars = 0;
    int diamonds = 0;
    int multiplier = 0;
};

struct RunReportProviders {
    // The current run, or nullopt before the flow manager exists.
    std::function<std::optional<RunFigures>()> run;
    std::function<int64_t()> diamondBalance;
};

// Puts the run's flow, song loading, boot scene, camera rig, effects and scene settings in
// place: registers their component types for the scene files and fills the run's service
// entries. Call once at start-up, before the boot scene loads.
class RunInstall {
public:
    static RunReportProviders Install();
    static void RegisterComponents();
    static void InstallServices();
    // The figures of the run now (for the report).
    static std::optional<RunFigures> CurrentFigures();
};

}  // namespace game
