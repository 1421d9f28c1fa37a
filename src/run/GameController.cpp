/*
 * Carries a run from runner creation to close. Update passes the frame time to Step, which
 * refreshes the view, advances effects and money levels and, while play is on, moves the runner,
 * ladder and magnet. CreatePlayer has to come before play, since it makes the runner and the
 * follow object. Close parks the runner and makes Step return early until a new runner is made or
 * Start runs. Hooks from RunServices may be unset, so they are tested before use.
 */
#include "run/GameController.h"

#include <algorithm>
#include <cmath>

#include "data/MyDataManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/SoundManager.h"
#include "run/CameraManager.h"
#include "run/ItemFunction.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"
#include "run/RunMath.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
engine::Ref<GameController>& Registered() {
    static engine::Ref<GameController> instance;
    return instance;
}
}  // namespace

GameController* GameController::Find() { return Registered().Get(); }

void GameController::Awake() {
    Registered() = this;
    if (const auto& create = RunServices::Instance().createMagnet) m_MF = create();
}

void GameController::OnDestroy() {
    // A newer controller may have registered itself before this one is destroyed; the test keeps
    // its entry intact.
    if (Registered().Get() == this) Registered().Reset();
}

void GameController::Start() {
    m_IsClose = false;
    RunServices& services = RunServices::Instance();
    if (services.flow) {
        // The flow calls back into this controller here: GameManager resets GameTimer through
        // ClearAllDatas before it loads the song.
        if (const SongData* song = services.flow->CurrentSongData()) services.flow->InitCurrentSongData(*song);
    }
    if (UIRoot* root = UIRoot::Find(); root && !root->CommonComponentExists()) root->CreateCommonComponent();
}

void GameController::Update() { Step(engine::Time::DeltaTime()); }

void GameController::SetIsPlay(bool value) {
    _isPlay = value;
    if (!m_player) return;
    // On a turntable the runner stays idle although play is on, so _isPlay and the runner's state
    // can differ.
    bool run = value && !RoadManager::Instance().IsTurntable();
    m_player->SetState(run ? PlayerState::State_Run : PlayerState::State_Idle);
}

void GameController::InitNoteAndMp3() {
    SetIsPlay(false);
    CreatePlayer();
    // The previous song's pictures that nothing shows any more.
    engine::TextureLibrary::Instance().UnloadUnused();
    // With the mark at -100, a runner at z 0 is 100 ahead, well over m_SpacingZ, so the next
    // ShowUpdate makes a pass at once.
    m_ShowPosZ = kForcePass;
}

void GameController::CreatePlayer() {
    RunServices& services = RunServices::Instance();
    CameraManager::Instance().SetCameraAngle(2, 0.f);
    MagnetStop();
    m_floor = 0;
    m_TurntableAngle = 0.f;
    // Before the new runner takes the steering input the old one gives back when destroyed.
    m_ClosedPlayer.reset();
    m_player.reset();
    if (services.createPlayer) m_player = services.createPlayer();
    if (!m_player) GameLog::Error("GameController: no runner could be made");
    if (m_Obj) engine::GameObject::Destroy(m_Obj.Get());
    m_Obj = engine::GameObject::Create("PlayerFollow");
    if (m_player) m_player->Init();
    m_IsClose = false;
    m_ShowLength = GlobalFunc::Is2GGame() ? kShowLengthLowEnd : kShowLength;
}

float GameController::RunnerZ() const { return HasLiveRunner() ? m_player->GetPosZ() : 0.f; }

// Both ends count as visible: with the runner at 20 and a length of 80, z from 20 to 100 is shown
// and anything behind the runner is not.
bool GameController::IsShow(float z) const {
    if (!HasLiveRunner()) return false;
    float runner = m_player->GetPosZ();
    return runner <= z && z <= runner + m_ShowLength;
}

void GameController::ShowUpdate() {
    if (!HasLiveRunner()) return;
    float z = m_player->GetPosZ();
    // A pass costs a walk over road and items, so it waits for more than 8 units of travel. The
    // mark takes the runner's real position: after a pass at 8.3 the next comes beyond 16.3.
    if (z - m_ShowPosZ > m_SpacingZ) {
        RoadManager::Instance().ShowUpdate();
        ItemManager::Instance().ShowUpdate();
        m_ShowPosZ = z;
    }
}

bool GameController::OnStorey(const IRunner& runner) {
    const engine::Vec3 p = runner.LocalPosition();
    // Above 7 m counts whatever the road; the storey itself stands lower (about 6 m), so a
    // runner above the storey height with the storey's road under it has reached it too.
    if (p.y > 7.f) return true;
    const RoadManager& road = RoadManager::Instance();
    return p.y > RoadManager::m_StoreyHeight && road.IsInHeightRoad(p) && !road.FindRoadHide(p, true);
}

void GameController::Step(float dt) {
    m_ClosedPlayer.reset();
    RunServices& services = RunServices::Instance();
    ShowUpdate();
    if (m_IsClose) return;
    // Effects and money levels sit before the play test, so they keep moving while the run is
    // paused.
    if (services.effects) services.effects->Update(dt);
    if (services.itemLevelUpdate) services.itemLevelUpdate(dt);
    if (!_isPlay) return;
    // Once set to 1 the floor stays there until CreatePlayer, even if the runner comes down again;
    // GameWin reports it.
    if (m_floor == 0 && HasLiveRunner() && !m_player->IsTrusteeshipMode()) m_floor = OnStorey(*m_player) ? 1 : 0;
    GameTimer += dt;
    if (HasLiveRunner()) {
        m_player->Update(dt);
        // The runner's update can win the run and reach Close, which moves m_player away; going on
        // would dereference null.
        if (!HasLiveRunner()) return;
        if (m_player->IsTrusteeshipMode()) {
            if (m_Obj) m_Obj->GetTransform()->SetPosition(m_player->Object()->GetTransform()->Position());
        }
        RoadManager& road = RoadManager::Instance();
        if (road.GetProgress() >= 1.f) {
            // The mode starts once, on the first step with full progress, while the ladder is
            // updated on each step from then on.
            if (!m_player->IsTrusteeshipMode()) m_player->StartTrusteeshipMode();
            road.LadderUpdate(dt);
        }
    }
    if (m_MF) m_MF->MagnetUpdate(dt);
}

void GameController::PlayerDeadCallback(bool IsFallDown) {
    RunServices& services = RunServices::Instance();
    CameraManager::Instance().SetFollow(nullptr);
    if (services.flow) services.flow->PlayerDead(IsFallDown);
    if (m_player) m_PlayerPassingZ = m_player->LocalPosition().z;
}

void GameController::Revive() {
    MagnetStop();
    // Forces a fresh view pass at the next step, even if the runner has not moved 8 units since
    // the last one.
    m_ShowPosZ = kForcePass;
    if (m_player) m_player->Revive(2.f);
    RoadManager::Instance().Revive();
    ItemManager::Instance().Revive();
    SoundManager::GetOrCreate()->BackOffPlaySound(2.f);
    // PlayerDeadCallback took the camera off the runner; this puts it back.
    if (HasLiveRunner()) CameraManager::Instance().SetFollow(m_player->Object()->GetTransform());
    ItemFunction::Instance().ReduceCount = 0;
}

// Read money and ratios before calling this, as GameWin does: without runner and map both ratios
// return 0.
void GameController::Close() {
    if (HasLiveRunner()) m_player->Object()->SetActive(false);
    m_ClosedPlayer = std::move(m_player);
    m_Map.reset();
    m_IsClose = true;
}

void GameController::MagnetStart() {
    if (m_MF) m_MF->MagnetStart();
}

void GameController::MagnetStop() {
    if (m_MF) m_MF->MagnetStop();
}

float GameController::GetMoneyRatio() const {
    if (!m_Map || !m_player) return 0.f;
    return m_Map->MoneyRatio(m_player->Money());
}

float GameController::GetMoney2Ratio() const {
    if (!m_Map || !m_player) return 0.f;
    return m_Map->MoneyRatio2(m_player->MoneyItemCount());
}

int GameController::DiamondsFor(float ratio, int moneyAddPercent) {
    // std::clamp would let NaN through, because its comparisons are all false, so NaN is turned
    // into 0 first.
    float r = std::isnan(ratio) ? 0.f : std::clamp(ratio, 0.f, 1.f);
    // Widened to 64 bits so that adding 100 cannot overflow an int. A ratio of 0.5 with 20 percent
    // gives 500 * 120 / 100 = 600 diamonds.
    float bonus = static_cast<float>(static_cast<int64_t>(moneyAddPercent) + 100);
    return TruncToInt(r * 1000.f * bonus / 100.f);
}

int GameController::ScoreToDiamond() const { return DiamondsFor(GetMoneyRatio(), MyDataManager::MoneyAddPercent()); }

void GameController::SetIngameDebugActive(bool isOpen) {
    if (IngameDebug) IngameDebug->SetActive(isOpen);
}

}  // namespace game
