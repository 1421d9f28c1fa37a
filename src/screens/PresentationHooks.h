#pragma once

namespace game {

// The lower layers' hooks whose answer is on screen or in the screens' records: the
// bottom banner area, the frame-rate text, the stored log level, the song-list red
// point, the application version and the desktop advertisement panel. InstallScreens
// calls it once at start-up.
void InstallFoundationPresentationHooks();

}  // namespace game
