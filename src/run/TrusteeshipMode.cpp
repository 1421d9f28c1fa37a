/*
 * Plays the end of a run as a state machine: Start arms it for a player, then Update does the work
 * of the current state and moves on through NextState. AutoMove and OnStroll each hold until the
 * runner's z reaches m_EndZ, where 0 means no end is set yet. After Happy the sequence rests in
 * State_EndRun, for which Update has no case, until StartSroll steps it on to the walk.
 */
#include "run/TrusteeshipMode.h"

#include <cmath>

#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "resources/SoundManager.h"
#include "run/CameraManager.h"
#include "run/GameController.h"
#include "run/LadderRoad.h"
#include "run/PlayHooks.h"
#include "run/Player.h"
#include "run/RunMath.h"
#include "run/RunServices.h"
#include "services/AdsManager.h"

namespace game {

namespace {
void PlaySound(const char* name) {
    if (engine::Engine::Exists()) SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}
}  // namespace

// Once started, further calls change nothing. Start clears the end position, so a SetEndPos made
// before it is lost.
void TrusteeshipMode::Start(Player& player) {
    if (m_IsStart) return;
    m_EndZ = 0.f;
    m_IsStart = true;
    m_State = TrusteeshipFlow::State_AutoMove;
    m_Player = &player;
    if (MyDataManager::OtherChannel() != "116_banner")
        if (AdsManager* ads = AdsManager::Find()) ads->ShowBanner();
    CameraManager& cameras = CameraManager::Instance();
    cameras.SetCamera(1);
    GameController* controller = GameController::Find();
    engine::GameObject* follower = controller ? controller->m_Obj.Get() : nullptr;
    cameras.SetFollow(3, follower ? follower->GetTransform() : nullptr);
}

// Steps by numeric value, so the order of the enum is the order of the sequence. State_Idle is the
// last value and stays put.
void TrusteeshipMode::NextState() {
    if (m_State != TrusteeshipFlow::State_Idle) m_State = static_cast<TrusteeshipFlow>(static_cast<int>(m_State) + 1);
}

void TrusteeshipMode::Update(float dt) {
    if (!m_IsStart || !m_Player) return;
    switch (m_State) {
        case TrusteeshipFlow::State_AutoMove: AutoMove(dt); break;
        case TrusteeshipFlow::State_Happy:
            Happy();
            NextState();
            break;
        case TrusteeshipFlow::State_Stroll:
            m_Player->Storll(PlayHooks::Instance().outcome.m_MultipleLevel);
            NextState();
            break;
        case TrusteeshipFlow::State_OnStroll: OnStroll(); break;
        case TrusteeshipFlow::State_Delay:
            m_EndDelayTime -= dt;
            if (m_EndDelayTime <= 0.f) NextState();
            break;
        case TrusteeshipFlow::State_GameWin: {
            // The win may load the next song and replace the runner (and this sequence with
            // it), so nothing of this object is touched after the call.
            NextState();
            if (IRunFlow* flow = RunServices::Instance().flow) flow->GameWin();
            return;
        }
        default: break;
    }
}

void TrusteeshipMode::AutoMove(float dt) {
    engine::GameObject* obj = m_Player->Object();
    if (!obj) return;
    engine::Transform* tf = obj->GetTransform();
    engine::Vec3 p = tf->Position();
    float x = p.x;
    float z = p.z;
    if (x != 0.f) {
        // With m_Speed 10 and dt 0.02 the step is 0.2: x = -1 becomes -0.8, while x = 0.15 snaps
        // to 0 instead of crossing the centre and swinging back.
        float step = m_Speed * dt;
        x = std::fabs(x) <= step ? 0.f : x - std::copysign(step, x);
    }
    if (m_EndZ != 0.f && p.z >= m_EndZ) {
        m_Player->SetState(PlayerState::State_Idle);
        // Drops the overshoot of the last frame, so the runner stands exactly on the end position.
        z = m_EndZ;
        NextState();
    }
    tf->SetPosition({x, p.y, z});
}

void TrusteeshipMode::Happy() {
    int m = PlayHooks::Instance().outcome.m_MultipleLevel;
    // A level of 2 or lower leaves the runner's state as it is and gets only the sigh.
    if (m >= 3) m_Player->SetState(PlayerState::State_Happy);
    PlaySound(m <= 2 ? "sigh" : m == 3 ? "cheer_3" : "cheer_4");
    CameraManager::Instance().SetCamera(2);
}

void TrusteeshipMode::OnStroll() {
    engine::GameObject* obj = m_Player->Object();
    if (!obj || m_EndZ == 0.f || obj->GetTransform()->Position().z < m_EndZ) return;
    m_Player->SetState(PlayerState::State_Idle);
    NextState();
    if (PlayHooks::Instance().outcome.m_SelectMultiple == 5) {
        m_EndDelayTime = 1.25f;
        LadderRoad* ladder = LadderRoad::Find();
        if (ladder && ladder->IsShowADUI()) {
            // The car offer answers with the delay: 3 s after a won car, 0.5 s when closed
            // (possibly from within ShowADUI). An offer no window took gets no answer.
            m_EndDelayTime = 99999.f;
            // The long wait is already set here, so a shorter delay given from within the call is
            // not overwritten.
            if (!ladder->ShowADUI()) m_EndDelayTime = 1.25f;
        }
        MyDataManager::SetEndingShowADUICount(MyDataManager::EndingShowADUICount() + 1);
    } else {
        m_EndDelayTime = 1.5f;
    }
}

void TrusteeshipMode::SetBrickPrice(float Brick) {
    m_Money = m_Player ? m_Player->GetMoney() : 0;
    if (Brick <= 0.f) {
        // No bricks to lay: nothing is paid.
        m_BrickPrice = 0;
        return;
    }
    // Rounds up so the bricks together cover the whole sum: 100 over 30 bricks gives 3.33, cut to
    // 3, then raised to 4, while 100 over 25 stays 4.
    float q = static_cast<float>(m_Money) / Brick;
    int price = TruncToInt(q);
    if (q > static_cast<float>(price)) ++price;
    m_BrickPrice = price;
}

void TrusteeshipMode::UseMoney() {
    m_Money -= m_BrickPrice;
    if (m_Player) m_Player->Pile().MoneyAddCallback(m_Money, false);
}

}  // namespace game
