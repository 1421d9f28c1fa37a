#pragma once

#include "engine/core/Object.h"
#include "ui/Window.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// The start-up bar: up from application start until the first song is loaded.
class StartUpWnd : public Window<StartUpWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"StartUpWnd"};

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Guide; }
    int PopWndPriority() const override { return 5; }
    bool OnOpen() override;

    void UpdateSlider(float value);
    // Stretches the background on tablet-shaped screens (width / height above 0.6).
    void FitBackground(int screenWidth, int screenHeight);

private:
    engine::Ref<engine::ui::Text> _percent;
    engine::Ref<engine::ui::RectTransform> _fill;
    engine::Ref<engine::Transform> m_XiaoRen;
    engine::Ref<engine::ui::RectTransform> m_BgRts;
};

}  // namespace game
