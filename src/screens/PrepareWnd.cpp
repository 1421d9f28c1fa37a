/*
 * Runs the home window and the sequence that leads from it into a run. OnOpen wires the buttons,
 * shows the song name and banner and reports the page; the click handlers open other windows by
 * name through RunScreens. The start button goes through RunStartGame, which picks an object to
 * host the StartGame routine. The reward button registers a listener that pays the runner, and
 * OnClose takes that listener back.
 */
#include "screens/PrepareWnd.h"

#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageDispatcher.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/RunScreens.h"
#include "screens/IngameWnd.h"
#include "screens/ScreenBinding.h"
#include "services/OpenAdManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
// Null when there is no flow or when the flow has no current song, so callers test one pointer for
// both cases.
const SongData* Current() {
    GameManager* flow = GameManager::Find();
    return flow ? flow->GetCurrentSongData() : nullptr;
}
}  // namespace

bool PrepareWnd::OnOpen() {
    EngineLog::Error("OnOpen PrepareWnd");
    // This is the runtime record's own field; the stored flag read through IsFirstStart further
    // down is a separate one and is cleared only in StartGame.
    MyDataManager::Runtime().FirstStart = false;
    engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::InputIsEnable), false);
    if (UIRoot* root = UIRoot::Find(); root && root->ResourceBar()) root->ResourceBar()->Show();
    engine::GameObject* wnd = WndObject();
    screens::SetActive(screens::Find(wnd, "ShieldAdsBtn"), false);
    screens::SetClick(screens::Find(wnd, "Setting"), [this](auto& e) { OnClickSettingBtn(e); });
    screens::SetDown(screens::Find(wnd, "StartBtn"), [this](auto& e) { OnClickStartBtn(e); });
    screens::SetClick(screens::Find(wnd, "SonglistBtn"), [this](auto& e) { OnClickSonglistBtn(e); });
    screens::SetClick(screens::Find(wnd, "ShopBtn"), [this](auto& e) { OnClickShopBtn(e); });
    screens::SetClick(screens::Find(wnd, "RewardAD"), [this](auto& e) { OnClickRewardADBtn(e); });
    UpdateSongNameText();
    // The stored flag stays set until a run is started, so closing and reopening this window
    // before the first run still counts as a first start.
    const bool first = MyDataManager::IsFirstStart();
    EngineLog::Error(std::string("DataManager.IsFirstStart:") + (first ? "True" : "False"));
    if (auto* ads = AdsManager::Find()) ads->ShowBanner();
    // Without a current song the page is not reported, since the report carries the song's id,
    // name and progress value.
    if (const SongData* song = Current()) {
        ReportParams params{{"song_id", song->SongId}, {"song_name", song->Name}, {"process", static_cast<double>(song->process)}};
        AnalyticHelper::SetPageShow("ready", params, song->SongId, "");
    }
    // On a first start the song list and the reward button are hidden, which leaves the start
    // button as the way on into a run.
    if (first) {
        screens::SetActive(screens::Find(wnd, "SonglistBtn"), false);
        screens::SetActive(screens::Find(wnd, "RewardAD"), false);
    }
    return WindowBase::OnOpen();
}

bool PrepareWnd::OnClose() {
    // The reward callback captures this window, so it is given up before the window goes.
    m_RewardListener.Release();
    if (auto* ads = AdsManager::Find()) ads->HideBanner();
    return WindowBase::OnClose();
}

void PrepareWnd::UpdateSongNameText() {
    if (const SongData* song = Current()) screens::SetText(screens::Find(WndObject(), "SongNameTxt"), song->Name);
}

void PrepareWnd::OnClickSonglistBtn(engine::ui::PointerEventData&) {
    AnalyticHelper::SetButtonClick("201", "PrepareWnd", 0);
    RunScreens::Instance().OpenWnd("SongListWnd");
    screens::PlaySound("button_1");
}

void PrepareWnd::OnClickShopBtn(engine::ui::PointerEventData&) {
    AnalyticHelper::SetButtonClick("202", "PrepareWnd", 0);
    RunScreens::Instance().OpenWnd("ShopWnd");
    screens::PlaySound("button_1");
}

void PrepareWnd::OnClickSettingBtn(engine::ui::PointerEventData&) { RunScreens::Instance().OpenWnd("SettingWnd"); }

void PrepareWnd::OnClickRewardADBtn(engine::ui::PointerEventData&) {
    // The listener is set before the advertisement is requested, so the reward already has a
    // receiver when the outcome arrives.
    m_RewardListener.Set([this] { GrantRewardMoney(); });
    if (auto* ads = AdsManager::GetOrCreate()) ads->TryShowRewardAds("MoneyAdd", "prepare", "prepare", {}, true);
    screens::PlaySound("button_2");
}

void PrepareWnd::GrantRewardMoney() {
    GameController* controller = GameController::Find();
    IRunner* player = controller ? controller->m_player.get() : nullptr;
    // Without a runner there is nobody to pay: the button keeps its bonus for later.
    if (!player) {
        GameLog::Warn("PrepareWnd: no runner for the extra money; the reward button stays");
        return;
    }
    // The bonus is the runner's money for level 2 plus 100: if GetLevelMoney(2) gives 50, the
    // player gets 150.
    player->AddMoney(player->GetLevelMoney(2) + 100, true);
    // The button is hidden only after the payment, so one opening of the window pays the bonus
    // once through it.
    screens::SetActive(screens::Find(WndObject(), "RewardAD"), false);
}

// The routine is static and uses no window member, because its first step closes the window that
// started it.
engine::Routine PrepareWnd::StartGame() {
    if (auto live = Live()) live->Close();
    // The two waits put the closing of this window, the opening of the in-game window and the
    // start of the run in three successive frames.
    co_await engine::NextFrame();
    OpenWnd<IngameWnd>();
    co_await engine::NextFrame();
    MyDataManager::SetIsFirstStart(false);
    // Looked up after the waits, so no pointer is held from one frame to the next.
    GameManager* flow = GameManager::Find();
    if (flow) {
        flow->StartGame();
        // Reset after the flow's StartGame, so the count is 0 whatever that call leaves in it.
        flow->LastStartCount = 0;
    }
    const SongData* song = Current();
    // A missing song is reported as id 0 with an empty name, so the event is sent in either case.
    ReportParams params{{"cloth_id", MyDataManager::PlayerSkinID()},
                        {"song_id", song ? song->SongId : 0},
                        {"song_name", song ? song->Name : std::string()},
                        {"lv", MyDataManager::PlayerLevel()}};
    AnalyticHelper::FireEvent("game_play", params, {});
    // The controller is set playing last, when the in-game window is open and the flow has
    // started.
    if (GameController* controller = GameController::Find()) controller->SetIsPlay(true);
    OpenAdManager::SetIsFirstInGame(false);
}

void PrepareWnd::RunStartGame() {
    if (GameController* controller = GameController::Find()) {
        controller->StartRoutine(StartGame());
        return;
    }
    if (UIRoot* root = UIRoot::Find()) {
        GameLog::Warn("PrepareWnd: no run controller; the start sequence runs on the UI root");
        root->StartRoutine(StartGame());
        return;
    }
    GameLog::Error("PrepareWnd: neither a run controller nor a UI root to start the run on");
}

}  // namespace game
