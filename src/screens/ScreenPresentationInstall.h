#pragma once

namespace game {

// What the run's presentation parts need of the screens: the resource bar's diamond counter
// that flying reward icons head for. Part of the screens' set-up.
void InstallScreenPresentationHooks();

}  // namespace game
