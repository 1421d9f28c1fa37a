#pragma once

#include "engine/core/Object.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// The song loading bar of every load after the first; offers a back button after 5 s.
class DownloadWnd : public Window<DownloadWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"DownloadWnd"};

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Guide; }
    int PopWndPriority() const override { return 5; }
    bool OnOpen() override;

    void UpdateSlider(float value);
    void SetBackBtnActive(bool Is);
    // The back button's press: abandons the load without a toast.
    void OnClickBack();

private:
    engine::Ref<engine::GameObject> _backBtn;
    engine::Ref<engine::ui::Text> _percentText;
    engine::Ref<engine::ui::RectTransform> _fill;
    engine::Ref<engine::Transform> m_XiaoRen;
};

// The pair of helpers the loaders call: both bars show one value; both close together.
struct SliderUI {
    static void UpdateSlider(float value);
    static void CloseSliderUI();
};

}  // namespace game
