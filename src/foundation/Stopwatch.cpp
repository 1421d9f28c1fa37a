/*
 * Reads the engine's real time cut to whole seconds, as milliseconds.
 */
#include "foundation/Stopwatch.h"

#include "engine/core/Time.h"

namespace game {

int64_t Stopwatch::WholeSecondMilliseconds() {
    return static_cast<int64_t>(engine::Time::RealtimeSinceStartup()) * 1000;
}

}  // namespace game
