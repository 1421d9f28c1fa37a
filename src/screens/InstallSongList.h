#pragma once

#include "screens/NamedWindows.h"

namespace game {

// The song list, the song search and the song cards: their components, card makers and
// the hooks through which the run and the data layer reach them.
void InstallSongListScreens();
// The song list and the search window by name (the song loader uses an older name too).
NamedWindowTable SongListWindowsByName();

}  // namespace game
