#include "usersongs/DIYSongCofirmWnd.h"

#include <filesystem>

#include "screens/AdWatingWnd.h"
#include "screens/ScreenBinding.h"

namespace game {

bool DIYSongCofirmWnd::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::KeepOriginal);
    continueEvent = nullptr;
    InitVab();
    return WindowBase::OnOpen();
}

void DIYSongCofirmWnd::InitVab() {
    engine::GameObject* wnd = WndObject();
    closeRaycast = screens::Find(wnd, "CloseRaycast");
    continueBtn = screens::Find(wnd, "continueBtn");
    engine::GameObject* name = screens::Find(wnd, "musicNameTxt");
    songNameTxt = name ? name->GetComponent<engine::ui::Text>() : nullptr;
    screens::SetClick(closeRaycast.Get(), [this](auto& e) { CloseEvent(e); });
    screens::AddClick(continueBtn.Get(), [this](auto& e) { PlaySong(e); });
}

void DIYSongCofirmWnd::SetChestData(const std::string& path) {
    screens::SetText(songNameTxt.Get(), std::filesystem::path(path).stem().string());
}

void DIYSongCofirmWnd::CloseEvent(engine::ui::PointerEventData&) {
    continueEvent = nullptr;
    Close();
}

void DIYSongCofirmWnd::PlaySong(engine::ui::PointerEventData&) {
    AdWatingWnd::Show(3);
    // Moved out first: the event may close this window, which must not run it twice.
    if (auto action = std::move(continueEvent)) {
        continueEvent = nullptr;
        action();
    }
    // While the song loads the background no longer dismisses the window.
    screens::SetActive(closeRaycast.Get(), false);
}

}  // namespace game
