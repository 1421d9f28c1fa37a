#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"
#include "ui/UIItem.h"

namespace engine::ui {
class Toggle;
}

namespace game {

// One toggle of the bottom menu with its selected and unselected looks and a red dot.
class UIMainMenuToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_enableGo, m_disableGo, m_redPointGo;

    void Awake() override;
    engine::ui::Toggle* toggle() const { return toggle_.Get(); }
    void SetEnable(bool enable);
    void SetRedPoint(bool active);

private:
    engine::Ref<engine::ui::Toggle> toggle_;
};

// The bottom menu: song list, shop and settings. Creating it opens the song list.
class UIMainMenu : public UIItem {
public:
    std::string PrefabName() const override { return "UI/Item/UIMainMenu"; }
    bool Initialize() override;

    void CheckShopRedpoint();
    void OnLevelToggle(bool isOn);
    void OnShopToggle(bool isOn);
    void OnSettingsToggle(bool isOn);

    UIMainMenuToggle* LevelToggle() const { return m_levelToggle.Get(); }
    UIMainMenuToggle* ShopToggle() const { return m_shopToggle.Get(); }
    UIMainMenuToggle* SettingsToggle() const { return m_settingsToggle.Get(); }

private:
    engine::Ref<UIMainMenuToggle> m_levelToggle, m_shopToggle, m_settingsToggle;
    std::vector<engine::ui::UIEventSubscription> m_toggleSubscriptions;
};

}  // namespace game
