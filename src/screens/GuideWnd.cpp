/*
 * Points the start button and the top mask at one handler, which closes the guide first and then
 * has the prepare window start the run.
 */
#include "screens/GuideWnd.h"

#include "screens/PrepareWnd.h"
#include "screens/ScreenBinding.h"

namespace game {

bool GuideWnd::OnOpen() {
    engine::GameObject* wnd = WndObject();
    screens::SetDown(screens::Find(wnd, "StartBtn"), [this](auto& e) { OnClickStartBtn(e); });
    screens::SetDown(screens::Find(wnd, "TopMask"), [this](auto& e) { OnClickStartBtn(e); });
    return WindowBase::OnOpen();
}

void GuideWnd::StartGame() {
    Close();
    PrepareWnd::RunStartGame();
}

}  // namespace game
