/*
 * Wires the run together at start-up and reads its state back for a report. Install registers the
 * component types, fills the service and hook entries, connects the presentation hooks and hands
 * back two callbacks. Those callbacks look up the managers each time they are called, so they can
 * be given out before a run exists.
 */
#include "run/RunInstall.h"

#include <memory>

#include "data/MyDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/MyTimer.h"
#include "run/CameraManager.h"
#include "run/EffectManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/HomeScene.h"
#include "run/PlayHooks.h"
#include "run/RunPresentationInstall.h"
#include "run/RoadManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "run/RunServices.h"
#include "run/SceneSetting.h"

namespace game {

void RunInstall::RegisterComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The quoted names are separate from the C++ identifiers. Scene files refer to types by them,
    // so keep the strings when renaming a class or member.
    registry.Register<HomeScene>("HomeScene")
        .Field("ResGroup", &HomeScene::ResGroup)
        .Field("MaxTaskCount", &HomeScene::MaxTaskCount)
        .Field("RemoteUrl", &HomeScene::RemoteUrl)
        .Field("CountryUrl", &HomeScene::CountryUrl);
    registry.Register<GameScene>("GameScene");
    registry.Register<GameController>("GameController");
    registry.Register<SceneSetting>("SceneSetting").Field("m_Start", &SceneSetting::m_Start).Field("m_End", &SceneSetting::m_End);
    registry.Register<CameraSetting>("CameraSetting")
        .Field("m_CameraPosOffset", &CameraSetting::m_CameraPosOffset)
        .Field("m_CameraRotaionOffset", &CameraSetting::m_CameraRotaionOffset);
    registry.Register<CameraShake>("CameraShake")
        .Field("camTransform", &CameraShake::camTransform)
        .Field("shakeTimeValue", &CameraShake::shakeTimeValue)
        .Field("shakeAmount", &CameraShake::shakeAmount)
        .Field("decreaseFactor", &CameraShake::decreaseFactor)
        .Field("ShakeType", &CameraShake::ShakeType);
    registry.Register<Rotater>("Rotater").Field("m_rotateSpeed", &Rotater::m_rotateSpeed);
    registry.Register<RotaterRun>("RotaterRun")
        .Field("m_Rot", &RotaterRun::m_Rot)
        .Field("m_EndPos", &RotaterRun::m_EndPos)
        .Field("m_EndTime", &RotaterRun::m_EndTime)
        .Field("IsFlip", &RotaterRun::IsFlip);
}

namespace {
// Waits a frame first, so the code that called showTurntable has returned before the turntable
// ends.
engine::Routine TapTurntable() {
    co_await engine::NextFrame();
    // The angle is set before TurntableEnd, so whatever reads it from there on sees 0. Without a
    // controller this step is skipped and the turntable still ends.
    if (GameController* controller = GameController::Find()) controller->m_TurntableAngle = 0.f;
    RoadManager::Instance().TurntableEnd();
}
}  // namespace

void RunInstall::InstallServices() {
    RunServices& services = RunServices::Instance();
    // Only the effects entry is set here; the create functions for runner, magnet and ladder come
    // from RunParts::Install.
    services.effects = std::make_shared<effects::EffectService>();

    PlayHooks& hooks = PlayHooks::Instance();
    // The default until the screens replace it: a shown turntable is tapped straight
    // (middle path) on the next frame, so a run without the screens still reaches its win.
    hooks.showTurntable = [] { engine::Engine::Instance().StartRoutine(TapTurntable()); };

    // The scene's countdowns hold while the flow has the run paused.
    MyTimer::SetPausedSource([] {
        GameManager* flow = GameManager::Find();
        // With no flow manager yet this answers false, so countdowns run.
        return flow && flow->PauseGame;
    });
}

RunReportProviders RunInstall::Install() {
    RegisterComponents();
    InstallServices();
    InstallRunPresentationHooks();
    RunReportProviders providers;
    providers.run = [] { return CurrentFigures(); };
    providers.diamondBalance = [] { return static_cast<int64_t>(MyDataManager::DiamondCount()); };
    return providers;
}

std::optional<RunFigures> RunInstall::CurrentFigures() {
    GameManager* live = GameManager::Find();
    // No flow manager gives nullopt, which differs from figures whose result is "none".
    if (!live) return std::nullopt;
    GameManager& flow = *live;
    RunFigures figures;
    // With no current song, songId keeps its default of 0.
    if (const SongData* song = flow.CurrentSongData()) figures.songId = song->SongId;
    switch (flow.Result()) {
        case RunResult::None: figures.result = "none"; break;
        case RunResult::Playing: figures.result = "playing"; break;
        case RunResult::Dead: figures.result = "dead"; break;
        case RunResult::Win: figures.result = "win"; break;
    }
    GameController* controller = GameController::Find();
    // Money stays 0 while the controller or its runner is absent.
    if (controller && controller->m_player) figures.money = controller->m_player->Money();
    // Must come after the runner's count, because on a win the flow's figure replaces it: a runner
    // holding 120 with a LastRunMoney of 360 reports 360.
    if (flow.Result() == RunResult::Win) figures.money = flow.LastRunMoney();
    figures.stars = flow.StarCount();
    figures.diamonds = flow.m_diamondCount;
    figures.multiplier = PlayHooks::Instance().outcome.m_Multiple;
    return figures;
}

}  // namespace game
