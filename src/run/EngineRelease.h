#pragma once

namespace game {

// The run's plain singletons (road, items, money levels, effects, camera rig) outlive any one
// engine: tests and tools make engines one after another in a process. Each calls this when it
// takes objects or templates from the running engine; when that engine goes, everything they
// hold of it is dropped, so the next engine starts them empty instead of on dead pointers
// and another engine's templates.
void BindRunToEngine();

}  // namespace game
