#pragma once

#include "app/Options.h"

namespace engine::sdl {
struct HostOptions;
}

namespace app {

// The window the options ask for (title, size, fullscreen), with sound.
engine::sdl::HostOptions MakeHostOptions(const Options& options);

// The game in an SDL window: real clock, paced frames, screenshots and the render benchmark.
int RunWindowedGame(const Options& options);

}  // namespace app
