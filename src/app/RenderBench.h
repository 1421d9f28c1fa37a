#pragma once

#include "app/Options.h"

namespace app {

// `game --bench`: the first default song played by the autopilot in a window, frames as fast
// as they go, measured from the start of the run to the end of the ladder. Prints the figures
// and writes them as JSON to --report. With --bench-sample it renders the sample scene instead.
int RunRenderBench(const Options& options);

}  // namespace app
