#pragma once

namespace game {

class Player;

enum class TrusteeshipFlow {
    State_None = 0,
    State_AutoMove = 1,
    State_Happy = 2,
    State_EndRun = 3,
    State_Stroll = 4,
    State_OnStroll = 5,
    State_Delay = 6,
    State_GameWin = 7,
    State_Idle = 8,
};

// The automatic end of a run: the runner is drawn to the centre, climbs to the stair the
// ladder measured, greets, walks off along the chosen path, and the run is won.
class TrusteeshipMode {
public:
    float m_Speed = 10.f;
    float m_EndZ = 0.f;
    float m_EndDelayTime = 0.f;

    void Start(Player& player);
    void Update(float dt);
    bool IsTrusteeshipMode() const { return m_IsStart; }
    TrusteeshipFlow GetTrusteeshipFlow() const { return m_State; }
    bool IsStroll() const { return m_State == TrusteeshipFlow::State_OnStroll; }
    void StartSroll() { NextState(); }
    void NextState();
    void SetEndPos(float Z) { m_EndZ = Z; }
    void SetEndDelayTime(float time) { m_EndDelayTime = time; }

    // The ladder's brick payment: the bill stack pays, the balance stays whole.
    void SetBrickPrice(float Brick);
    void UseMoney();
    int BrickPrice() const { return m_BrickPrice; }
    int ShownMoney() const { return m_Money; }

private:
    void AutoMove(float dt);
    void Happy();
    void OnStroll();

    bool m_IsStart = false;
    TrusteeshipFlow m_State = TrusteeshipFlow::State_None;
    Player* m_Player = nullptr;
    int m_Money = 0;
    int m_BrickPrice = 0;
};

}  // namespace game
