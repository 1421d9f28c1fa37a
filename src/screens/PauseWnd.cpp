/*
 * Shows the current song's name and a banner while the run is paused, and hands the resume to
 * GameManager when the start button is pressed down.
 */
#include "screens/PauseWnd.h"

#include "run/GameManager.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"

namespace game {

bool PauseWnd::OnOpen() {
    engine::GameObject* wnd = WndObject();
    screens::SetDown(screens::Find(wnd, "StartBtn"), [this](auto& e) { ContinueGame(e); });
    // Without a flow or a current song the name text stays as it is.
    if (GameManager* flow = GameManager::Find())
        if (const SongData* song = flow->GetCurrentSongData()) screens::SetText(screens::Find(wnd, "SongNameTxt"), song->Name);
    if (auto* ads = AdsManager::Find()) ads->ShowBanner();
    return WindowBase::OnOpen();
}

bool PauseWnd::OnClose() {
    if (auto* ads = AdsManager::Find()) ads->HideBanner();
    return WindowBase::OnClose();
}

void PauseWnd::ContinueGame(engine::ui::PointerEventData&) {
    // The flow clears the pause flag, marks the run playing and resumes the music.
    if (GameManager* flow = GameManager::Find()) flow->ContinueGame();
    // The window closes even when there is no flow to resume.
    Close();
}

}  // namespace game
