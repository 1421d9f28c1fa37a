/*
 * Registers the component types used around the settings screens and lists the settings windows by
 * name. The two halves are independent: InstallSettingsScreens runs the registration, while
 * InstallWindowsByName in InstallScreens.cpp fetches the table and merges it with those of the
 * other screen families. Components are registered with their fields, whereas windows appear only
 * in the table. Nothing here keeps state of its own; it all goes into the shared registry or the
 * returned table.
 */
#include "screens/InstallSettingsScreens.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "run/CameraManager.h"
#include "run/RunScreens.h"
#include "screens/AdjustDelayWnd.h"
#include "screens/FadeAndThrow.h"
#include "screens/LanguageWnd.h"
#include "screens/NamedWindows.h"
#include "screens/RateUsWnd.h"
#include "screens/SensitivityWnd.h"
#include "screens/SettingWnd.h"
#include "screens/SmallWidgets.h"
#include "screens/TutorialWnd.h"
#include "screens/UIMainMenu.h"
#include "ui/UIGlobalFunc.h"

namespace game {

namespace {

// Each Register call returns an object whose Field calls can be chained, so one statement
// describes one type completely. A field left out of its chain is not known to the registry under
// any name, even though the C++ member exists.
void RegisterSettingsComponents() {
    // Held by reference because the registrations must land in the shared instance, the same one
    // RegisterScreenComponents and RegisterShopComponents add to.
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<NewMusicAdjustmentPanel>("NewMusicAdjustmentPanel")
        .Field("defaultTime", &NewMusicAdjustmentPanel::defaultTime)
        .Field("delayText", &NewMusicAdjustmentPanel::delayText)
        .Field("line", &NewMusicAdjustmentPanel::line)
        .Field("preLine", &NewMusicAdjustmentPanel::preLine)
        .Field("viewport", &NewMusicAdjustmentPanel::viewport)
        .Field("content", &NewMusicAdjustmentPanel::content)
        .Field("clip", &NewMusicAdjustmentPanel::clip);
    // The panel is a registered field like the step, so a button is told which panel it belongs to
    // through its data and this code does not connect the two.
    r.Register<AdjustmentPanelButton>("AdjustmentPanelButton")
        .Field("panel", &AdjustmentPanelButton::panel)
        .Field("step", &AdjustmentPanelButton::step)
        .Field("closePanel", &AdjustmentPanelButton::closePanel);
    r.Register<IngameSettingPanel>("IngameSettingPanel")
        .Field("m_sensitiveBtnGo", &IngameSettingPanel::m_sensitiveBtnGo)
        .Field("m_backBtnGo", &IngameSettingPanel::m_backBtnGo)
        .Field("m_sensitivePanel", &IngameSettingPanel::m_sensitivePanel)
        .Field("m_sensitiveSlider", &IngameSettingPanel::m_sensitiveSlider)
        .Field("m_confirmBtnGo", &IngameSettingPanel::m_confirmBtnGo)
        .Field("m_sensitiveText", &IngameSettingPanel::m_sensitiveText)
        .Field("m_BgGo", &IngameSettingPanel::m_BgGo);
    r.Register<VipBtn>("VipBtn").Field("m_cameraShake", &VipBtn::m_cameraShake);
    r.Register<NextBtn>("NextBtn").Field("Circle", &NextBtn::Circle).Field("Touch", &NextBtn::Touch);
    // The text key is the sole field registered for this type.
    r.Register<LocalizationDynamic>("LocalizationDynamic").Field("key", &LocalizationDynamic::key);
    r.Register<TabItem>("TabItem")
        .Field("toggle", &TabItem::toggle)
        .Field("TabNameTxt", &TabItem::TabNameTxt)
        .Field("SelectTabNameTxt", &TabItem::SelectTabNameTxt);
    r.Register<TempButton>("TempButton")
        .Field("jian", &TempButton::jian)
        .Field("jia", &TempButton::jia)
        .Field("ShowRate", &TempButton::ShowRate);
    r.Register<URLButton>("URLButton").Field("url", &URLButton::url);
    r.Register<ShowOnClick>("ShowOnClick").Field("show", &ShowOnClick::show).Field("hide", &ShowOnClick::hide);
    // The m_ prefix is part of the registered name here, unlike in the types above that have none;
    // the string has to carry it exactly as written.
    r.Register<UIMainMenuToggle>("UIMainMenuToggle")
        .Field("m_enableGo", &UIMainMenuToggle::m_enableGo)
        .Field("m_disableGo", &UIMainMenuToggle::m_disableGo)
        .Field("m_redPointGo", &UIMainMenuToggle::m_redPointGo);
    r.Register<TestFade>("TestFade")
        .Field("model", &TestFade::model)
        .Field("Btn_FadeOut", &TestFade::Btn_FadeOut)
        .Field("Btn_FadeInt", &TestFade::Btn_FadeInt);
    r.Register<TestSpeed>("TestSpeed")
        .Field("time", &TestSpeed::time)
        .Field("pointA", &TestSpeed::pointA)
        .Field("pointB", &TestSpeed::pointB)
        .Field("g", &TestSpeed::g);
}

}  // namespace

// Builds a fresh table on each call and hands it over by value. The keys must stay in step with
// the names callers pass to the window hooks, since a string that matches no key cannot lead to
// one of these windows.
NamedWindowTable SettingsWindowsByName() {
    return {
        {"SettingWnd", NamedWindow<SettingWnd>()},         {"LanguageWnd", NamedWindow<LanguageWnd>()},
        {"AdjustDelayWnd", NamedWindow<AdjustDelayWnd>()}, {"SensitivityWnd", NamedWindow<SensitivityWnd>()},
        {"RateUsWnd", NamedWindow<RateUsWnd>()},           {"AboutUsWnd", NamedWindow<AboutUsWnd>()},
        {"TutorialWnd", NamedWindow<TutorialWnd>()},       {"TutorialWoodWnd", NamedWindow<TutorialWoodWnd>()},
        {"ReadyWnd", NamedWindow<ReadyWnd>()},
    };
}

// Installs no hooks, unlike the shop and song list installers; the settings windows are reached
// through their names.
void InstallSettingsScreens() { RegisterSettingsComponents(); }

}  // namespace game
