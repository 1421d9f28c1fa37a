#pragma once

namespace game {

// Registers the screens' template components and installs every hook the lower layers
// declare for them (run flow, run items, UI root items, advertisement overlay and toasts,
// resource-bar refresh). Call once at start-up, before the first frame; calling it again
// installs the same hooks again.
void InstallScreens();

// The template component types only ("ComStar", "DengjiSet"); InstallScreens calls it.
void RegisterScreenComponents();

}  // namespace game
