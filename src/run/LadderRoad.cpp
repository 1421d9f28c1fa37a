/*
 * Runs the staircase at the end of the run as a state machine stepped by Update: wait for the
 * runner, work out the multiplier, lay the bricks, pause, lower the unused stairs and send the
 * player on. ShowMoney fixes m_CurMultiple and the shared outcome that later states read, so it
 * must come before them. A turntable lock can hold the last move until TurntableEnd picks the
 * path. The class also places the player's cars on the fourth landing and offers new ones.
 */
#include "run/LadderRoad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/ActorTables.h"
#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameLog.h"
#include "resources/ResmgrNative.h"
#include "resources/SoundManager.h"
#include "run/CameraManager.h"
#include "run/GameController.h"
#include "run/ItemManager.h"
#include "run/PlayHooks.h"
#include "run/Player.h"
#include "run/RunServices.h"

namespace game {

namespace {

// The ladder constructed last. The destructor clears it only if it is still the current one, so
// destroying an older ladder leaves a newer one findable.
LadderRoad*& Live() {
    static LadderRoad* live = nullptr;
    return live;
}

void PlaySound(const char* name) {
    if (engine::Engine::Exists()) SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}

engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

TrusteeshipMode* Sequence() {
    Player* player = Player::Current();
    return player ? &player->Trusteeship() : nullptr;
}

}  // namespace

LadderRoad::LadderRoad() : m_Self(std::make_shared<LadderRoad*>(this)) { Live() = this; }

LadderRoad::~LadderRoad() {
    if (Live() == this) Live() = nullptr;
}

LadderRoad* LadderRoad::Find() { return Live(); }

// Children that are not found are stored as empty references, so stair k stays at index k - 1 and
// car i at i - 1.
void LadderRoad::Init(engine::GameObject* obj) {
    m_GO = obj;
    m_MultipleLst.clear();
    m_LevelLst.clear();
    m_CarPointLst.clear();
    for (int k = 1; k <= 20; ++k)
        m_MultipleLst.emplace_back(Child(obj, "Ending_Finish/Ending_Finish/Dress_Finish(Clone)/stair" + std::to_string(k)));
    for (int j = 1; j <= 4; ++j) m_LevelLst.emplace_back(Child(obj, "Level" + std::to_string(j)));
    for (int i = 1; i <= kCarPoints; ++i)
        m_CarPointLst.emplace_back(Child(obj, "Level4/Building/Castle/Car/Car" + std::to_string(i)));
    m_State = LadderState::Ladder_Idle;
}

engine::GameObject* LadderRoad::Stair(int multiple) const {
    if (multiple < 1 || multiple > static_cast<int>(m_MultipleLst.size())) return nullptr;
    return m_MultipleLst[static_cast<size_t>(multiple - 1)].Get();
}

engine::GameObject* LadderRoad::Landing(int level) const {
    if (level < 1 || level > static_cast<int>(m_LevelLst.size())) return nullptr;
    return m_LevelLst[static_cast<size_t>(level - 1)].Get();
}

float LadderRoad::StairWorldZ(int multiple) const {
    if (engine::GameObject* stair = Stair(multiple)) return stair->GetTransform()->Position().z;
    // A ladder without its stairs: where the stair would stand.
    float base = m_GO ? m_GO->GetTransform()->Position().z : 0.f;
    // Stair 1 stands at the base and stair 4 three widths on.
    return base + m_Widht * static_cast<float>(multiple - 1);
}

void LadderRoad::NextState() {
    // Relies on LadderState listing the states in running order; from Ladder_End on it does
    // nothing.
    if (m_State < LadderState::Ladder_End) m_State = static_cast<LadderState>(static_cast<int>(m_State) + 1);
}

void LadderRoad::HideLevel() {
    for (auto& level : m_LevelLst)
        if (level) level->SetActive(false);
}

void LadderRoad::Update(float dt) {
    switch (m_State) {
        case LadderState::Ladder_Idle: {
            Player* player = Player::Current();
            if (!m_GO || !player || !player->Object()) return;
            if (m_GO->GetTransform()->Position().z - player->GetWorldPosZ() <= 1.5f) NextState();
            break;
        }
        case LadderState::Ladder_ShowMoney: ShowMoney(); break;
        case LadderState::Ladder_OnShowMoney: LayBricks(dt); break;
        case LadderState::Ladder_Dance:
            m_DanceDelay = 2.5f;
            NextState();
            break;
        case LadderState::Ladder_OnDance: OnDance(dt); break;
        case LadderState::Ladder_DownMultiple: DownMultiple(); break;
        case LadderState::Ladder_OnDownMultiple: OnDownMultiple(dt); break;
        case LadderState::Ladder_PlayerMove: PlayerMove(dt); break;
        default: break;
    }
}

void LadderRoad::ShowMoney() {
    Player* player = Player::Current();
    int m = ClampMultiple(player ? player->CalculationMultiple() : 1);
    m_CurMultiple = m;
    // Each multiplier above 1 costs m_MultipleNum bricks. Were that 10, multiplier 3 would give 20
    // bricks for a rise of two heights, so each would climb a tenth of m_Height.
    m_Num = m_MultipleNum * (m - 1);
    // Multiplier 1 lays no brick: the steps stay 0 rather than 0 / 0.
    m_NormalizedY = m_Num > 0 ? m_Height * static_cast<float>(m - 1) / static_cast<float>(m_Num) : 0.f;
    m_NormalizedZ = m_Num > 0 ? m_Widht * static_cast<float>(m - 1) / static_cast<float>(m_Num) : 0.f;
    NextState();
    RunOutcome& outcome = PlayHooks::Instance().outcome;
    outcome.m_Multiple = m;
    // 1 to 5 give level 1, 6 to 10 level 2, 11 to 15 level 3 and 16 to 20 level 4.
    outcome.m_MultipleLevel = std::min((m - 1) / 5 + 1, 4);
    if (TrusteeshipMode* tm = Sequence()) {
        tm->m_EndZ = StairWorldZ(m) + m_Widht * static_cast<float>(m) - 1.f;
        tm->SetBrickPrice(static_cast<float>(m_Num));
    }
    // Comes after the outcome is set, because ShowGameInUI reads its level.
    BuildCar();
}

void LadderRoad::LayBricks(float dt) {
    if (m_Index >= m_Num) {
        NextState();
        return;
    }
    m_CurTime += dt;
    if (m_CurTime < m_Interval) return;
    // Subtracting keeps the surplus time for the next brick. A call lays one brick at most, so a
    // long frame is caught up over the following calls.
    m_CurTime -= m_Interval;
    engine::Vec3 base = m_GO ? m_GO->GetTransform()->Position() : engine::Vec3(0.f);
    float i = static_cast<float>(m_Index + 1);
    engine::Vec3 at(base.x, base.y + m_NormalizedY * i + 0.5f, base.z + m_NormalizedZ * i);
    ItemManager::Instance().CreateItem("20001", at, 3, true);
    if (TrusteeshipMode* tm = Sequence()) tm->UseMoney();
    ++m_Index;
    PlaySound("Stair");
}

void LadderRoad::OnDance(float dt) {
    m_DanceDelay -= dt;
    if (m_DanceDelay > 0.f) return;
    IsLockFlag = false;
    NextState();
    PlayHooks& hooks = PlayHooks::Instance();
    // Only multipliers from 16 up get the turntable, and the lock then holds PlayerMove until
    // TurntableEnd.
    if (hooks.outcome.m_MultipleLevel == 4) {
        CameraManager::Instance().SetCamera(3);
        if (hooks.showTurntable) hooks.showTurntable();
        m_DanceDelay = 1.5f;
        IsLockFlag = true;
    }
}

void LadderRoad::DownMultiple() {
    int m = m_CurMultiple;
    if (m == 20) {
        if (engine::GameObject* top = Landing(4)) top->SetActive(true);
    } else {
        HideLevel();
        // Landing(level + 1) is the landing of the reached level: multiplier 12 is level 3, so
        // landing 3 is placed at 12 heights less 0.55 and 12 widths along.
        int level = std::min(PlayHooks::Instance().outcome.m_MultipleLevel - 1, 3);
        if (engine::GameObject* landing = Landing(level + 1)) {
            landing->SetActive(true);
            landing->GetTransform()->SetLocalPosition(
                {0.f, m_Height * static_cast<float>(m) - 0.55f, m_Widht * static_cast<float>(m)});
        }
        m_CurDownTime = 0.f;
        m_DownTime = 1.f;
    }
    NextState();
}

void LadderRoad::OnDownMultiple(float dt) {
    m_CurDownTime += dt;
    // The time is clamped and the stairs are still moved in this call, so they end exactly at
    // their final height.
    if (m_DownTime <= m_CurDownTime) {
        m_CurDownTime = m_DownTime;
        NextState();
    }
    if (m_DownTime <= 0.f) return;
    // With multiplier 17, i runs from 0 to 2, and stairs 18, 19 and 20 end one, two and three
    // heights below zero in local y. At 20 the loop does not run.
    for (int i = 0; i <= 19 - m_CurMultiple; ++i) {
        engine::GameObject* stair = Stair(m_CurMultiple + 1 + i);
        if (!stair) continue;
        engine::Transform* tf = stair->GetTransform();
        engine::Vec3 p = tf->LocalPosition();
        tf->SetLocalPosition({p.x, -(m_Height * static_cast<float>(i + 1) * m_CurDownTime) / m_DownTime, p.z});
    }
}

void LadderRoad::PlayerMove(float dt) {
    Player* player = Player::Current();
    TrusteeshipMode* tm = Sequence();
    // The lock is tested before the delay is reduced, so the delay does not run out while the
    // turntable is up.
    if (!player || !tm || tm->GetTrusteeshipFlow() != TrusteeshipFlow::State_EndRun || IsLockFlag) return;
    m_DanceDelay -= dt;
    if (m_DanceDelay > 0.f) return;
    PlayHooks& hooks = PlayHooks::Instance();
    if (hooks.hideTurntable) hooks.hideTurntable();
    NextState();
    CameraManager::Instance().SetCamera(2);
    player->SetPath(m_Path);
    // Extra distance for the end point: 17 by default; on path 0 at level 4 it is 12 with a car
    // offer and 22 without.
    float b = 17.f;
    if (m_Path == 1) {
        PlaySound("sound_x4");
    } else if (m_Path == 2) {
        PlaySound("sound_x3");
    } else if (hooks.outcome.m_MultipleLevel == 4) {
        if (IsShowADUI()) {
            b = 12.f;
            CameraManager::Instance().SetCamera(4);
        } else {
            b = 22.f;
            PlaySound("sound_x5_1");
        }
    }
    tm->m_EndZ = StairWorldZ(m_CurMultiple) + m_Widht * static_cast<float>(m_CurMultiple) + b;
    tm->StartSroll();
}

void LadderRoad::TurntableEnd() {
    IsLockFlag = false;
    GameController* controller = GameController::Find();
    // The sign is dropped: -40 becomes 40 and gives path 1, 30 also gives 1, and 65 or more gives
    // 2.
    float a = std::fabs(controller ? controller->m_TurntableAngle : 0.f);
    m_Path = a < 30.f ? 0 : a < 65.f ? 1 : 2;
}

// ---------------------------------------------------------------- cars

bool LadderRoad::IsSafeModelName(const std::string& model) {
    // The name is appended to Car/ as a template path, so a name that is empty, holds a separator
    // or colon, or contains two dots in a row is refused.
    if (model.empty() || model.find("..") != std::string::npos) return false;
    return model.find_first_of("/\\:") == std::string::npos;
}

void LadderRoad::BuildCar() {
    const std::vector<int>& cars = MyDataManager::GetCarLst();
    // A car without a table row is skipped but keeps its place, so the others do not shift.
    for (size_t n = 0; n < cars.size(); ++n) {
        if (const ActorDataCarData* row = ActorDataCarDataManager::Instance().Find(cars[n]))
            BuildCar(row->Model, static_cast<int>(n), false);
    }
    ShowGameInUI();
}

void LadderRoad::BuildCar(const std::string& Model, int Index, bool IsAnim) {
    if (Index < 0 || Index >= kCarPoints) return;
    if (!IsSafeModelName(Model)) {
        GameLog::Error("LadderRoad: car model \"{0}\" is not a car template name, the car is not built", Model);
        return;
    }
    engine::Ref<engine::GameObject> point = m_CarPointLst[static_cast<size_t>(Index)];
    float yaw = Index % 2 == 0 ? 130.f : -130.f;
    // The callback takes the point by value and nothing of the ladder, so it can run after the
    // ladder is gone; an empty point ends it.
    ResmgrNative::Instance().PreLoadObject("Car/" + Model, [point, yaw, IsAnim](std::shared_ptr<const engine::ObjectTemplate> tpl) {
        if (!tpl || !point) return;
        engine::GameObject* car = engine::Templates::Instantiate(*tpl, point->GetTransform());
        if (!car) return;
        engine::Transform* tf = car->GetTransform();
        tf->SetLocalPosition(engine::Vec3(0.f));
        tf->SetLocalEulerAngles({0.f, yaw, 0.f});
        if (IsAnim) {
            tf->SetLocalScale(engine::Vec3(1.f));
        } else {
            tf->SetLocalScale(engine::Vec3(0.f));
            engine::Tweens::Scale(tf, 1.f, 1.f);
        }
    });
}

void LadderRoad::ShowGameInUI() {
    const auto& setPoint = PlayHooks::Instance().setCarPoint;
    if (!setPoint) return;
    // The count of owned cars is also the index of the next free point: with 3 cars that is index
    // 3, the fourth point.
    size_t n = MyDataManager::GetCarLst().size();
    if (n > 5 || PlayHooks::Instance().outcome.m_MultipleLevel != 4 || n >= m_CarPointLst.size())
        setPoint(nullptr);
    else
        setPoint(m_CarPointLst[n].Get());
}

// Searches onward from the car offered last, past those already unlocked, and does not wrap round;
// -1 means none is left.
int LadderRoad::NextOfferedCar() const {
    const auto& rows = ActorDataCarDataManager::Instance().ActorDataCarDadas();
    for (size_t i = static_cast<size_t>(std::max(0, MyDataManager::EndingShowADUICarIndex() + 1)); i < rows.size(); ++i)
        if (rows[i] && !rows[i]->IsUnLock()) return static_cast<int>(i);
    return -1;
}

bool LadderRoad::IsShowADUI() const {
    if (MyDataManager::EndingShowADUICount() % 2 != 0) return false;
    return NextOfferedCar() >= 0;
}

bool LadderRoad::ShowADUI() {
    int found = NextOfferedCar();
    if (found < 0) return false;
    const ActorDataCarData* car = ActorDataCarDataManager::Instance().ActorDataCarDadas()[static_cast<size_t>(found)];
    // Stored before the offer opens, so a car that is turned down is passed over next time.
    MyDataManager::SetEndingShowADUICarIndex(found);
    const auto& open = PlayHooks::Instance().openCarOffer;
    if (!open) return false;
    // The weak handle and the car's id let onGet run after the ladder is gone: the car is still
    // unlocked, and the building part is skipped when lock() returns null.
    std::weak_ptr<LadderRoad*> self = m_Self;
    int carId = car->Id;
    auto onGet = [self, carId] {
        const ActorDataCarData* row = ActorDataCarDataManager::Instance().Find(carId);
        if (row) row->SetIsUnLock(true);
        // Read before AddCar, so it is the index of the new car's point.
        size_t n = MyDataManager::GetCarLst().size();
        auto ladder = self.lock();
        if (row && n <= 5 && ladder) {
            LadderRoad& road = **ladder;
            PlaySound("sound_x5_2");
            if (n < road.m_CarPointLst.size() && road.m_CarPointLst[n])
                RunServices::Instance().PlayEffect(EffectType::Effect_Silkribbon,
                                                 road.m_CarPointLst[n]->GetTransform()->Position(), 0.5f);
            MyDataManager::AddCar(row->Id);
            road.BuildCar(row->Model, static_cast<int>(n), false);
            road.ShowGameInUI();
        }
        if (TrusteeshipMode* tm = Sequence()) tm->m_EndDelayTime = 3.f;
    };
    auto onClose = [] {
        if (TrusteeshipMode* tm = Sequence()) tm->m_EndDelayTime = 0.5f;
    };
    open(*car, onGet, onClose);
    return true;
}

}  // namespace game
