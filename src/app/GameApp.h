/*
 * Entry point taking main-style arguments; window builds also get WindowedGame.h.
 */
#pragma once

#ifdef GAME_HAS_WINDOW
#include "app/WindowedGame.h"
#endif

namespace app {
int RunGame(int argc, char** argv);
}
