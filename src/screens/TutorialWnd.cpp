/*
 * Three start screens that each wire their "StartBtn" when they open and close themselves once it
 * is used. The two tutorial windows then hand over to the home window's own start sequence, while
 * ReadyWnd starts the run itself through GameManager and GameController and opens the in-game
 * window.
 */
#include "screens/TutorialWnd.h"

#include "data/MyDataManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "screens/IngameWnd.h"
#include "screens/PrepareWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AnalyticHelper.h"
#include "ui/UIGlobalFunc.h"

namespace game {

namespace {

// Gives 0 when there is no GameManager or no current song, so a click can be reported in either
// case.
int CurrentSongId() {
    GameManager* flow = GameManager::Find();
    const SongData* song = flow ? flow->GetCurrentSongData() : nullptr;
    return song ? song->SongId : 0;
}

// The home window's own start sequence, when the home window is up.
void StartFromHomeWindow() {
    if (PrepareWnd::Live()) PrepareWnd::RunStartGame();
}

}  // namespace

bool TutorialWnd::OnOpen() {
    engine::GameObject* wnd = WndObject();
    m_imgNormal_old_GO = screens::Find(wnd, "imgNormal_old");
    m_imgNormal_new_GO = screens::Find(wnd, "imgNormal_new");
    // One flag drives both pictures on every open, so they always get opposite states, whatever
    // the prefab was saved with.
    const bool newPicture = MyDataManager::OtherChannel() == kNewPictureChannel;
    screens::SetActive(m_imgNormal_old_GO.Get(), !newPicture);
    screens::SetActive(m_imgNormal_new_GO.Get(), newPicture);
    screens::SetClick(screens::Find(wnd, "StartBtn"), [this](auto& e) { OnStart(e); });
    AnalyticHelper::SetPageShow("TutorialWnd", std::nullopt, 0, "");
    return WindowBase::OnOpen();
}

void TutorialWnd::OnStart(engine::ui::PointerEventData&) {
    MyDataManager::SetIsFirstStart(false);
    AnalyticHelper::SetButtonClick("014", "TutorialWnd", CurrentSongId());
    Close();
    StartFromHomeWindow();
}

bool TutorialWoodWnd::OnOpen() {
    screens::SetClick(screens::Find(WndObject(), "StartBtn"), [this](auto& e) { OnStart(e); });
    AnalyticHelper::SetPageShow("TutorialWnd", std::nullopt, 0, "");
    return WindowBase::OnOpen();
}

void TutorialWoodWnd::OnStart(engine::ui::PointerEventData&) {
    Close();
    StartFromHomeWindow();
}

bool ReadyWnd::OnOpen() {
    screens::SetDown(screens::Find(WndObject(), "StartBtn"), [this](auto& e) { OnClickStartBtn(e); });
    return WindowBase::OnOpen();
}

void ReadyWnd::StartGame() {
    MyDataManager::SetIsFirstStart(false);
    // The manager and the controller are each optional here; the window closes and IngameWnd opens
    // even without them. The count is cleared after StartGame() returns, so it ends at 0 whatever
    // that call left in it.
    if (GameManager* flow = GameManager::Find()) {
        flow->StartGame();
        flow->LastStartCount = 0;
    }
    if (GameController* controller = GameController::Find()) controller->SetIsPlay(true);
    Close();
    OpenWnd<IngameWnd>();
}

}  // namespace game
