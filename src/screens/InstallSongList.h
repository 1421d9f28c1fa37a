#pragma once

namespace game {

// The song list, the song search and the song cards: their components, card makers and
// the hooks through which the run and the data layer reach them.
void InstallSongListScreens();

}  // namespace game
