/*
 * Carries the current song from a request to a playable run. LoadSongData clears the way on screen
 * and starts EnterGame, which copies the song, sets off the audio and chart loads and starts
 * CheckLoaded. That routine polls the flags the two loads set, then swaps the play scene, builds
 * the map and has the run controller prepare the runner. Audio and chart answers come through
 * callbacks, so they carry the number of their load, and an answer to an older load is dropped.
 */
#include "run/GameScene.h"

#include "data/ActorTables.h"
#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "resources/AssetManagers.h"
#include "resources/ResPath.h"
#include "resources/ResmgrNative.h"
#include "resources/SoundManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/MapBuild.h"
#include "run/PlayHooks.h"
#include "run/RoadManager.h"
#include "run/RunScreens.h"
#include "run/SceneSetting.h"
#include "services/AnalyticHelper.h"

namespace game {

namespace {
// The reference is made on the first call, so Find can be asked before a loader has woken up.
engine::Ref<GameScene>& Registered() {
    static engine::Ref<GameScene> instance;
    return instance;
}
// Ordered from level 4 down to level 1, because CheckEquipment reads index 4 - level: level 4 gets
// 1005, level 1 gets 1008.
constexpr int kDefaultSkins[] = {1005, 1006, 1007, 1008};
}  // namespace

GameScene* GameScene::Find() { return Registered().Get(); }

void GameScene::OnAwake() { Registered() = this; }

void GameScene::OnDestroy() {
    // Clears the entry only when it is this loader's own, so an old loader going away does not
    // unregister a newer one.
    if (Registered().Get() == this) Registered().Reset();
}

void GameScene::InitGameScene() {
    // HomeScene loads scene "Game" in Single mode right after this call; without the mark the
    // loader, and the routine started below, would go with the boot scene.
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // The flow manager must be there before the run controller of scene "Game" starts.
    GameManager::GetOrCreate();
    StartRoutine(EnsureController());
}

// Scene "Game" carries the run controller; a scene file without one still gets a run.
engine::Routine GameScene::EnsureController() {
    // The scene switch is requested only after this routine has started, so it first waits until
    // "Game" is the active scene.
    co_await engine::Until([] {
        engine::Scene* active = engine::Engine::Instance().Scenes().GetActiveScene();
        return active && active->Path() == "Scenes/Game";
    });
    // One more frame lets the scene's own controller appear before Find looks for it; otherwise a
    // second one could be added.
    co_await engine::NextFrame();
    if (GameController::Find()) co_return;
    GameLog::Warn("GameScene: scene \"Game\" has no run controller, adding one");
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
}

bool GameScene::IsSafeChartName(std::string_view name) {
    return ResPath::IsFileName(name);
}

void GameScene::LoadSongData() {
    EngineLog::Error("LoadSongData");
    SoundManager::GetOrCreate()->StopMusic();
    RunScreens& screens = RunScreens::Instance();
    // The settlement window is closed only when no song list exists. The fade hooks may be unset,
    // so they are tested before the call.
    if (screens.WndExists("SongListWnd")) {
        if (screens.fadeCloseSongList) screens.fadeCloseSongList();
    } else if (screens.WndExists("SettlementWnd")) {
        screens.CloseWnd("SettlementWnd");
    }
    if (screens.WndExists("SongSearchWnd") && screens.fadeCloseSearch) screens.fadeCloseSearch();
    // A new load makes every callback of the one before it stale.
    ++m_LoadGeneration;
    // Only the entering routine is stopped here; EnterGame stops the loading check of the earlier
    // load itself, before it starts its own.
    m_EnterRoutine.Stop();
    m_EnterRoutine = StartRoutine(EnterGame(m_LoadGeneration));
}

engine::Routine GameScene::EnterGame(uint64_t generation) {
    EngineLog::Error("_EnterGame");
    if (const SongData* song = GameManager::GetOrCreate()->CurrentSongData()) m_currentSongData = *song;
    // The flags must be cleared before the loads start: LoadNote can set its flag before it
    // returns, and a later reset would leave CheckLoaded waiting for an answer already given.
    m_loadMp3Complete = false;
    m_loadNoteComplete = false;
    m_loadMp3Fail = false;
    m_loadNoteFail = false;
    LoadMp3();
    LoadNote();
    StopCheckLoaded();
    m_CheckLoadedCor = StartRoutine(CheckLoaded(generation));
    co_await engine::NextFrame();
}

// Reports catalogue songs only, since LoadMp3 returns before its first report when the song is a
// user song.
void GameScene::ReportLoad(const char* eventName) const {
    ReportParams params;
    params["song_id"] = m_currentSongData.SongId;
    params["page"] = std::string("StartUpWnd");
    AnalyticHelper::FireEvent(eventName, params, {FireEventType::ShuShu});
}

void GameScene::LoadMp3() {
    // While m_isLoad is false, CheckLoaded gives up after kAbandonSeconds; once it is true, only a
    // fail flag ends the wait early.
    m_isLoad = false;
    uint64_t generation = m_LoadGeneration;
    // The callbacks hold a reference and the load number instead of a bare pointer, so Answered
    // can turn them away when the loader is gone or busy with a later song.
    engine::Ref<GameScene> self = this;
    const std::string file = m_currentSongData.File;
    if (m_currentSongData.IsDIY()) {
        SoundAssetManager::Instance().PreLoadDIY(
            file,
            [self, generation] {
                GameScene* scene = Answered(self, generation);
                if (!scene) return;
                scene->m_isLoad = true;
                scene->m_loadMp3Complete = true;
                EngineLog::Error("PreLoadDIY Succeed");
            },
            [self, generation] {
                GameScene* scene = Answered(self, generation);
                if (!scene) return;
                scene->m_isLoad = false;
                EngineLog::Error("PreLoadDIY Failed");
            });
        EngineLog::Error("m_currentSongData.File:" + file);
        return;
    }
    ReportLoad("song_load_request");
    SoundAssetManager::Instance().Preload(
        {file},
        [self, generation, file](int index) {
            GameScene* scene = Answered(self, generation);
            if (!scene) return;
            if (index == -1) {
                EngineLog::Error("加载失败" + file);
                // The fail flag makes CheckLoaded abandon the load on its next pass instead of
                // waiting out the time limit.
                scene->m_loadMp3Fail = true;
                scene->ReportLoad("song_load_fail");
            } else {
                EngineLog::Error("加载成功" + file);
                scene->m_loadMp3Complete = true;
                scene->ReportLoad("song_load_success");
            }
        },
        [self, generation](float p) {
            GameScene* scene = Answered(self, generation);
            // On a first start progress neither moves the bar nor sets m_isLoad, so the time limit
            // stays in force until the audio is complete.
            if (!scene || MyDataManager::IsFirstStart()) return;
            if (p >= 0.5f) scene->m_isLoad = true;
            // Continues from the 0.2 where the table preload ends: half the audio gives 0.25, all
            // of it 0.3.
            RunScreens::Instance().UpdateSlider(0.2f + 0.1f * p);
        });
}

void GameScene::LoadNote() {
    const std::string note = m_currentSongData.Note;
    EngineLog::Error("m_currentSongData.Note:" + note);
    GameManager& flow = *GameManager::GetOrCreate();
    if (m_currentSongData.IsDIY()) {
        // The name is tested before it reaches the asset manager. A refused name also empties the
        // stored chart, so the previous song's chart is not left in its place.
        if (!IsSafeChartName(note)) {
            GameLog::Error("GameScene: the user chart name \"" + note + "\" is refused");
            flow.SetSongNoteAsset({});
            m_loadNoteFail = true;
            return;
        }
        NoteAssetManager::Instance().PreLoadDIY(note, [] {});
        EngineLog::Error("m_currentSongData.Note:" + note);
        // A user chart is read within this call, so its complete flag is already set when
        // CheckLoaded starts. A chart that cannot be loaded becomes an empty text.
        flow.SetSongNoteAsset(NoteAssetManager::Instance().Load(note, true).value_or(std::string()));
        m_loadNoteComplete = true;
        return;
    }
    EngineLog::Error(" start m_currentSongData.Note:" + note);
    uint64_t generation = m_LoadGeneration;
    NoteAssetManager::Instance().Preload({note}, [self = engine::Ref<GameScene>(this), generation, note](int) {
        GameScene* scene = Answered(self, generation);
        if (!scene) return;
        scene->m_loadNoteComplete = true;
        EngineLog::Error("end m_currentSongData.Note:" + note);
        GameManager::GetOrCreate()->SetSongNoteAsset(NoteAssetManager::Instance().Load(note, false).value_or(std::string()));
    });
}

void GameScene::StopCheckLoaded() {
    m_CheckLoadedCor.Stop();
    m_CheckLoadedCor = {};
}

// Waits for audio and chart, then goes through the scene, map and runner steps, yielding between
// them so that the bar can be drawn. Stopping the routine at a yield leaves the later steps
// undone.
engine::Routine GameScene::CheckLoaded(uint64_t generation) {
    EngineLog::Error("CheckLoaded");
    m_WaitedSeconds = 0.f;
    RunScreens& screens = RunScreens::Instance();
    engine::SceneManager& scenes = engine::Engine::Instance().Scenes();

    while (!(m_loadNoteComplete && m_loadMp3Complete)) {
        m_WaitedSeconds += engine::Time::DeltaTime();
        if (m_WaitedSeconds > kBackButtonSeconds && screens.WndExists("DownloadWnd") && screens.setBackBtnActive)
            screens.setBackBtnActive(true);
        // With no sign of progress the wait ends at ten seconds; a slow load that has set m_isLoad
        // may go on longer. A fail flag ends it at once.
        if ((m_WaitedSeconds >= kAbandonSeconds && !m_isLoad) || m_loadMp3Fail || m_loadNoteFail) {
            GameManager::GetOrCreate()->LoadFailAndBack(true);
            co_return;
        }
        co_await engine::NextFrame();
    }

    screens.UpdateSlider(0.35f);
    // The old play scene must go first: the new one has the same name, and GetSceneByName below
    // could otherwise find the old one.
    if (isHaveScene) {
        if (m_activeScene) {
            engine::AsyncOperationPtr unload = scenes.UnloadSceneAsync(m_activeScene->Name());
            if (unload) co_await engine::WaitFor(unload);
        }
    }
    screens.UpdateSlider(0.45f);
    // Stays false until the new map is built, so after a load given up in between, the next one
    // does not try to unload a scene already gone.
    isHaveScene = false;
    if (!screens.WndExists("PrepareWnd")) screens.OpenWnd("PrepareWnd");
    if (MyDataManager::IsFirstStart()) screens.OpenWnd("GuideWnd");
    CheckEquipment();
    co_await engine::NextFrame();

    screens.PreloadWnd("IngameWnd");
    co_await engine::NextFrame();

    screens.UpdateSlider(0.55f);
    // Additive keeps scene "Game", and the run controller in it, loaded beside the play scene.
    engine::AsyncOperationPtr load = scenes.LoadSceneAsync(kPlayScene, engine::LoadSceneMode::Additive);
    if (load) co_await engine::WaitFor(load);
    engine::Scene* playScene = scenes.GetSceneByName(kPlayScene);
    if (!playScene) {
        GameLog::Error("GameScene: the play scene \"" + std::string(kPlayScene) + "\" did not load");
        GameManager::GetOrCreate()->LoadFailAndBack(true);
        co_return;
    }
    scenes.SetActiveScene(playScene);
    engine::Ref<engine::Scene> loaded = playScene;
    GameManager& flow = *GameManager::GetOrCreate();
    if (SongData* current = flow.GetCurrentSongData()) {
        // Stored only after the play scene has loaded, so a load abandoned before this point
        // leaves the last song as it was.
        flow.SetLastSongData(*current);
        current->IsPlay = false;
    }
    if (SceneSetting* setting = SceneSetting::GetOrCreate()) {
        setting->SetScene(m_currentSongData.Scene);
        setting->SetFogColor(m_currentSongData.Scene);
    }
    // Counted in real time, because the time scale is not put back to 1 until after the map is
    // built.
    co_await engine::RealSeconds(1.f);

    // AddSelectDoopNumbrMax only adds to this count, so without the reset the previous run's
    // number would carry over.
    flow.SelectDoopNumbrMax = 0;
    PlayHooks::Instance().outcome.SelectDoopNumbr = 0;
    ResmgrNative::Instance().LoadStart();
    MapBuild::Instance().ResourceLoad();
    co_await engine::NextFrame();

    for (;;) {
        ResmgrNative& resources = ResmgrNative::Instance();
        // Moves the bar from 0.6 to 0.8, so half the resources give 0.7. It is updated before the
        // end test, so the last value is shown too.
        screens.UpdateSlider(0.6f + 0.2f * resources.GetProgress());
        if (resources.IsLoadEnd()) break;
        co_await engine::NextFrame();
    }
    const SongData* song = flow.GetCurrentSongData();
    // A failed build has abandoned the load already (and may have started the next one).
    if (!song || !MapBuild::Instance().Build(*song) || !IsCurrent(generation)) co_return;
    // These two fields are what the next load uses to find and unload this scene.
    isHaveScene = true;
    m_activeScene = loaded;
    co_await engine::NextFrame();

    if (GameController* controller = GameController::Find())
        controller->InitNoteAndMp3();
    else
        GameLog::Error("GameScene: no run controller, the runner is not made");
    co_await engine::NextFrame();

    RoadManager::Instance().SetLadderPos();
    engine::Time::SetTimeScale(1.f);
    co_await engine::RealSeconds(0.3f);

    screens.UpdateSlider(1.f);
    co_await engine::NextFrame();

    GreencFunction::Instance().Greenc();
    screens.CloseSliderUI();
}

void GameScene::CheckEquipment() {
    // Rows with LockType 0 need no unlocking by the player. Testing IsUnLock first avoids storing
    // the same state again at every load.
    for (const auto& row : ActorDataCharacterDataManager::Instance().GetAllItem())
        if (row->LockType == 0 && !row->IsUnLock()) row->SetIsUnLock(true);
    for (const auto& row : ActorDataCarDataManager::Instance().GetAllItem())
        if (row->LockType == 0 && !row->IsUnLock()) row->SetIsUnLock(true);
    // A skin id of 0 counts as not chosen; an id already stored is kept.
    for (int level = 4; level >= 1; --level)
        if (MyDataManager::GetSkinID(level) == 0) MyDataManager::SetSkinID(level, kDefaultSkins[4 - level]);
    MyDataManager::GetCarLst();
}

}  // namespace game
