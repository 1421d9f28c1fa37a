#pragma once

#include "screens/NamedWindows.h"

namespace game {

// The settings windows and the small windows around them: registers their template
// components. InstallScreens calls it.
void InstallSettingsScreens();
// The settings windows and the small windows around them by name.
NamedWindowTable SettingsWindowsByName();

}  // namespace game
