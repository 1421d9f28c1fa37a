#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
    bool headless = false;
    bool help = false;
    std::filesystem::path dataDir;     // empty: the default persistent folder
    int frames = 0;                    // 0: no frame limit
    double seconds = 0.0;              // 0: no time limit
    std::filesystem::path script;
    std::filesystem::path report;
    std::filesystem::path screenshot;
    bool autoplay = false;
    int wins = 0;                      // autoplay: wins before the run ends (0: one)
    bool bench = false;
    bool benchSample = false;  // the bench renders the sample scene instead of the game
    bool fullscreen = false;
    bool fixedStep = false;  // windowed: 1/frame rate of game time per frame, unpaced
    int width = 540, height = 960;
    uint32_t seed = 0;
    bool verbose = false;
    // --content-server: wins over the configured address; empty: not given.
    std::optional<std::string> contentServer;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
