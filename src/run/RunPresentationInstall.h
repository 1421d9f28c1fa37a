#pragma once

namespace game {

// Connects the run's presentation parts to the layers they show through: the reward icons'
// camera and sounds, and the runner's template. Part of the run's set-up.
void InstallRunPresentationHooks();

}  // namespace game
