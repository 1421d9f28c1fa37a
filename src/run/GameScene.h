#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/SongData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "run/BaseScene.h"

namespace game {

// Loads a song into the run: its audio and chart, then the play scene beside scene "Game",
// the map and the runner, driving the loading bar from 0.2 to 1. Lives from the boot scene
// to the end of the process.
class GameScene : public BaseScene {
public:
    static constexpr const char* kPlayScene = "PlayScene_1";
    static constexpr float kBackButtonSeconds = 5.f;
    static constexpr float kAbandonSeconds = 10.f;

    static GameScene* Find();

    bool m_loadMp3Complete = false;
    bool m_loadNoteComplete = false;
    bool m_loadMp3Fail = false;
    // A chart that must not be read (a user chart name leaving its folder).
    bool m_loadNoteFail = false;
    bool m_isLoad = false;
    bool isHaveScene = false;
    SongData m_currentSongData;
    engine::Ref<engine::Scene> m_activeScene;

    void OnAwake() override;
    void OnDestroy() override;

    void LoadSongData();
    void InitGameScene();
    void LoadMp3();
    void LoadNote();
    void StopCheckLoaded();
    static void CheckEquipment();

    // A user chart name is one file name (ResPath::IsFileName).
    static bool IsSafeChartName(std::string_view name);

    // A load is running (entering routine or loading check).
    bool IsLoading() const { return m_CheckLoadedCor.IsRunning() || m_EnterRoutine.IsRunning(); }
    // The number of the load now running; callbacks of older loads are dropped.
    uint64_t LoadGeneration() const { return m_LoadGeneration; }
    // Seconds the check has waited for chart and audio.
    float WaitedSeconds() const { return m_WaitedSeconds; }

private:
    engine::Routine EnterGame(uint64_t generation);
    engine::Routine CheckLoaded(uint64_t generation);
    engine::Routine EnsureController();
    bool IsCurrent(uint64_t generation) const { return generation == m_LoadGeneration; }
    // The loader a load answers, or none when the loader (or its engine) is gone or a later
    // load replaced that one: answers come from queues that outlive both.
    static GameScene* Answered(const engine::Ref<GameScene>& self, uint64_t generation) {
        GameScene* scene = self.Get();
        return scene && scene->IsCurrent(generation) ? scene : nullptr;
    }
    void ReportLoad(const char* eventName) const;

    engine::RoutineHandle m_CheckLoadedCor;
    engine::RoutineHandle m_EnterRoutine;
    uint64_t m_LoadGeneration = 0;
    float m_WaitedSeconds = 0.f;
};

}  // namespace game
