#pragma once

#include <string>

#include "WindowsTestWorld.h"
#include "engine/ui/UIProbe.h"
#include "foundation/Timer.h"
#include "platform/DesktopMediationSdk.h"
#include "services/ServicesStartup.h"

namespace runwindows {

// Passed to the world: the services start, with the desktop advertisement stand-in.
inline constexpr bool kWithAdvertisements = true;

// The windows of a run (in-run display, revive, settlement, car offer), with the game's
// timer running.
class RunWindowsWorld : public screenstest::WindowsTestWorld {
public:
    explicit RunWindowsWorld(bool advertisements = false)
        : WindowsTestWorld(app::TopLayer::Screens, advertisements) {
        game::Timer::GetOrCreate();
    }

    // A tap on the named object (or path); false when it is not on screen or something
    // covers it.
    bool Tap(const std::string& nameOrPath) { return TapAt(engine::ui::LocateUIObject(nameOrPath)); }

    // The desktop advertisement stand-in; null in a world without advertisements.
    platform::DesktopMediationSdk* Ads() const { return game::ServicesStartup::Instance().DesktopAds(); }
    // Frames until the advertisement a window asked for is on screen.
    bool StepUntilAdvertisementShows(float seconds = 5.f) {
        return StepUntil([this] { return Ads() && Ads()->IsShowing(); }, seconds);
    }
};

}  // namespace runwindows
