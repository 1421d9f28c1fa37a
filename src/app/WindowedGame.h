#pragma once

#include "app/Options.h"

namespace app {

// The game in an SDL window: real clock, paced frames, screenshots and the render benchmark.
int RunWindowedGame(const Options& options);

}  // namespace app
