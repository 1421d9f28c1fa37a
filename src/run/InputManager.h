#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "foundation/MonoSingleton.h"

// The run's steering input, kept apart from the shared library's input controller of the
// same name.
namespace game::steer {

// Turns the first touch into one number per frame: its sideways travel since the previous
// frame as a fraction of the screen width, handed to one drag handler (the runner's).
class InputManager : public MonoSingleton<InputManager> {
public:
    using DragHandler = std::function<void(float)>;

    DragHandler dragHandler;

    void SetDragHandler(DragHandler handle) { dragHandler = std::move(handle); }
    void Start() override;
    void Update() override;
    // One frame of input: the drag reported for a touch at `touchX` (none without a touch).
    void Step(bool touching, engine::Vec2 touch, int screenWidth);

    float MaxMoveLen() const { return maxMoveLen; }

private:
    engine::Vec3 lastPosition{0.f};
    float maxMoveLen = 0.f;
};

}  // namespace game::steer
