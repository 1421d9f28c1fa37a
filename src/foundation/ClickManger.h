#pragma once

#include "engine/ui/UIEvent.h"
#include "foundation/MonoSingleton.h"

namespace game {

// Raises PointDownEvent in the frame the primary mouse button or a touch goes down.
class ClickManger : public MonoSingleton<ClickManger> {
public:
    void Update() override;

    engine::ui::UIEvent<> PointDownEvent;
};

}  // namespace game
