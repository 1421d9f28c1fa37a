#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "run/RunServices.h"

namespace game {

enum class LadderState {
    Ladder_Idle = 0,
    Ladder_ShowMoney = 1,
    Ladder_OnShowMoney = 2,
    Ladder_Dance = 3,
    Ladder_OnDance = 4,
    Ladder_DownMultiple = 5,
    Ladder_OnDownMultiple = 6,
    Ladder_PlayerMove = 7,
    Ladder_End = 8,
    Ladder_Wait = 9,
};

// The end ladder: measures the end multiplier from the runner's money, lays money bricks up
// to its stair, raises the reached landing and sinks the stairs above, offers the turntable
// on the top level, parks the player's cars in the castle and sends the runner off.
class LadderRoad : public IEndLadder {
public:
    static constexpr int m_MultipleNum = 4;
    static constexpr float m_Height = 1.183f;
    static constexpr float m_Widht = 1.68f;
    static constexpr float m_Interval = 0.049f;
    static constexpr int kCarPoints = 6;

    LadderRoad();
    ~LadderRoad() override;

    // The ladder of the current road, none before one is made.
    static LadderRoad* Find();

    void Init(engine::GameObject* obj) override;
    void Update(float dt) override;
    void HideLevel() override;
    void TurntableEnd() override;
    bool IsLock() const override { return IsLockFlag; }
    bool IsTurntable() const { return IsLockFlag; }
    void NextState();

    void BuildCar();
    void BuildCar(const std::string& Model, int Index, bool IsAnim);
    void ShowGameInUI();
    bool IsShowADUI() const;
    // Opens the car offer; false when no window took it (nothing left to offer, or no
    // offer window installed), so nobody will answer with the delay.
    bool ShowADUI();

    // A car model name that stays inside the car templates (no path steps, no separators).
    static bool IsSafeModelName(const std::string& model);
    // The multiplier the ladder measures from a raw result: 1..20.
    static int ClampMultiple(int raw) { return raw > 20 ? 20 : raw <= 0 ? 1 : raw; }

    LadderState State() const { return m_State; }
    int CurMultiple() const { return m_CurMultiple; }
    int BrickCount() const { return m_Num; }
    int BricksLaid() const { return m_Index; }
    float NormalizedY() const { return m_NormalizedY; }
    float NormalizedZ() const { return m_NormalizedZ; }
    int Path() const { return m_Path; }
    engine::GameObject* Stair(int multiple) const;
    engine::GameObject* Landing(int level) const;

private:
    void ShowMoney();
    void LayBricks(float dt);
    void OnDance(float dt);
    void DownMultiple();
    void OnDownMultiple(float dt);
    void PlayerMove(float dt);
    float StairWorldZ(int multiple) const;
    // Position in the car table of the next locked car after the last one offered, -1 for none.
    int NextOfferedCar() const;

    engine::Ref<engine::GameObject> m_GO;
    std::vector<engine::Ref<engine::GameObject>> m_MultipleLst;
    std::vector<engine::Ref<engine::GameObject>> m_LevelLst;
    std::vector<engine::Ref<engine::GameObject>> m_CarPointLst;
    LadderState m_State = LadderState::Ladder_Idle;
    int m_CurMultiple = 0;
    int m_Num = 0;
    int m_Index = 0;
    float m_NormalizedY = 0.f;
    float m_NormalizedZ = 0.f;
    float m_CurTime = 0.f;
    float m_DanceDelay = 0.f;
    int m_Path = 0;
    float m_CurDownTime = 0.f;
    float m_DownTime = 0.f;
    bool IsLockFlag = false;
    // Window and loader callbacks hold this weakly: the ladder may go with its road first.
    std::shared_ptr<LadderRoad*> m_Self;
};

}  // namespace game
