#include "run/PlayerAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/MyDataManager.h"
#include "foundation/GameLog.h"
#include "run/GameController.h"
#include "run/Item.h"
#include "run/ItemManager.h"
#include "run/Player.h"
#include "run/RoadManager.h"
#include "run/RunMath.h"

namespace game {

namespace {

// How far ahead the autopilot looks for things that would end the run in its lane: the time
// of a two-lane move at the run speed, with a margin.
float DangerAhead() {
    GameController* controller = GameController::Find();
    float speed = controller ? controller->m_ActorSpeed : 10.f;
    return std::max(6.f, speed * 0.7f);
}

bool IsDeadly(ItemType type, int money) {
    int id = Id(type);
    if ((id >= 1101 && id <= 1103) || id == 8888) return true;
    // Saws, the tax booth and the thief kill when they cost more than the runner has.
    if (id == 1104 || id == 1105 || id == 1106) return money < 250 || MyDataManager::OtherChannel() == "118_hard";
    if (id == 1107) return money < 500 || MyDataManager::OtherChannel() == "118_hard";
    return false;
}

bool IsWanted(ItemType type) {
    int id = Id(type);
    // The storey's stairs lead up to the storey's items.
    if (type == ItemType::Item_LadderHeight) return true;
    return id < 1099 || id == 1301 || (id >= 1401 && id <= 1403) || id % 2 == 1;
}

// Items the autopilot does not head for: obstacles, stairs over obstacles, end bricks and signs.
bool IsIgnored(int id) {
    return (id >= 1101 && id <= 1199) || id == 20000 || id == 20001 || id == 20010 || id == 20011 || id == 30000;
}

}  // namespace

void PlayerAI::SetAutoplay(bool on) { MyDataManager::Runtime().isAutoRun = on; }
bool PlayerAI::IsAutoplay() { return MyDataManager::Runtime().isAutoRun; }

void PlayerAI::Init(Player& play) {
    m_play = &play;
    m_TargetRoadZ = TruncToInt(play.GetPosZ()) + 1;
    m_TrackWeight = {{0, 80}, {1, 95}, {2, 100}, {3, 90}, {4, 85}};
    m_IsCalculationRoad = false;
    m_IsCalculationItem = false;
}

bool PlayerAI::OnStorey() const { return m_play->GetPosY() > RoadManager::m_StoreyHeight; }

bool PlayerAI::Climbing() const {
    float y = m_play->GetPosY();
    return y > kClimbHeight && y <= RoadManager::m_StoreyHeight;
}

void PlayerAI::Update(float dt) {
    if (!IsAutoplay() || !m_play) return;
    CalculationRoad();
    CalculationItem();
    // On the stairs (and gliding down from the storey) the runner holds its lane: stepping
    // sideways off the storey's stairs drops it under the storey.
    if (Climbing()) return;
    CalculationTrack();
    Move(dt);
}

void PlayerAI::CalculationRoad() {
    float z = m_play->GetPosZ();
    if (z < static_cast<float>(m_TargetRoadZ)) return;
    m_SureRunRoadTrack.clear();
    const RoadManager& road = RoadManager::Instance();
    for (int i = 0; i < 5; ++i) {
        engine::Vec3 probe(static_cast<float>(i - 2), 0.f, static_cast<float>(m_TargetRoadZ) + m_RoadSearchRange);
        if (!road.FindRoadHide(probe, OnStorey())) m_SureRunRoadTrack.push_back(i);
    }
    m_TargetRoadZ = TruncToInt(z) + 1;
    m_IsCalculationRoad = true;
}

void PlayerAI::CalculationItem() {
    float z = m_play->GetPosZ();
    if (z < m_TargetItemZ) return;
    float best = 9999.f;
    std::vector<Target> kept;
    // Only the items of the level the runner is on: storey items from the ground are out of
    // reach, and so is the ground from the storey.
    const bool storey = OnStorey();
    for (const auto& owned : ItemManager::Instance().Items()) {
        const Item& item = *owned;
        int id = Id(item.m_Type);
        if (!item.IsShow() || item.GetPosZ() < z || item.m_IsStoreyHeight != storey) continue;
        if (IsIgnored(id)) continue;
        float d = item.GetPosZ() - z;
        if (d < best) {
            best = d;
            kept.clear();
            kept.push_back({item.m_AudioTrack - 1, id, item.GetPosZ()});
            m_TargetItemZ = item.GetPosZ();
        } else if (d == best) {
            kept.push_back({item.m_AudioTrack - 1, id, item.GetPosZ()});
        }
    }
    if (!kept.empty()) m_ItemData = std::move(kept);
    m_SureRunItemTrack.clear();
    for (const Target& t : m_ItemData)
        if (IsWanted(static_cast<ItemType>(t.kind))) m_SureRunItemTrack.push_back(t.lane);
    m_IsCalculationItem = true;
}

bool PlayerAI::IsLaneSafe(int lane) const {
    float x = static_cast<float>(lane - 2);
    float z = m_play->GetPosZ();
    const RoadManager& road = RoadManager::Instance();
    bool storey = m_play->GetPosY() > 5.f;
    for (float ahead = 0.5f; ahead <= m_RoadSearchRange + 0.01f; ahead += 0.5f)
        if (road.FindRoadHide({x, 0.f, z + ahead}, storey)) return false;
    int money = m_play->GetMoney();
    float reach = DangerAhead();
    for (const auto& owned : ItemManager::Instance().Items()) {
        const Item& item = *owned;
        if (item.m_Use || item.m_IsStoreyHeight != storey) continue;
        float dz = item.GetPosZ() - z;
        if (dz < -0.5f || dz > reach) continue;
        // The thief stands across the road; the rest block their own lane.
        bool inLane = item.m_Type == ItemType::Item_Raillng7 || item.m_AudioTrack - 1 == lane;
        if (inLane && IsDeadly(item.m_Type, money)) return false;
    }
    return true;
}

int PlayerAI::NearestSafeLane(int lane) const {
    for (int step = 0; step <= 4; ++step) {
        for (int candidate : {lane - step, lane + step}) {
            if (candidate < 0 || candidate > 4) continue;
            if (IsLaneSafe(candidate)) return candidate;
        }
    }
    return lane;
}

void PlayerAI::CalculationTrack() {
    if (m_IsCalculationItem) {
        int lane = 0;
        int weight = 0;
        std::string lanes;
        for (int t : m_SureRunItemTrack) {
            lanes += std::to_string(t) + ",";
            auto w = m_TrackWeight.find(t);
            if (w != m_TrackWeight.end() && w->second > weight) {
                weight = w->second;
                lane = t;
            }
        }
        GameLog::Debug(lanes);
        bool onRoad = false;
        for (int t : m_SureRunRoadTrack) onRoad = onRoad || t == lane;
        if (onRoad) {
            m_IsCalculationItem = false;
            m_TargetTrack = lane;
            m_TargetX = static_cast<float>(lane - 2);
        }
    }
    // The chosen lane is left for the nearest safe one while something deadly lies in it.
    int safe = NearestSafeLane(m_TargetTrack);
    if (safe != m_TargetTrack) {
        m_TargetTrack = safe;
        m_TargetX = static_cast<float>(safe - 2);
    }
    // The runner sweeps every lane between it and the target: it only goes as far as the
    // lanes on the way are safe, and waits there until the way clears.
    m_TargetX = static_cast<float>(ReachableLane(m_TargetTrack) - 2);
}

int PlayerAI::ReachableLane(int target) const {
    float x = m_play->GetPosX();
    int here = std::clamp(static_cast<int>(std::lround(x)) + 2, 0, 4);
    if (here == target) return target;
    int step = target > here ? 1 : -1;
    // Half way between lanes the body still covers the lane it leaves.
    if (std::fabs(x - static_cast<float>(here - 2)) > 0.05f && !IsLaneSafe(here)) return target;
    int reach = here;
    while (reach != target && IsLaneSafe(reach + step)) reach += step;
    return reach;
}

void PlayerAI::Move(float dt) {
    float x = m_play->GetPosX();
    if (x == m_TargetX) return;
    float step = m_MoveSpeed * dt;
    float d = m_TargetX - x;
    float next = std::fabs(d) <= step ? m_TargetX : x + std::copysign(step, d);
    m_play->AIMove(next);
}

}  // namespace game
