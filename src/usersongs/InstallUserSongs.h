#pragma once

namespace engine {
class Engine;
}

namespace game {

// Installs the user-song path: its cards in the song-list factory, the opener of its
// search window on the UI root, and the receivers of the host's messages, delivered each
// frame of this engine.
void InstallUserSongs(engine::Engine& engine);

}  // namespace game
