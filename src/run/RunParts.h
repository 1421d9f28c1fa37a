#pragma once

namespace game {

// Installs the runner, the magnet, the end ladder, the money-level sweep and the item
// behaviour table into the run's services. The app calls it once before the run controller
// wakes.
class RunParts {
public:
    static void Install();
    // The autopilot that plays a song without input (the headless driver's --autoplay).
    static void SetAutoplay(bool on);
};

}  // namespace game
