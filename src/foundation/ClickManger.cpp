/*
 * Polls the mouse button and the touches on each Update and raises one event at most per call,
 * skipping the poll while nobody listens.
 */
#include "foundation/ClickManger.h"

#include "engine/core/Input.h"

namespace game {

namespace {

bool PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& touch : engine::Input::System().Touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void ClickManger::Update() {
    if (PointDownEvent.HasListeners() && PrimaryPointerWentDown()) PointDownEvent.Invoke();
}

}  // namespace game
