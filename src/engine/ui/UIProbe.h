#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Input.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Where a UI object is on screen, for the headless driver to tap it by name.
struct UIObjectLocation {
    Vec2 screenPosition{0.f};  // centre of its rect, screen pixels, origin bottom-left
    bool hittable = false;     // a tap there now reaches the object or something inside it
};

// Null when no active object with a rect has that name or path.
std::optional<UIObjectLocation> LocateUIObject(std::string_view nameOrPath);

// The same among `root` and its descendants only: the cost is that subtree, not the scene.
std::optional<UIObjectLocation> LocateUIObjectUnder(GameObject& root, std::string_view name);

// The safe area as the host reports it (the desktop: the whole screen) and the height of
// the cut-out at the top, in screen pixels.
SafeArea SafeAreaRect();
float NotchHeight();

}  // namespace engine::ui
