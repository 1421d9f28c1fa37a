/*
 * Gives small screen components their reactions to clicks, toggles and messages. Each looks up or
 * is given the parts it needs and attaches its handlers in Start, skipping parts that are absent.
 * The membership button also checks its state in Awake and again on each refresh message, until it
 * hides itself.
 */
#include "screens/SmallWidgets.h"

#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "run/CameraManager.h"
#include "screens/ScreenBinding.h"
#include "screens/SongListWnd.h"
#include "screens/WebLinks.h"
#include "services/AnalyticHelper.h"

namespace game {

namespace {

bool SongListVisible() {
    auto list = SongListWnd::Live();
    return list && list->Visible();
}

}  // namespace

// ---- VipBtn ----

void VipBtn::Awake() {
    m_btn = GetGameObject()->GetComponent<engine::ui::Button>();
    CheckIsVip();
}

// Works one way: nothing here shows the button again, so the subscription is dropped along with
// it.
void VipBtn::CheckIsVip() {
    if (!MyDataManager::IsVIP()) return;
    StopListening();
    GetGameObject()->SetActive(false);
}

void VipBtn::Start() {
    if (engine::ui::Button* button = m_btn.Get()) button->onClick.AddListener([this] { OnClick(); });
    m_vipSubscription =
        engine::MessageSubscription(std::string(EMessageType::VIPRefresh), [this](const auto&) { CheckIsVip(); });
}

void VipBtn::OnDestroy() { StopListening(); }

void VipBtn::StopListening() { m_vipSubscription.Reset(); }

void VipBtn::OnClick() {
    // Clicks are reported only while the song list is live and visible.
    if (!SongListVisible()) return;
    AnalyticHelper::FireEvent("btn_Subscription_main", std::nullopt, {});
}

engine::Routine VipBtn::Shake() {
    for (;;) {
        // The wait comes first, so the first shake is 3 s after the start. The reference is read
        // anew each turn, so a shake object that has gone is skipped.
        co_await engine::Seconds(3.f);
        if (CameraShake* shake = m_cameraShake.Get()) shake->Shake(0);
    }
}

// ---- NextBtn, LocalizationDynamic, TabItem, TempButton ----

void NextBtn::SetActive(bool active) {
    screens::SetActive(Circle.Get(), active);
    screens::SetActive(Touch.Get(), active);
}

void LocalizationDynamic::Start() {
    if (auto* mesh = GetGameObject()->GetComponent<engine::TextMesh>()) mesh->SetText(LanguagesManager::Instance().Name(key));
    else EngineLog::Error("LocalizationDynamic: \"" + GetGameObject()->Name() + "\" has no text mesh");
}

void TabItem::Start() {
    if (engine::ui::Toggle* t = toggle.Get())
        m_toggleSubscription = engine::ui::UIEventSubscription(t->onValueChanged, [this](bool on) { OnToggle(on); });
}

void TabItem::OnToggle(bool isOn) {
    // The two labels take opposite values, so exactly one is enabled after a toggle when both are
    // bound.
    if (engine::ui::Text* plain = TabNameTxt.Get()) plain->SetEnabled(!isOn);
    if (engine::ui::Text* selected = SelectTabNameTxt.Get()) selected->SetEnabled(isOn);
}

engine::Routine TempButton::WaitAFrame() { co_await engine::NextFrame(); }

// ---- URLButton, ShowOnClick ----

void URLButton::Start() {
    if (auto* button = GetGameObject()->GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Click(); });
}

void URLButton::Click() { WebLinks::Open(url); }

void ShowOnClick::Start() {
    screens::AddClick(GetGameObject(), [this](auto&) {
        // Showing runs before hiding, so an object in both lists ends up hidden.
        for (auto& go : show) screens::SetActive(go.Get(), true);
        for (auto& go : hide) screens::SetActive(go.Get(), false);
    });
}

}  // namespace game
