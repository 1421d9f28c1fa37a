#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "ui/TextWidgets.h"
#include "ui/Window.h"

namespace game {

// The player's options: latency calibration, vibration, language, and the privacy and
// contact pages.
class SettingWnd : public Window<SettingWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"SettingWnd"};

    bool OnOpen() override;
    void OnActive() override { WindowBase::OnActive(); }

    void DisplayVibrate();
    void OnVibrateToggle(engine::ui::PointerEventData& e);
    void OnClickAdjustment(engine::ui::PointerEventData& e);
    void OnClickSensitive(engine::ui::PointerEventData& e);
    void OnClickLanguage(engine::ui::PointerEventData& e);
    void OnClickRateUs(engine::ui::PointerEventData&) {}
    void OnClickAboutUs(engine::ui::PointerEventData& e);
    void CloseBtn();

    Switcher* VibrateSwitcher() const { return m_vibrateSwitcher.Get(); }
    // Whether the banner was already up when the window opened; kept for a later use.
    bool BannerWasShowing() const { return m_bannerWasShowing; }

private:
    engine::Ref<Switcher> m_vibrateSwitcher;
    engine::Ref<engine::GameObject> _closeBtn;
    bool m_bannerWasShowing = false;
};

}  // namespace game
