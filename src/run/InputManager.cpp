#include "run/InputManager.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Input.h"

namespace game::steer {

void InputManager::Start() {
    int64_t w = engine::Screen::Width();
    maxMoveLen = static_cast<float>(w * w / 4);
}

void InputManager::Update() {
    bool touching = engine::Input::TouchCount() > 0;
    engine::Vec2 touch = touching ? engine::Input::GetTouch(0).position : engine::Vec2(0.f);
    Step(touching, touch, engine::Screen::Width());
}

void InputManager::Step(bool touching, engine::Vec2 touch, int screenWidth) {
    if (!touching) {
        lastPosition = engine::Vec3(0.f);
        return;
    }
    // A position that is no number reports nothing and is not kept for the next frame.
    if (!std::isfinite(touch.x) || !std::isfinite(touch.y)) return;
    engine::Vec3 position(touch.x, touch.y, 0.f);
    float lengthSq = lastPosition.x * lastPosition.x + lastPosition.y * lastPosition.y + lastPosition.z * lastPosition.z;
    if (lengthSq < 1e-10f) lastPosition = position;
    // A zero-width screen reports nothing rather than infinity.
    float d = screenWidth > 0 ? (position.x - lastPosition.x) / static_cast<float>(screenWidth) : 0.f;
    if (dragHandler) dragHandler(d);
    lastPosition = position;
}

}  // namespace game::steer
