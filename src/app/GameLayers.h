#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "run/RunInstall.h"

namespace platform {
class HostActivity;
}

namespace app {

// The highest game layer a set-up installs. The game installs them all; a test world of a
// lower layer stops at its own.
enum class TopLayer { Run, Screens, UserSongs };

struct GameLayerOptions {
    // The phone's stand-in; null keeps the one already set.
    std::shared_ptr<platform::HostActivity> host;
    TopLayer top = TopLayer::UserSongs;
    // The advertisement and analytics services (their hooks and their kept objects).
    bool services = true;
    // The autopilot steers the runner.
    bool autoplay = false;
};

// Where the layers meet: registers every component type the templates name, installs the
// image decoder and fills every hook a lower layer declares for a higher one, bottom up.
// Each layer sets its defaults; a higher layer then replaces what it owns, so the order of
// the steps below is the whole story. The `game` program and every test world call it.
game::RunReportProviders InstallGameLayers(engine::Engine& engine, const GameLayerOptions& options);

// Empties every process-wide hook table, factory, window registry and receiver the set-up
// fills, so nothing installed for one engine reaches the next (test worlds call it between
// tests; InstallGameLayers starts with it).
void ResetGameLayers();

}  // namespace app
