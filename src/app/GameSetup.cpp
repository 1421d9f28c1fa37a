#include "app/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace app {

GameHooks InstallGame(engine::Engine& engine, bool /*autoplay*/) {
    GameHooks hooks;
    // The boot scene starts the game; without one (a bare engine build) the loop just runs.
    if (engine::Resources::Locate("Scenes/Boot", {".json"})) {
        if (!engine.Scenes().LoadScene("Boot")) engine::Log::Error("the boot scene failed to load");
    }
    return hooks;
}

}  // namespace app
