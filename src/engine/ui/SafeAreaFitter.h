#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine::ui {

// Anchors its rect to the screen's safe area (inside a root screen-space canvas).
class SafeAreaFitter : public Component {
public:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    SafeArea applied_{-1, -1, -1, -1};
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace engine::ui
