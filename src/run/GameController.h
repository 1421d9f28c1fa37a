#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "run/Map.h"
#include "run/RunServices.h"

namespace game {

// Drives a run frame by frame: the view pass of road and items, the windows that follow
// game time, the effects, the money-level sweep, the runner, the end sequence and the
// magnet. One live instance, stored when it wakes.
class GameController : public engine::Component {
public:
    static constexpr float kShowLength = 80.f;
    static constexpr float kShowLengthLowEnd = 61.f;
    static constexpr float kForcePass = -100.f;

    bool _isPlay = false;
    bool m_IsClose = false;
    float GameTimer = 0.f;
    engine::Ref<engine::GameObject> IngameDebug;
    float m_ActorSpeed = 10.f;
    std::unique_ptr<IRunner> m_player;
    std::shared_ptr<Map> m_Map;
    float m_PlayerPassingZ = 0.f;
    float m_TurntableAngle = 0.f;
    std::unique_ptr<IMagnet> m_MF;
    int m_floor = 0;
    engine::Ref<engine::GameObject> m_Obj;
    float DownSeepd = 2.f;
    float m_ShowLength = kShowLength;
    float m_SpacingZ = 8.f;
    float m_ShowPosZ = kForcePass;

    static GameController* Find();

    bool IsPlay() const { return _isPlay; }
    void SetIsPlay(bool value);
    float SpeedRatio() const { return m_ActorSpeed < 10.f ? 1.f : m_ActorSpeed / 10.f; }

    void InitNoteAndMp3();
    void CreatePlayer();
    void ClearAllDatas() { GameTimer = 0.f; }
    bool IsShow(float z) const;
    void ShowUpdate();
    void PlayerDeadCallback(bool IsFallDown);
    void Revive();
    void Close();
    void MagnetStart();
    void MagnetStop();
    float GetMoneyRatio() const;
    float GetMoney2Ratio() const;
    int ScoreToDiamond() const;
    // The diamonds of a money ratio with a bonus percentage, in single precision.
    static int DiamondsFor(float ratio, int moneyAddPercent);
    void SetIngameDebugActive(bool isOpen);

    // The per-frame step with frame time dt.
    void Step(float dt);
    // The runner has reached the raised storey (the run's "2nd_floor").
    static bool OnStorey(const IRunner& runner);
    // The runner's forward position, 0 without a live runner.
    float RunnerZ() const;
    bool HasLiveRunner() const { return m_player && m_player->Object(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A runner closed from inside its own update (the end sequence's win closes the run): it
    // is destroyed once that update has returned, at the next step or runner.
    std::unique_ptr<IRunner> m_ClosedPlayer;
};

}  // namespace game
