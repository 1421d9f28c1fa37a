#pragma once

namespace game {

// Procedural poses of the runner's five level models ("Actor/Look/Level0".."Level4"), by the
// names the runner's animator controller ("Animators/Player") gives its states:
//   runner_idle, runner_run, runner_fall, runner_falling, runner_happy, runner_dance, runner_stroll.
// They move the bones under the animator's object ("Root_M/Hip_L", ".../Chest_M/Shoulder_L", ...)
// and bob or tip the model itself; the yaw of the model is left to the level-up spin.
// Call once at start-up, before the first runner is made; calling again is harmless.
void RegisterRunnerPoses();

}  // namespace game
