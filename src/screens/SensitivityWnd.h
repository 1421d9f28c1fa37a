#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIEvent.h"
#include "ui/Window.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// The drag-sensitivity setting ("DragSensitive"): a slider with confirm and back buttons.
class IngameSettingPanel : public engine::Component {
public:
    enum class SettingType { Sensitive = 0, MusicDelay = 1 };

    // Template fields.
    engine::Ref<engine::GameObject> m_sensitiveBtnGo, m_backBtnGo, m_sensitivePanel, m_confirmBtnGo, m_BgGo;
    engine::Ref<engine::ui::Slider> m_sensitiveSlider;
    engine::Ref<engine::ui::Text> m_sensitiveText;

    SettingType m_settingType = SettingType::Sensitive;
    std::function<void()> OnClickInGameSetting;
    // Every closing action added with AddOnClose runs, in the order added.
    std::function<void()> OnClose;
    void AddOnClose(std::function<void()> action);

    void Awake() override;
    void Start() override;

    void OnClickSensitiveBtn(engine::ui::PointerEventData&) {}
    void OnBackBtn(engine::ui::PointerEventData&) { Close(); }
    void OnSensitiveSlider(float value);
    void OnClickMusicDelayBtn(engine::ui::PointerEventData&);
    void ShowChanegeSensitive();
    void OnConfirmBtn(engine::ui::PointerEventData&);
    void Close();
    void HideBtn();
    void ShowBtn();
    engine::GameObject* SensitiveBtnGo() const { return m_sensitiveBtnGo.Get(); }

    // The value text: the float's default text form ("8", "7.5").
    static std::string ValueText(float value);

private:
    engine::ui::UIEventSubscription m_sliderSubscription;
};

// Shows the sensitivity panel full-screen.
class SensitivityWnd : public Window<SensitivityWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"SensitivityWnd"};

    bool OnOpen() override;
    void OnIngameSettingClose();
    IngameSettingPanel* Panel() const { return m_ingameSettingPanel.Get(); }

private:
    engine::Ref<IngameSettingPanel> m_ingameSettingPanel;
};

}  // namespace game
