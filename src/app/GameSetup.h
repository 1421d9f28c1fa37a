#pragma once

#include "app/Report.h"
#include "app/Script.h"

namespace engine {
class Engine;
}

namespace app {

// What the game layers hand to the driver once they are installed.
struct GameHooks {
    ReportSources report;
    ScreenLocator locator;
    AdAction adAction;
    ScriptHooks script;
    // Whether the autopilot is on now (the command line or a script line switches it).
    std::function<bool()> autoplayOn;
};

// Every engine module's component types, by the names templates use.
void RegisterEngineComponents();
// The game layers' component types.
void RegisterGameComponents();

// Registers every component type the templates use and starts the game's first scene.
GameHooks InstallGame(engine::Engine& engine, bool autoplay);

}  // namespace app
