/*
 * Drives the runner through a run: it builds the runner's object, moves it each frame, turns drags
 * into lane or swing moves, and handles death, revival and the end path. Init must come first,
 * because the motion methods return early while there is no object. Update then computes the
 * frame's position, lets UpdatePlayDown pick the animation state and gravity, and finally steps
 * the end sequence and the money pile. The state decides what is allowed: steering and forward
 * motion need one of the two states IsRun accepts. While m_Swing is set, the swing's object
 * carries the runner and supplies its position.
 */
#include "run/Player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/MyDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Layers.h"
#include "engine/render/Renderer.h"
#include "foundation/GameLog.h"
#include "resources/ResmgrNative.h"
#include "resources/SoundManager.h"
#include "run/CameraManager.h"
#include "run/ColliderTirgger.h"
#include "run/GameController.h"
#include "run/InputManager.h"
#include "run/Item.h"
#include "run/LadderRoad.h"
#include "run/PlayHooks.h"
#include "run/RoadManager.h"
#include "run/RunServices.h"
#include "run/SceneSetting.h"

namespace game {

namespace {

// Origins of the forward climb rays, relative to the runner: three heights, each at the centre and
// 0.2 to either side. Update stops at the first hit, so the lowest rays are tried first.
const engine::Vec3 kRayOffset[] = {
    {0.f, -0.95f, 0.f}, {0.2f, -0.95f, 0.f}, {-0.2f, -0.95f, 0.f},
    {0.f, -0.45f, 0.f}, {0.2f, -0.45f, 0.f}, {-0.2f, -0.45f, 0.f},
    {0.f, -0.1f, 0.f},  {0.2f, -0.1f, 0.f},  {-0.2f, -0.1f, 0.f},
};
const engine::Vec3 kRayXOffset[] = {{0.f, -0.9f, 0.f}, {0.f, -0.65f, 0.f}, {0.f, -0.5f, 0.f}};

// The sit point lies below the seat, so turning the seat in SwingMove carries the runner with it.
constexpr const char* kSeatPath = "Swing/LargeSwing/Swing/Pivot/Seat";
constexpr const char* kSitPointPath = "Swing/LargeSwing/Swing/Pivot/Seat/Seat/SitPoint";

// Path of the hair below a level's own object; levels other than 3 and 4 share the last path.
const char* HairPath(int level) {
    if (level == 3) return "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/HeadEnd_M/hair_1";
    if (level == 4) return "geo/boss_5/hair_boss";
    return "geo/congnhan_2/hair_congnhan";
}

GameController* Controller() { return GameController::Find(); }
// Falls back to 10 units a second when no controller exists.
float ActorSpeed() { return Controller() ? Controller()->m_ActorSpeed : 10.f; }

void PlaySound(const char* name) {
    if (engine::Engine::Exists()) SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}

// Every runner alive (the run keeps one, two while a closed one waits to go).
std::vector<Player*>& Alive() {
    // A local static is built on first use, so a runner constructed during static initialisation
    // still finds a valid list.
    static std::vector<Player*> alive;
    return alive;
}

}  // namespace

Player::Player() { Alive().push_back(this); }

Player::~Player() {
    std::erase(Alive(), this);
    if (!engine::Engine::Exists()) return;
    if (auto* inputManager = steer::InputManager::Find()) inputManager->dragHandler = nullptr;
    // The relay on the runner's object calls back into this runner; the object goes with it.
    if (ColliderTirgger* relay = m_Tirgger.Get()) relay->Remove();
    if (m_Obj) engine::GameObject::Destroy(m_Obj.Get());
}

// Finds the stepped runner by comparing addresses with the registered ones, so a controller
// stepping another kind of IRunner gives null rather than a bad cast.
Player* Player::Current() {
    GameController* controller = Controller();
    const IRunner* stepped = controller ? controller->m_player.get() : nullptr;
    if (!stepped) return nullptr;
    for (Player* runner : Alive())
        if (runner == stepped) return runner;
    return nullptr;
}

void Player::Init() {
    m_HairID = -1;
    PlayHooks& hooks = PlayHooks::Instance();
    CameraManager::Instance().SetCamera(0);
    steer::InputManager::GetOrCreate()->dragHandler = [this](float d) { Move(d); };
    engine::GameObject* obj = hooks.instantiateRunner ? hooks.instantiateRunner()
                                                      : ResmgrNative::Instance().InstantiateGameObject("Actor/Player");
    if (!obj) {
        // m_Obj stays empty here, which the other methods take as having nothing to move.
        GameLog::Error("Player: the template Actor/Player is not loaded, the run has no runner");
        return;
    }
    m_Obj = obj;
    obj->GetTransform()->SetLocalPosition({0.f, 1.1f, 0.f});
    CameraSet();
    CameraManager::Instance().SetCameraPos({0.f, -3.f, 8.f});
    m_LevelLst.clear();
    m_LevelHairLst.clear();
    // The list index is the level number. A missing child still adds an empty entry, so the later
    // levels keep their places.
    for (int i = 0; i <= 4; ++i) {
        engine::Transform* level = obj->GetTransform()->Find("Level" + std::to_string(i));
        m_LevelLst.emplace_back(level ? level->GetGameObject() : nullptr);
        engine::Transform* hair = level ? level->Find(HairPath(i)) : nullptr;
        m_LevelHairLst.emplace_back(hair ? hair->GetGameObject()->GetComponent<engine::Renderer>() : nullptr);
        if (level) level->GetGameObject()->SetActive(false);
    }
    // Entries 1 to 3 take the map's level data 0 to 2, and data 3 goes to m_TopThreshold. Without
    // a map the zeros and the default top threshold stay.
    m_ExpLst = {-0.01f, 0.f, 0.f, 0.f};
    if (GameController* controller = Controller(); controller && controller->m_Map) {
        for (int i = 0; i < 3; ++i) m_ExpLst[static_cast<size_t>(i) + 1] = controller->m_Map->GetLevelData(i);
        m_TopThreshold = controller->m_Map->GetLevelData(3);
    }
    SetLevel(1);
    m_Money = 0;
    m_Money2 = 0;
    m_MoneyP.Init(obj);
    // The climb rays react to ladders and roads; the sideways rays and the road contact relay
    // react to roads alone.
    m_Mask = static_cast<int32_t>(engine::LayerMask::GetMask({"Ladder", "Road"}));
    m_XMask = static_cast<int32_t>(engine::LayerMask::GetMask({"Road"}));
    auto* relay = obj->AddComponent<ColliderTirgger>();
    m_Tirgger = relay;
    // A count rather than a flag: touching the next road piece before leaving the last goes 1, 2,
    // 1, and the runner stays grounded throughout.
    relay->Init(false, [this] { ++m_RoadTriggerCount; }, [this] { --m_RoadTriggerCount; }, m_XMask);
    // Level 0 sets just the stroll animation value; the runner does not start running until a
    // later state change.
    Storll(0);
    m_AI.Init(*this);
    m_Body = obj->GetComponent<engine::Rigidbody>();
    m_RunTime = 0.f;
    InitMPB();
    m_SkinClass.Init(obj);
    m_SkinClass.UpdateSkin();
}

void Player::CameraSet() {
    if (!m_Obj) return;
    CameraManager::Instance().SetFollow(m_Obj->GetTransform());
}

float Player::GetPosX() const { return GetPos().x; }
float Player::GetPosY() const { return GetPos().y; }

// On a swing the runner's own local position is relative to the sit point, so the swing's position
// along the road is used instead.
float Player::GetPosZ() const {
    if (m_Swing && m_Swing->m_GO) return m_Swing->m_GO->GetTransform()->LocalPosition().z;
    return m_Obj ? m_Obj->GetTransform()->LocalPosition().z : 0.f;
}

engine::Vec3 Player::GetPos() const {
    if (m_Swing && m_Swing->m_GO) return m_Swing->m_GO->GetTransform()->LocalPosition();
    return m_Obj ? m_Obj->GetTransform()->LocalPosition() : engine::Vec3(0.f);
}

float Player::GetWorldPosZ() const { return m_Obj ? m_Obj->GetTransform()->Position().z : 0.f; }

// Physics gravity is global, so this affects every body under it, not just the runner.
void Player::SetGravity(float val) const {
    engine::Vec3 g = engine::Physics::Gravity();
    if (g.y != val) engine::Physics::SetGravity({0.f, val, 0.f});
}

void Player::Update(float time) {
    if (!m_Obj) return;
    bool climbing = false;
    if (IsRun()) {
        // The autopilot moves the object itself, so it must run before p is read; otherwise the
        // write below would put back the old x.
        m_AI.Update(time);
        engine::Transform* tf = m_Obj->GetTransform();
        engine::Vec3 p = tf->LocalPosition();
        float v = 0.f;
        if (m_TM.IsStroll()) {
            m_RunTime += time;
            p += tf->Forward() * (m_ActorStrollSpeed * time);
            v = m_ActorStrollSpeed;
        } else if (IsTrusteeshipMode()) {
            m_RunTime += time;
            p.z += m_TrusteeshipSpeed * time;
            v = m_TrusteeshipSpeed;
        } else {
            m_RunTime += time;
            v = ActorSpeed();
            // Computed from the run time instead of added up, so frame times cause no drift from
            // the song: 12.5 s at speed 10 is z 125. Revive has to wind m_RunTime back for the
            // same reason.
            p.z = v * m_RunTime;
        }
        float ratio = Controller() ? Controller()->SpeedRatio() : 1.f;
        for (const engine::Vec3& origin : kRayOffset) {
            engine::RaycastHit hit;
            // The reach grows with speed: 2 units at speed 10, 1.4 at the stroll speed of 7.
            if (engine::Physics::Raycast(p + origin, {0.f, 0.f, 1.f}, 2.f * v / 10.f, m_Mask, hit)) {
                // One rise per frame however many rays would hit, hence the break. At ratio 1 a
                // 0.02 s frame lifts the runner 0.11.
                p.y += ratio * (IsTrusteeshipMode() ? 6.2f : 5.5f) * time;
                climbing = true;
                break;
            }
        }
        // The climb carries the runner up the face ahead: gravity must not build a fall
        // against it, or the climb only lifts the runner by v^2/2g (0.55 m) and the runner
        // drops back in front of any step higher than that.
        if (engine::Rigidbody* body = m_Body.Get(); climbing && body && !body->IsKinematic()) {
            engine::Vec3 vel = body->Velocity();
            if (vel.y < 0.f) body->SetVelocity({vel.x, 0.f, vel.z});
        }
        // During a glide gravity is exactly 0, so the descent is made by hand at a steady speed.
        if (engine::Physics::Gravity().y == 0.f) p.y -= (Controller() ? Controller()->DownSeepd : 2.f) * time;
        // The new position goes to the swing, which carries the seated runner. Release is tested
        // after the move, so the runner gets off at this frame's place.
        if (m_Swing && m_Swing->m_GO) {
            m_Swing->m_GO->GetTransform()->SetLocalPosition(p);
            m_Swing->SetPos(p);
            if (IsDownSwing()) DownSwing();
        } else {
            tf->SetLocalPosition(p);
        }
        if (SceneSetting* setting = SceneSetting::GetOrCreate()) setting->SetFogPos(GetWorldPosZ());
    }
    RotateAnima(time);
    UpdatePlayDown(climbing);
    // The end sequence's win may replace this runner: stop if it is gone.
    std::weak_ptr<bool> alive = m_Alive;
    m_TM.Update(time);
    // The weak pointer is a local and can still be read when the runner is deleted; reading a
    // member here could not be relied on.
    if (alive.expired()) return;
    m_MoneyP.Update(time);
    ShowLog();
}

// Climbing counts as standing on the road, since a runner on a step's face may touch no road. Both
// states set here pass IsRun, so forward motion goes on either way.
void Player::UpdatePlayDown(bool IsUp) {
    if (!m_Obj || !IsRun() || IsTrusteeshipMode()) return;
    if (IsUp || m_RoadTriggerCount > 0) {
        SetState(PlayerState::State_Run);
        SetGravity(kRunGravity);
        return;
    }
    SetState(PlayerState::State_FallingIdle);
    engine::Vec3 p = m_Obj->GetTransform()->LocalPosition();
    // A glide can begin only between heights 6 and 7. Once begun it lasts below that band too,
    // because this return leaves gravity at 0 until a road contact or a climb restores
    // kRunGravity.
    if (!(p.y > 6.f && p.y < 7.f)) return;
    engine::Vec3 ahead(p.x, p.y, p.z + 0.5f);
    const RoadManager& road = RoadManager::Instance();
    // Half a unit ahead the storey still continues without a hole, so this is no edge to glide
    // from.
    if (!road.FindRoadHide(ahead, true) && road.IsInHeightRoad(ahead)) return;
    // The wind blows on every frame the runner glides off the storey's edge; the effect
    // manager lets one wind show at a time.
    SetGravity(0.f);
    RunServices::Instance().PlayEffect(EffectType::Effect_Wind, {p.x, p.y - 3.f, p.z + 0.5f + 10.f}, 0.f);
}

void Player::Move(float deltaRate) {
    if (m_Swing)
        SwingMove(deltaRate);
    else
        PosMove(deltaRate);
}

// Shifts the runner sideways within x -2 to 2 and raises it onto a road step in the way. A drag of
// 0.1 at sensitivity 1 moves it 0.6.
void Player::PosMove(float deltaRate) {
    if (!m_Obj || !IsRun() || deltaRate == 0.f || IsTrusteeshipMode()) return;
    float d = m_Ratio * deltaRate * MyDataManager::ControllerSensitivity();
    // std::clamp passes a NaN through: the runner would leave the road for good.
    if (!std::isfinite(d)) return;
    engine::Transform* tf = m_Obj->GetTransform();
    engine::Vec3 p = tf->LocalPosition();
    engine::Vec3 dir(d > 0.f ? 1.f : -1.f, 0.f, 0.f);
    float x = std::clamp(p.x + d, -2.f, 2.f);
    // Rays start behind the target and point along the move. Moving right to x 1 they start at
    // 0.6, 0.2 and -0.2, and reach 1.4, 1.0 and 0.6.
    float s = d > 0.f ? -0.4f : 0.4f;
    float c = x;
    for (const engine::Vec3& origin : kRayXOffset) {
        c += s;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Vec3(c, p.y, p.z) + origin, dir, 0.8f, m_XMask, hit)) continue;
        if (auto* box = dynamic_cast<engine::BoxCollider*>(hit.collider); box && hit.gameObject) {
            // The height comes from the box's z values: an object at y 0 with size z 0.5 and
            // centre z 0.25 puts the runner at 1.25.
            p.y = hit.gameObject->GetTransform()->LocalPosition().y + box->Size().z - box->Center().z + 1.f;
        }
        break;
    }
    tf->SetLocalPosition({x, p.y, p.z});
    m_MoneyP.CalculationMoneyMove(GetPosX());
}

void Player::SwingMove(float deltaRate) {
    if (!m_Obj || !IsRun() || deltaRate == 0.f || IsTrusteeshipMode()) return;
    engine::Transform* seat = m_SwingRotation.Get();
    if (!seat) return;
    engine::Vec3 angles = seat->LocalEulerAngles();
    float a = angles.x + m_SwingRatio * deltaRate * MyDataManager::ControllerSensitivity();
    if (!std::isfinite(a)) return;
    // Angles may be read back as 0 to 360. A seat at 350 turned by 5 gives 355, which becomes -5;
    // unwrapped, the clamp would throw it to 40.
    if (a > 180.f) a -= 360.f;
    a = std::clamp(a, -40.f, 40.f);
    seat->SetLocalEulerAngles({a, angles.y, angles.z});
    m_MoneyP.CalculationMoneyMove(GetPosX());
}

// Takes a target x, not a drag, and casts no step rays, so the height is left alone. The finite
// check is needed because std::clamp lets a NaN through.
void Player::AIMove(float pos) {
    if (!m_Obj || IsTrusteeshipMode() || !std::isfinite(pos)) return;
    engine::Transform* tf = m_Obj->GetTransform();
    engine::Vec3 p = tf->LocalPosition();
    tf->SetLocalPosition({std::clamp(pos, -2.f, 2.f), p.y, p.z});
}

// Without an animator the state does not change at all, which is why Die and Revive also write
// m_State directly.
void Player::SetState(PlayerState State) {
    engine::Animator* anim = m_Anim.Get();
    if (!anim) return;
    m_State = State;
    if (State == PlayerState::State_Happy)
        anim->SetTrigger("Happy");
    else
        anim->SetInteger("State", static_cast<int>(State));
}

void Player::Storll(int Level) {
    if (engine::Animator* anim = m_Anim.Get()) anim->SetFloat("StrollIndex", static_cast<float>(std::clamp(Level, 0, 3)));
    if (Level >= 1) SetState(PlayerState::State_Run);
}

void Player::UpSwing(Item& obj) {
    if (!m_Obj || !obj.m_GO) return;
    engine::Transform* swing = obj.m_GO->GetTransform();
    engine::Transform* seat = swing->Find(kSeatPath);
    engine::Transform* sit = swing->Find(kSitPointPath);
    // Checked before anything changes, so a failed mount leaves the runner running normally.
    if (!seat || !sit) {
        GameLog::Warn("Player: the swing has no seat, the runner runs on");
        return;
    }
    // Not owned: the item has to outlive the ride or be released through DownSwing first.
    m_Swing = &obj;
    m_SwingRotation = seat;
    // A kinematic body is not pulled off the seat by gravity.
    if (engine::Rigidbody* body = m_Body.Get()) body->SetIsKinematic(true);
    m_Obj->GetTransform()->SetParent(sit, false);
    m_Obj->GetTransform()->SetLocalPosition(engine::Vec3(0.f));
}

// The swing's float data is the z at which it lets go: with 120, the runner rides at 119.9 and is
// released at 120. A swing without that data is not released by this test.
bool Player::IsDownSwing() const {
    if (!m_Swing) return false;
    const float* release = m_Swing->GetData<float>();
    return release && m_Swing->GetPosZ() >= *release;
}

void Player::DownSwing() {
    if (!m_Swing) return;
    if (engine::Rigidbody* body = m_Body.Get()) body->SetIsKinematic(false);
    if (m_Obj) {
        // Keeps the world position, so the runner does not jump; the rotation is then cleared to
        // drop the seat's tilt.
        m_Obj->GetTransform()->SetParent(nullptr, true);
        m_Obj->GetTransform()->SetLocalEulerAngles(engine::Vec3(0.f));
    }
    Item* swing = m_Swing;
    m_Swing = nullptr;
    m_SwingRotation.Reset();
    // Used last, with m_Swing already cleared, so whatever it sets off finds the runner off the
    // swing.
    swing->Use();
}

void Player::Die(bool IsFallDown) {
    // A dead runner stays dead until the revive: a second death would lose the saved money.
    if (IsDead()) return;
    IsFallDownDie = IsFallDown;
    if (IsFallDown) {
        // Saved before the money and level are taken away, for Revive to give back. A debt is
        // saved as 0.
        m_CacheLevel = m_CurLevel;
        m_CacheMoney = std::max(m_Money, 0);
        // std::abs of INT32_MIN overflows, so that value is replaced by the largest int.
        int loss = m_Money == INT32_MIN ? INT32_MAX : std::abs(m_Money);
        AddMoney(-loss, true);
        SetLevel(0);
        m_State = PlayerState::State_FallDown;
        SetState(PlayerState::State_FallDown);
        if (const auto& effects = RunServices::Instance().effects) effects->ShowEmotiDie(engine::Vec3(0.f));
    } else {
        m_State = PlayerState::State_FallDown;
        SetState(PlayerState::State_FallDown);
    }
    PlaySound("sigh");
}

void Player::Revive(float time) {
    if (IsFallDownDie) {
        // Zeroed first so that adding the saved sum restores exactly that sum. A death that was
        // not a fall took nothing, so it skips this.
        m_Money = 0;
        SetLevel(m_CacheLevel);
        AddMoney(m_CacheMoney, true);
    }
    // Run time and position go back by the same seconds. Passing z 125 at 12.5 s and going back 2
    // s at speed 10 gives z 105 and 10.5 s, so the next Update computes the matching place.
    m_RunTime -= time;
    float passing = Controller() ? Controller()->m_PlayerPassingZ : 0.f;
    float z = passing - ActorSpeed() * time;
    float x = GetPosX();
    if (m_Obj) m_Obj->GetTransform()->SetLocalPosition({x, 1.5f, z});
    m_State = PlayerState::State_Run;
    SetState(PlayerState::State_Run);
    CameraManager::Instance().SetCameraPos({x, 1.5f, z - 6.f});
}

// Applies the chosen end path: its bonus, its effect and the turn of runner and camera. Any index
// other than 0 to 2 changes nothing.
void Player::SetPath(int Index) {
    PlayHooks& hooks = PlayHooks::Instance();
    RunOutcome& outcome = hooks.outcome;
    float yaw = 0.f;
    switch (Index) {
        case 2:
            outcome.m_SelectMultiple = 3;
            yaw = -30.f;
            RunServices::Instance().PlayEffect(EffectType::Effect_CelebrateSence, engine::Vec3(0.f), 0.f);
            break;
        case 1:
            outcome.m_SelectMultiple = 4;
            yaw = 30.f;
            RunServices::Instance().PlayEffect(EffectType::Effect_HeartSence, engine::Vec3(0.f), 0.f);
            break;
        case 0:
            // The straight path depends on the ladder's level, so that must be measured before
            // this call: level 4 gives 5, lower levels 1.
            if (outcome.m_MultipleLevel == 4) {
                outcome.m_SelectMultiple = 5;
                LadderRoad* ladder = LadderRoad::Find();
                // The ladder's advertisement display holds back just the effect; the bonus of 5
                // stands.
                if (!ladder || !ladder->IsShowADUI()) RunServices::Instance().PlayEffect(EffectType::Effect_GoldSence, engine::Vec3(0.f), 0.f);
            } else {
                outcome.m_SelectMultiple = 1;
            }
            break;
        default: return;
    }
    CameraManager::Instance().SetCameraAngle(2, yaw);
    if (m_Obj) m_Obj->GetTransform()->SetLocalEulerAngles({0.f, yaw, 0.f});
}

void Player::ShowLog() const {
    // Update calls this every frame, so the exact gravity test keeps it from flooding the log.
    if (engine::Physics::Gravity().y != -4.f || !m_Obj) return;
    auto text = [](const engine::Vec3& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    };
    engine::Rigidbody* body = m_Body.Get();
    engine::Vec3 bodyPos = m_Obj->GetTransform()->Position();
    engine::Vec3 velocity = body ? body->Velocity() : engine::Vec3(0.f);
    engine::Log::Info(text(m_Obj->GetTransform()->LocalPosition()) + "   " + text(bodyPos) + "   " + text(velocity));
}

}  // namespace game
