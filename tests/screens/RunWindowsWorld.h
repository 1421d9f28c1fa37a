#pragma once

#include <string>

#include "WindowsTestWorld.h"
#include "engine/ui/UIProbe.h"
#include "foundation/Timer.h"

namespace runwindows {

// The windows of a run (in-run display, revive, settlement, car offer), with the game's
// timer running.
class RunWindowsWorld : public screenstest::WindowsTestWorld {
public:
    RunWindowsWorld() { game::Timer::GetOrCreate(); }

    // A tap on the named object (or path); false when it is not on screen or something
    // covers it.
    bool Tap(const std::string& nameOrPath) { return TapAt(engine::ui::LocateUIObject(nameOrPath)); }
};

}  // namespace runwindows
