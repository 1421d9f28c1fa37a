/*
 * Connects the rows of the options window to their handlers when it opens and shows the advert
 * banner. Some rows open another window or a web page, while the vibration row flips the stored
 * flag and redraws its switch from it.
 */
#include "screens/SettingWnd.h"

#include "data/MyDataManager.h"
#include "screens/AdjustDelayWnd.h"
#include "screens/LanguageWnd.h"
#include "screens/ScreenBinding.h"
#include "screens/WebLinks.h"
#include "services/AdsManager.h"
#include "ui/UIGlobalFunc.h"

namespace game {

bool SettingWnd::OnOpen() {
    engine::GameObject* wnd = WndObject();
    screens::SetClick(screens::Find(wnd, "Adjustment"), [this](auto& e) { OnClickAdjustment(e); });
    screens::SetClick(screens::Find(wnd, "Sensitive"), [this](auto& e) { OnClickSensitive(e); });
    engine::GameObject* vibrate = screens::Find(wnd, "Vibrate");
    // The switch only displays the state. The click handler sits on the row around it, so the row
    // takes the press.
    m_vibrateSwitcher = screens::FindComponent<Switcher>(vibrate, "Switcher");
    screens::SetClick(vibrate, [this](auto& e) { OnVibrateToggle(e); });
    screens::SetClick(screens::Find(wnd, "Languages"), [this](auto& e) { OnClickLanguage(e); });
    screens::SetClick(screens::Find(wnd, "RateUs"), [this](auto& e) { OnClickRateUs(e); });
    screens::SetClick(screens::Find(wnd, "AboutUs"), [this](auto& e) { OnClickAboutUs(e); });
    _closeBtn = screens::Find(wnd, "CloseButton");
    screens::OnButton(_closeBtn.Get(), [this] { CloseBtn(); });
    DisplayVibrate();
    if (auto* ads = AdsManager::Find()) {
        // Must be read before ShowBanner, which may change the status; afterwards it would no
        // longer tell how things stood when the window opened.
        m_bannerWasShowing = ads->GetBannerStatus() == BANNER_STATUS::SHOWED;
        ads->ShowBanner();
    }
    return WindowBase::OnOpen();
}

void SettingWnd::DisplayVibrate() {
    if (Switcher* switcher = m_vibrateSwitcher.Get()) switcher->SetIsOn(MyDataManager::IsVibrate());
}

void SettingWnd::OnVibrateToggle(engine::ui::PointerEventData&) {
    // Stored first and then redrawn, because DisplayVibrate reads the stored flag back instead of
    // keeping a state of its own.
    MyDataManager::SetIsVibrate(!MyDataManager::IsVibrate());
    DisplayVibrate();
}

void SettingWnd::OnClickAdjustment(engine::ui::PointerEventData&) { OpenWnd<AdjustDelayWnd>(); }

void SettingWnd::OnClickSensitive(engine::ui::PointerEventData&) { WebLinks::Privacy(); }

void SettingWnd::OnClickLanguage(engine::ui::PointerEventData&) { OpenWnd<LanguageWnd>(); }

void SettingWnd::OnClickAboutUs(engine::ui::PointerEventData&) { WebLinks::ContactUs(); }

void SettingWnd::CloseBtn() { Close(); }

}  // namespace game
