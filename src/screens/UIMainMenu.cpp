/*
 * Turns the three toggles of the bottom menu into screen changes: a toggle's value event swaps its
 * look and, when it goes on, shows its own page and hides the others. Initialize() finds the
 * toggles, subscribes to them and only then selects the level toggle, because that selection is
 * what opens the song list.
 */
#include "screens/UIMainMenu.h"

#include "data/MyDataManager.h"
#include "engine/ui/Widgets.h"
#include "run/RunScreens.h"
#include "screens/ScreenBinding.h"
#include "screens/SettingWnd.h"
#include "screens/SongListWnd.h"
#include "ui/UIGlobalFunc.h"

namespace game {

namespace {

void HideSongList() {
    if (auto songListWnd = SongListWnd::Live()) songListWnd->Hide();
}

void HideSettings() {
    if (auto settingWnd = SettingWnd::Live()) settingWnd->Hide();
}

}  // namespace

void UIMainMenuToggle::Awake() { toggle_ = GetGameObject()->GetComponent<engine::ui::Toggle>(); }

void UIMainMenuToggle::SetEnable(bool enable) {
    screens::SetActive(m_enableGo.Get(), enable);
    screens::SetActive(m_disableGo.Get(), !enable);
}

void UIMainMenuToggle::SetRedPoint(bool active) { screens::SetActive(m_redPointGo.Get(), active); }

bool UIMainMenu::Initialize() {
    engine::GameObject* self = SelfObject();
    m_levelToggle = screens::FindComponent<UIMainMenuToggle>(self, "LevelToggle");
    m_shopToggle = screens::FindComponent<UIMainMenuToggle>(self, "ShopToggle");
    m_settingsToggle = screens::FindComponent<UIMainMenuToggle>(self, "SettingsToggle");
    // Awake() fills toggle(), so an item that is missing or has not been awakened yet gets no
    // subscription.
    auto listen = [this](UIMainMenuToggle* item, auto handler) {
        if (engine::ui::Toggle* t = item ? item->toggle() : nullptr)
            m_toggleSubscriptions.emplace_back(t->onValueChanged, handler);
    };
    listen(m_levelToggle.Get(), [this](bool on) { OnLevelToggle(on); });
    if (m_shopToggle) listen(m_shopToggle.Get(), [this](bool on) { OnShopToggle(on); });
    listen(m_settingsToggle.Get(), [this](bool on) { OnSettingsToggle(on); });
    // A toggle that is already on has no change to announce, so its handler is called directly.
    // Otherwise SetIsOn(true) reaches the handler through the subscription made above.
    if (engine::ui::Toggle* level = m_levelToggle ? m_levelToggle->toggle() : nullptr) {
        // The template may start with the toggle on; the song list opens either way.
        if (level->IsOn()) OnLevelToggle(true);
        else level->SetIsOn(true);
    }
    CheckShopRedpoint();
    return UIItem::Initialize();
}

// In this class only Initialize() calls this, so the dot must be refreshed from outside once
// ClickShopIAPTab() changes.
void UIMainMenu::CheckShopRedpoint() {
    if (UIMainMenuToggle* shop = m_shopToggle.Get()) shop->SetRedPoint(!MyDataManager::ClickShopIAPTab());
}

void UIMainMenu::OnLevelToggle(bool isOn) {
    if (UIMainMenuToggle* level = m_levelToggle.Get()) level->SetEnable(isOn);
    // Going off changes only the look; the handler of the toggle that goes on hides this page.
    if (!isOn) return;
    RunScreens::Instance().OpenWnd("SongListWnd");
    HideSettings();
}

// Hides the other two pages but opens no window itself.
void UIMainMenu::OnShopToggle(bool isOn) {
    if (UIMainMenuToggle* shop = m_shopToggle.Get()) shop->SetEnable(isOn);
    if (!isOn) return;
    HideSongList();
    HideSettings();
    if (!MyDataManager::ClickMainMenuShopBtn()) MyDataManager::SetClickMainMenuShopBtn(true);
}

void UIMainMenu::OnSettingsToggle(bool isOn) {
    if (UIMainMenuToggle* settings = m_settingsToggle.Get()) settings->SetEnable(isOn);
    if (!isOn) return;
    OpenWnd<SettingWnd>();
    HideSongList();
}

}  // namespace game
