#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "run/MoneyPile.h"
#include "run/PlayerAI.h"
#include "run/PlayerSkin.h"
#include "run/RunServices.h"
#include "run/TrusteeshipMode.h"

namespace engine {
class Animator;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class ColliderTirgger;
class Item;

// The runner: runs along the road at the song's speed, steers, climbs, glides off the storey,
// rides swings, dies and revives, carries money and its level, and walks the end path.
class Player : public IRunner {
public:
    static constexpr float m_RotateSpeed = 1250.f;
    static constexpr int m_RotateCount = 2;
    static constexpr float m_Ratio = 6.f;
    static constexpr float m_SwingRatio = 50.f;
    static constexpr float m_TrusteeshipSpeed = 9.f;
    static constexpr float m_ActorStrollSpeed = 7.f;
    static constexpr float kRunGravity = -35.f;

    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

private:
    // Expires with the runner; a call that may delete it checks this afterwards.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

public:

    // The runner the live run controller steps, none without one or when it steps another
    // kind. For the parts made for this runner (item behaviours, stair climb, end ladder);
    // everyone else asks the controller's IRunner.
    static Player* Current();

    // ---- IRunner ----
    void Init() override;
    engine::GameObject* Object() const override { return m_Obj.Get(); }
    void Update(float time) override;
    void SetState(PlayerState State) override;
    void Revive(float time) override;
    bool IsTrusteeshipMode() const override { return m_TM.IsTrusteeshipMode(); }
    void StartTrusteeshipMode() override { m_TM.Start(*this); }
    float GetPosZ() const override;
    float GetPosY() const override;
    engine::Vec3 LocalPosition() const override { return GetPos(); }
    int Money() const override { return m_Money; }
    int MoneyItemCount() const override { return m_Money2; }
    void Die(bool IsFallDown) override;
    bool IsDead() const override { return m_State == PlayerState::State_FallDown; }
    float RunTime() const override { return m_RunTime; }
    int GetLevel() const override { return m_CurLevel; }
    float GetCurMoneyProgress() const override;
    int GetLevelMoney(int Level) const override;
    void AddMoney(int Money, bool IsAnim) override;
    void SetWin(int Level) override;
    void UpdateSkin() override { m_SkinClass.UpdateSkin(); }

    // ---- motion ----
    void Move(float deltaRate);
    void AIMove(float pos);
    void Storll(int Level);
    bool IsRun() const { return m_State == PlayerState::State_Run || m_State == PlayerState::State_FallingIdle; }
    PlayerState GetState() const { return m_State; }
    float GetPosX() const;
    engine::Vec3 GetPos() const;
    float GetWorldPosZ() const;
    void SetGravity(float val) const;
    void UpSwing(Item& obj);
    bool IsDownSwing() const;
    void DownSwing();
    bool IsRidingSwing() const { return m_Swing != nullptr; }
    void SetPath(int Index);
    void CameraSet();
    void ShowLog() const;
    void SetRunTime(float t) { m_RunTime = t; }
    int RoadTriggerCount() const { return m_RoadTriggerCount; }

    // ---- money and levels ----
    void SetPileMoney(int Money, bool IsAnim) { m_MoneyP.MoneyAddCallback(Money, IsAnim); }
    void AddMoney2() { ++m_Money2; }
    int GetMoney() const { return m_Money; }
    int GetMoney2() const { return m_Money2; }
    int GetHairID() const { return m_HairID; }
    int CalculationLevel() const;
    void LevelUP();
    void SetLevel(int Level);
    void SetHair(int ID);
    void ChangeHair();
    void InitMPB();
    void RotateStart();
    void RotateAnima(float dt);
    bool IsRotate() const { return m_IsRotate; }
    int CalculationMultiple() const;
    // The hair colour block index of hair `hairId` on level `level`, -1 for none.
    static int HairBlockIndex(int hairId, int level);

    MoneyPile& Pile() { return m_MoneyP; }
    TrusteeshipMode& Trusteeship() { return m_TM; }
    PlayerAI& AI() { return m_AI; }
    engine::Animator* Anim() const { return m_Anim.Get(); }
    const engine::MaterialPropertyBlock& HairBlock(size_t i) const { return m_MPBLst.at(i); }

private:
    void PosMove(float deltaRate);
    void SwingMove(float deltaRate);
    void UpdatePlayDown(bool IsUp);
    // E[i] of the level rules: the thresholds with L3 as the fifth entry.
    float Threshold(int i) const;
    float MoneyRatio() const;

    engine::Ref<engine::GameObject> m_Obj;
    std::vector<engine::Ref<engine::GameObject>> m_LevelLst;
    std::vector<float> m_ExpLst;
    float m_TopThreshold = 1.5f;
    engine::Ref<engine::Animator> m_Anim;
    int m_CurLevel = 1;
    int m_Money = 0;
    int m_Money2 = 0;
    int m_CacheMoney = 0;
    int m_CacheLevel = 0;
    MoneyPile m_MoneyP;
    PlayerState m_State = PlayerState::State_Idle;
    int32_t m_Mask = 0;
    int32_t m_XMask = 0;
    TrusteeshipMode m_TM;
    engine::Ref<ColliderTirgger> m_Tirgger;
    int m_RoadTriggerCount = 0;
    PlayerAI m_AI;
    Item* m_Swing = nullptr;
    engine::Ref<engine::Transform> m_SwingRotation;
    engine::Ref<engine::Rigidbody> m_Body;
    int m_HairID = -1;
    std::vector<engine::MaterialPropertyBlock> m_MPBLst;
    std::vector<engine::Ref<engine::Renderer>> m_LevelHairLst;
    PlayerSkin m_SkinClass;
    float m_RunTime = 0.f;
    bool m_IsRotate = false;
    float m_CurRotate = 0.f;
    bool IsFallDownDie = false;
};

}  // namespace game
