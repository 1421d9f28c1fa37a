#pragma once

#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Engine;
}

namespace app {

// With --autoplay the runner steers itself; this presses the buttons a player would press
// between runs (start, revive with the advertisement, close the car offer, take the
// diamonds), through the same taps a person makes, so the whole road plays unattended.
class AutoplayTapper {
public:
    using WindowList = std::function<std::vector<std::string>()>;
    AutoplayTapper(WindowButtonLocator locator, WindowList windows)
        : locator_(std::move(locator)), windows_(std::move(windows)) {}

    void BeforeFrame(engine::Engine& engine, float step);
    int Taps() const { return taps_; }

private:
    bool TryTap(engine::Engine& engine, std::string_view window, std::string_view button);

    WindowButtonLocator locator_;
    WindowList windows_;
    float sinceLastTap_ = 0.f;
    float sinceLastLook_ = 0.f;
    bool releasePending_ = false;
    engine::Vec2 pressedAt_{0.f};
    int taps_ = 0;
};

}  // namespace app
