/*
 * Edits the drag sensitivity in a slider panel and hosts that panel in a window. The panel loads
 * the stored value in Awake, mirrors slider moves in a text and writes the value back only on
 * confirm. Confirm and back both end in Close, which resets the slider from the stored value and
 * then runs OnClose. The window adds its own action to OnClose, so closing the panel also closes
 * the window and brings back the main menu and resource bar.
 */
#include "screens/SensitivityWnd.h"

#include <cmath>
#include <cstdio>

#include "data/MyDataManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "run/GameManager.h"
#include "screens/ScreenBinding.h"
#include "services/AnalyticHelper.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

void SetCommonItemsActive(bool active) {
    UIRoot* root = UIRoot::Find();
    if (!root) return;
    if (UIItem* menu = root->MainMenu()) menu->SetActive(active);
    if (UIItem* bar = root->ResourceBar()) bar->SetActive(active);
}

// Gives 0 for the click report when there is no current song.
int CurrentSongId() {
    GameManager* flow = GameManager::Find();
    const SongData* song = flow ? flow->GetCurrentSongData() : nullptr;
    return song ? song->SongId : 0;
}

}  // namespace

std::string IngameSettingPanel::ValueText(float value) {
    // Shortest text that reads back as the same float, as a float prints by default.
    char text[32];
    // 7.5 fails with one digit, as "8" reads back as 8, and passes with two. Nine significant
    // digits are enough for any finite float, so the loop needs no more.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

void IngameSettingPanel::AddOnClose(std::function<void()> action) {
    if (!OnClose) {
        OnClose = std::move(action);
        return;
    }
    // Nesting keeps the order: with A, B and C added, the outer function runs the pair A, B and
    // then C.
    OnClose = [first = std::move(OnClose), second = std::move(action)] {
        first();
        second();
    };
}

void IngameSettingPanel::Awake() {
    const float stored = MyDataManager::DragSensitive();
    // No notification is needed, because the text is set directly in the next step.
    if (engine::ui::Slider* slider = m_sensitiveSlider.Get()) slider->SetValueWithoutNotify(stored);
    screens::SetText(m_sensitiveText.Get(), ValueText(stored));
    screens::SetActive(m_sensitivePanel.Get(), false);
    screens::SetActive(m_confirmBtnGo.Get(), false);
    screens::SetActive(m_backBtnGo.Get(), false);
}

void IngameSettingPanel::Start() {
    screens::AddClick(m_sensitiveBtnGo.Get(), [this](auto& e) { OnClickSensitiveBtn(e); });
    screens::AddClick(m_backBtnGo.Get(), [this](auto& e) { OnBackBtn(e); });
    screens::AddClick(m_confirmBtnGo.Get(), [this](auto& e) { OnConfirmBtn(e); });
    // Held as a member so that the subscription ends with the panel: the handler captures `this`.
    if (engine::ui::Slider* slider = m_sensitiveSlider.Get())
        m_sliderSubscription =
            engine::ui::UIEventSubscription(slider->onValueChanged, [this](float v) { OnSensitiveSlider(v); });
}

void IngameSettingPanel::OnSensitiveSlider(float value) { screens::SetText(m_sensitiveText.Get(), ValueText(value)); }

void IngameSettingPanel::OnClickMusicDelayBtn(engine::ui::PointerEventData&) {
    screens::SetActive(m_sensitivePanel.Get(), false);
    screens::SetActive(m_confirmBtnGo.Get(), true);
    // In this mode the confirm button closes the panel without storing the sensitivity.
    m_settingType = SettingType::MusicDelay;
    if (OnClickInGameSetting) OnClickInGameSetting();
}

void IngameSettingPanel::ShowChanegeSensitive() { screens::SetActive(m_BgGo.Get(), false); }

void IngameSettingPanel::OnConfirmBtn(engine::ui::PointerEventData&) {
    if (m_settingType == SettingType::Sensitive) {
        AnalyticHelper::SetButtonClick("801", "PrepareWnd", CurrentSongId());
        // The value must be stored before Close, which puts the stored value back into the slider;
        // the other way round the player's choice would be lost.
        if (engine::ui::Slider* slider = m_sensitiveSlider.Get()) MyDataManager::SetDragSensitive(slider->Value());
    }
    Close();
}

void IngameSettingPanel::Close() {
    screens::SetActive(m_sensitivePanel.Get(), false);
    screens::SetActive(m_confirmBtnGo.Get(), false);
    screens::SetActive(m_backBtnGo.Get(), false);
    screens::SetActive(m_sensitiveBtnGo.Get(), true);
    // After the back button this drops the unsaved value; after a confirm it sets the value just
    // saved. SetValue, unlike the call in Awake, lets listeners hear of a change, so the text
    // follows.
    if (engine::ui::Slider* slider = m_sensitiveSlider.Get()) slider->SetValue(MyDataManager::DragSensitive());
    // Runs last, because the action may close the window that holds this panel.
    if (OnClose) OnClose();
}

void IngameSettingPanel::HideBtn() { screens::SetActive(m_sensitiveBtnGo.Get(), false); }

void IngameSettingPanel::ShowBtn() { screens::SetActive(m_sensitiveBtnGo.Get(), true); }

bool SensitivityWnd::OnOpen() {
    SetCommonItemsActive(false);
    m_ingameSettingPanel = screens::FindComponent<IngameSettingPanel>(WndObject(), "IngameSettingPanel");
    if (IngameSettingPanel* panel = m_ingameSettingPanel.Get()) {
        // Captures nothing and asks for the live window when it runs, so a panel that closes after
        // its window finds none to call.
        panel->AddOnClose([] {
            if (auto live = Live()) live->OnIngameSettingClose();
        });
        panel->ShowChanegeSensitive();
    }
    return WindowBase::OnOpen();
}

void SensitivityWnd::OnIngameSettingClose() {
    SetCommonItemsActive(true);
    Close();
}

}  // namespace game
