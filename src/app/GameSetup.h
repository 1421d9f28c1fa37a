#pragma once

#include "app/Report.h"
#include "app/Script.h"

#include "app/Options.h"
#include "engine/core/Engine.h"

namespace app {

// What the game layers hand to the driver once they are installed.
struct GameHooks {
    ReportSources report;
    ScreenLocator locator;
    // The autoplay tapper's search: only inside the window, never the whole scene.
    WindowButtonLocator windowButton;
    AdAction adAction;
    ScriptHooks script;
    // Whether the autopilot is on now (the command line or a script line switches it).
    std::function<bool()> autoplayOn;
};

// Exit codes of the game program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitScript = 3;
inline constexpr int kExitFailure = 4;

// The engine set-up the command line asks for (data folder, preferences file, seed).
engine::EngineConfig MakeEngineConfig(const Options& o);
// Reads and parses --script; on failure prints why and sets `exitCode`.
std::optional<ScriptParse> LoadScript(const Options& o, int& exitCode);

// The game program's set-up: the game layers (InstallGameLayers) over the desktop host,
// the headless driver's hooks, then the game's first scene.
GameHooks InstallGame(engine::Engine& engine, bool autoplay);

}  // namespace app
