/*
 * Turns mouse or touch movement into horizontal drag steps for one handler, each a fraction of the
 * screen width. The manager builds one controller for its platform, gives it the handler and runs
 * it on physics steps while input is enabled. A zero last position marks that no drag is under
 * way, so the next sample becomes the origin.
 */
#include "foundation/MoveInput.h"

#include <any>

#include "engine/core/Input.h"

namespace game {

void EditorMoveCtrl::Move() {
    engine::Vec2 mouse = engine::Input::MousePosition();
    engine::Vec3 position(mouse.x, mouse.y, 0.f);
    if (engine::Input::GetMouseButtonDown(0)) lastPosition = position;
    if (!engine::Input::GetMouseButton(0)) return;
    if (IsUnset(lastPosition)) lastPosition = position;
    engine::Vec3 step = position - lastPosition;
    // maxMoveLen is a squared length: at a width of 600 it is 60000, so a step over about 245
    // pixels is dropped.
    if (glm::dot(step, step) > maxMoveLen) return;
    if (dragHandler) dragHandler(step.x / static_cast<float>(engine::Screen::Width()));
    lastPosition = position;
}

void PhoneMoveCtrl::Move() {
    if (engine::Input::TouchCount() == 0) {
        lastPosition = engine::Vec3(0.f);
        return;
    }
    engine::Touch touch = engine::Input::GetTouch(0);
    if (IsUnset(lastPosition)) lastPosition = engine::Vec3(touch.position.x, touch.position.y, 0.f);
    deltaX = touch.position.x - lastPosition.x;
    if (deltaX > static_cast<float>(engine::Screen::Width())) return;
    if (dragHandler) dragHandler(deltaX / static_cast<float>(engine::Screen::Width()));
    lastPosition = engine::Vec3(touch.position.x, touch.position.y, 0.f);
}

void InputManager::SetDragHandler(IPlatformMoveCtrl::DragHandler handle) {
    // Stored first, because a controller built by CheckMoveCtrl takes its handler from this field.
    dragHandler = std::move(handle);
    CheckMoveCtrl();
    if (platformMoveCtrl) platformMoveCtrl->SetDragHandler(dragHandler);
}

void InputManager::CheckMoveCtrl() {
    float width = static_cast<float>(engine::Screen::Width());
    maxMoveLen = width * width / 6.f;
    if (platformMoveCtrl) return;
    switch (platform_) {
        case RuntimePlatform::Editor:
            platformMoveCtrl = std::make_unique<EditorMoveCtrl>(maxMoveLen, dragHandler);
            break;
        case RuntimePlatform::Host:
        case RuntimePlatform::IPhone:
            platformMoveCtrl = std::make_unique<PhoneMoveCtrl>(maxMoveLen, dragHandler);
            break;
    }
}

void InputManager::ResetLastPosition() {
    if (platformMoveCtrl) platformMoveCtrl->SetLastPosition(engine::Vec3(0.f));
}

void InputManager::ModifyInputState(const engine::Message& message) {
    // The pointer form of any_cast gives null for other types, so such a message leaves the flag
    // alone.
    if (const bool* enable = std::any_cast<bool>(&message.data)) isInputEnable = *enable;
}

void InputManager::FixedUpdate() {
    // No controller: a platform the game never runs on; nothing to step.
    if (!platformMoveCtrl) return;
    // Clearing the position while disabled keeps movement made meanwhile out of the first step
    // after re-enabling.
    if (isInputEnable) platformMoveCtrl->Move();
    else platformMoveCtrl->SetLastPosition(engine::Vec3(0.f));
}

}  // namespace game
