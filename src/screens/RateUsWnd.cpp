/*
 * Holds the rating request and the about window. Opening the rating window raises three counts: a
 * stored total, a stored count kept with the date, and one for the current session. Its two grade
 * buttons switch off further requests. The about window hides the main menu while it is open and
 * passes its link clicks to WebLinks.
 */
#include "screens/RateUsWnd.h"

#include <charconv>
#include <limits>

#include "data/DateText.h"
#include "data/MyDataManager.h"
#include "engine/ui/Text.h"
#include "foundation/GameLog.h"
#include "foundation/LocalDateTime.h"
#include "screens/ScreenBinding.h"
#include "screens/WebLinks.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

void SetMainMenuActive(bool active) {
    if (UIRoot* root = UIRoot::Find())
        if (UIItem* menu = root->MainMenu()) active ? menu->Show() : menu->Hide();
}

}  // namespace

// ---- RateUsWnd ----

bool RateUsWnd::OnOpen() {
    // The style is set before the base OnOpen runs, and the flag is added to the existing style
    // instead of replacing it.
    SetWinStyle(WinStyle() + WindowStyle::KeepOriginal);
    InitVab();
    CalCulateOpenTimes();
    MyDataManager::SetOpenRateUsWndTimes(MyDataManager::OpenRateUsWndTimes() + 1);
    return WindowBase::OnOpen();
}

void RateUsWnd::InitVab() {
    engine::GameObject* wnd = WndObject();
    // The plain close button leaves the permission to ask again as it is, unlike the two grade
    // buttons.
    screens::SetClick(screens::Find(wnd, "CloseBtn"), [this](auto&) { Close(); });
    screens::SetClick(screens::Find(wnd, "LowGrade"), [this](auto& e) { CloseEvent(e); });
    screens::SetClick(screens::Find(wnd, "TopScore"), [this](auto& e) { OnClickRateBtn(e); });
}

int RateUsWnd::CountOf(const std::string& stored) {
    const size_t hash = stored.find('#');
    int count = 0;
    if (hash != std::string::npos) {
        const char* first = stored.data() + hash + 1;
        const char* last = stored.data() + stored.size();
        auto [end, ec] = std::from_chars(first, last, count);
        // The whole rest after the first "#" must be one number from 0 up: "d#3" gives 3, while
        // "d#", "d#3x", "d#-1", "d#1#2" and a number too large for int fall through to the
        // warning.
        if (ec == std::errc() && end == last && count >= 0) return count;
    }
    GameLog::Warn("RateUsWnd: stored pop count \"" + stored + "\" is unreadable; counting from 0");
    return 0;
}

void RateUsWnd::CalCulateOpenTimes() {
    const int count = CountOf(MyDataManager::PopRateUsDateAndTimes());
    // The count stops at the largest int, because adding 1 there would overflow. Otherwise a
    // stored "d#3" is written back with today's date and "#4".
    const int next = count == std::numeric_limits<int>::max() ? count : count + 1;
    // The date is replaced but the count carries on from the old text, so a new day does not start
    // it again from 0.
    MyDataManager::SetPopRateUsDateAndTimes(DateText::ShortDate(LocalDateTime::Now()) + "#" + std::to_string(next));
    MyDataManager::Runtime().PopRateUsTimesDuringThisRunning += 1;
}

void RateUsWnd::CloseEvent(engine::ui::PointerEventData&) {
    MyDataManager::SetIsCanPopRateUs(false);
    Close();
}

void RateUsWnd::OnClickRateBtn(engine::ui::PointerEventData&) {
    // Both grade buttons clear the same permission; only this one goes on to the store page.
    MyDataManager::SetIsCanPopRateUs(false);
    WebLinks::RateUs();
    Close();
}

// ---- AboutUsWnd ----

bool AboutUsWnd::OnOpen() {
    // OnClose shows the menu again, so it returns whichever way the window is closed.
    SetMainMenuActive(false);
    SetWinStyle(WinStyle() + WindowStyle::Background + WindowStyle::HideResources);
    Initialize();
    return WindowBase::OnOpen();
}

void AboutUsWnd::Initialize() {
    engine::GameObject* wnd = WndObject();
    screens::SetClick(screens::Find(wnd, "CloseBtn"), [this](auto& e) { OnClickClose(e); });
    mPrivacy = screens::Find(wnd, "Privacy");
    // Find may come back empty, and the reference is then passed on as null to SetClick.
    screens::SetClick(mPrivacy.Get(), [this](auto& e) { OnClickPrivacy(e); });
    mTermOfService = screens::Find(wnd, "TermOfService");
    screens::SetClick(mTermOfService.Get(), [this](auto& e) { OnClickTermOfService(e); });
    mVersion = screens::Find(wnd, "Version");
    screens::SetClick(mVersion.Get(), [this](auto& e) { OnClickVersion(e); });
    // The text is searched for beneath the version object, so mVersion must be filled first.
    mVersionText = screens::FindComponent<engine::ui::Text>(mVersion.Get(), "CurrentVersion");
    screens::SetText(mVersionText.Get(), WebLinks::Info().version);
}

void AboutUsWnd::OnClickClose(engine::ui::PointerEventData&) {
    // The resource bar is brought back by the close button alone; OnClose restores just the main
    // menu.
    if (UIRoot* root = UIRoot::Find())
        if (UIItem* bar = root->ResourceBar()) bar->Show();
    Close();
}

void AboutUsWnd::OnClickPrivacy(engine::ui::PointerEventData&) { WebLinks::Privacy(); }

void AboutUsWnd::OnClickTermOfService(engine::ui::PointerEventData&) { WebLinks::TermOfService(); }

bool AboutUsWnd::OnClose() {
    SetMainMenuActive(true);
    return WindowBase::OnClose();
}

}  // namespace game
