#pragma once

#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// The geometry both loading bars share: a fill 810 wide at 1, a runner figure riding from
// x = -400 to +400, and a percentage text. The value is not clamped.
struct LoadingBarGeometry {
    static constexpr float kFillWidth = 810.f;
    static constexpr float kTrack = 800.f;

    float figureX = 0.f;
    float fillWidth = 0.f;
    std::string percent;

    static LoadingBarGeometry For(float value);
    // Applies the geometry; a missing part is skipped.
    static void Apply(float value, engine::ui::RectTransform* fill, engine::Transform* figure, engine::ui::Text* text);
};

}  // namespace game
