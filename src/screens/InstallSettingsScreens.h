#pragma once

namespace game {

// The settings windows and the small windows around them: registers their template
// components and adds them to the windows the lower layers open by name. InstallScreens
// calls it after the run's windows are installed.
void InstallSettingsScreens();

}  // namespace game
