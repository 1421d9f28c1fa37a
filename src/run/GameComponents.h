#pragma once

namespace game {

// Every component type the game's templates name (the engine modules' and the game
// layers'), and the physics layers they refer to by name. Called once per engine.
void RegisterGameComponents();

}  // namespace game
