/*
 * Builds the road of a run from the note rows of its map and keeps pooled objects only on the
 * tiles near the runner. ResourceLoad clears the previous run and requests the templates, which
 * BuildRoad dereferences and so needs loaded. BuildRoad lays the tiles, cuts holes and bumps into
 * them and sorts them into lookups. m_RoadLst owns the tiles, while the shown list keeps pointers
 * to them and the lookups keep their positions, so it must not be reordered once built. After that
 * ShowUpdate moves the visible window and the Find methods answer height and hole queries.
 */
#include "run/RoadManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/ResmgrNative.h"
#include "run/ColliderTirgger.h"
#include "run/EngineRelease.h"
#include "run/GameController.h"
#include "run/NoteData.h"
#include "run/RunMath.h"
#include "run/SceneSetting.h"

namespace game {

namespace {
// Idle tile objects are moved here rather than switched off.
const engine::Vec3 kParked(RoadManager::kParkedCoordinate);

// Adds a span to a lane list, joining it to a last span that ends exactly where it starts.
void AddJoined(std::vector<RoadData>& list, float start, float end) {
    // Exact comparison works for neighbouring rows, as both values come from the same whole-number
    // time. Holes at rows 1000 and 1200, followed by a row at 1400, become one span from 1000 to
    // 1400.
    if (!list.empty() && list.back().Max == start) {
        list.back().Max = end;
        return;
    }
    list.push_back(RoadData{start, end, {}, 0});
}
}  // namespace

// The tiles are hidden while they still exist, then everything that points at them is emptied too,
// since the shown list holds raw pointers into m_RoadLst. Templates already loaded are kept for
// the next run.
void RoadManager::ResourceLoad() {
    for (auto& road : m_RoadLst) road->Hide();
    m_RoadLst.clear();
    m_HeightRoadLst.clear();
    m_IdleObjLst.clear();
    m_ShownLst.clear();
    m_ViewIndex.Clear();
    m_GroundLookup.Clear();
    m_StoreyLookup.Clear();
    m_LadderCla.reset();
    m_LadderObj.Reset();
    m_ColliderObj.Reset();
    BindRunToEngine();
    if (!m_RoadManagerObj) m_RoadManagerObj = engine::GameObject::Create("RoadManager");
    if (!m_ResourceObj)
        ResmgrNative::Instance().PreLoadObject("Road/Road", [this](auto obj) { m_ResourceObj = std::move(obj); });
    if (!m_ResourceLadderObj)
        ResmgrNative::Instance().PreLoadObject("Road/LadderRoad",
                                               [this](auto obj) { m_ResourceLadderObj = std::move(obj); });
}

// At a speed of 10, 4 m cost 400 ms. The minimum of 1 makes the tile loops end, because their
// budget falls on every pass.
int RoadManager::CostMs(float metres) const { return std::max(1, TruncToInt(metres / m_Speed * 1000.f)); }

// The returned reference stays valid while m_RoadLst grows, as each tile has its own allocation.
Road& RoadManager::AddTile(float z, bool storey) {
    auto road = std::make_unique<Road>();
    road->Init(engine::Vec3(0.f, 0.f, z), RoadType::RoadType_Road);
    road->SetStorey(storey);
    m_RoadLst.push_back(std::move(road));
    return *m_RoadLst.back();
}

// The order of the steps matters. The ground comes first because its last two tiles set the end
// and ladder points, the colliders need the final tile count, and the holes need the road sections
// and storey stretches. A speed of 0 or less becomes 10.
void RoadManager::BuildRoad(const std::shared_ptr<Map>& _map, float speed) {
    m_Map = _map;
    m_Speed = speed > 0.f ? speed : 10.f;
    BindRunToEngine();
    if (!m_RoadManagerObj) m_RoadManagerObj = engine::GameObject::Create("RoadManager");
    BuildGroundTiles();
    BuildStoreyTiles();
    BuildColliders();
    BuildHolesAndBumps();
    BuildLadder();
    BuildLookup();
    // Fills the pool ahead of the run, so that showing a tile seldom has to instantiate one.
    for (int i = 0; i < m_PreCount; ++i) {
        engine::GameObject* obj = engine::Templates::Instantiate(*m_ResourceObj, m_RoadManagerObj->GetTransform());
        if (!obj) break;
        SetMaterial(*obj);
        ReturnObj(obj);
    }
    for (size_t i = 0; i < m_RoadLst.size() && i < 2; ++i) m_RoadLst[i]->Show();
}

void RoadManager::BuildGroundTiles() {
    m_SRoadTLst.clear();
    m_EndPoint = 0.f;
    m_SRoadTLst.push_back({RoadType::RoadType_Road, 0});
    int reached = 0;
    bool open = false;
    for (const auto& row : m_Map->m_NoteData) {
        // The running maximum keeps section times from going backwards when a row is out of order.
        reached = std::max(reached, row->StartTime);
        bool gap = false;
        for (int lane = 1; lane <= 5 && !gap; ++lane) gap = ChartCell::IsMarker(row->Cell(lane), ChartMarker::Gap);
        if (!gap) continue;
        // Gap rows work as a switch: the first opens a gap and the next closes it. One marker in
        // any ground lane is enough, and several in one row still count once.
        open = !open;
        m_SRoadTLst.push_back({open ? RoadType::RoadType_None : RoadType::RoadType_Road, reached});
    }
    // The road runs on for 1600 ms after the last row, which is 16 m at a speed of 10. This entry
    // also closes a gap left open.
    m_SRoadTLst.push_back({RoadType::RoadType_Road, reached + 1600});

    // An extra tile behind the start. Gap sections get ordinary tiles as well; BuildHolesAndBumps
    // later cuts them out of all five ground lanes.
    AddTile(-4.f, false);
    int budget = 0;
    int j = 0;
    for (size_t i = 0; i + 1 < m_SRoadTLst.size(); ++i) {
        // What a section overshoots is carried into the next one, so rounding to whole tiles does
        // not add up along the road.
        budget += m_SRoadTLst[i + 1]._Time - m_SRoadTLst[i]._Time;
        do {
            AddTile(4.f * static_cast<float>(j), false);
            // The first tile is centred on 0 and only its front 2 m count. At a speed of 10 a
            // section of 1000 ms costs 200 + 400 + 400, so it gets tiles at 0, 4 and 8 and ends at
            // z 10.
            budget -= CostMs(j == 0 ? 2.f : 4.f);
            ++j;
        } while (budget > 0);
    }
    // The list has at least two tiles here, the one at -4 and one from the loop. This has to be
    // read before storey tiles are appended.
    m_EndPoint = m_RoadLst[m_RoadLst.size() - 2]->Position().z;
    m_LadderPoint = m_RoadLst.back()->Position().z;
}

void RoadManager::BuildStoreyTiles() {
    std::vector<float> times;
    for (const auto& row : m_Map->m_NoteData) {
        for (int lane = 6; lane <= 10; ++lane) {
            if (ChartCell::IsMarker(row->Cell(lane), ChartMarker::Storey)) {
                times.push_back(static_cast<float>(row->StartTime));
                break;
            }
        }
    }
    // Storey rows are taken in pairs as start and end. A last one without a partner is dropped.
    for (size_t i = 0; i + 1 < times.size(); i += 2) m_HeightRoadLst.emplace_back(times[i], times[i + 1]);
    for (const engine::Vec2& stretch : m_HeightRoadLst) {
        int budget = TruncToInt(stretch.y - stretch.x);
        int b = 0;
        do {
            // The centre is 2 m past the start, so the near edge of the first tile lies exactly
            // where the stretch begins. A stretch of 1000 ms at a speed of 10 takes three tiles
            // and runs 2 m past its end.
            AddTile(4.f * static_cast<float>(b) + TimeToZ(m_Speed, stretch.x) + 2.f, true);
            budget -= CostMs(4.f);
            ++b;
        } while (budget > 0);
    }
}

// The length counts storey tiles too, so the boxes reach beyond the ground road. With 100 tiles L
// is 400, and the walls are centred at 198 to run from z -2 to 398.
void RoadManager::BuildColliders() {
    engine::GameObject* parent = engine::GameObject::Create("Collider", m_RoadManagerObj->GetTransform());
    m_ColliderObj = parent;
    float L = 4.f * static_cast<float>(m_RoadLst.size());
    auto box = [&](const char* name, engine::Vec3 size, engine::Vec3 centre, bool trigger) {
        engine::GameObject* obj = engine::GameObject::Create(name, parent->GetTransform());
        auto* collider = obj->AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        collider->SetCenter(centre);
        collider->SetIsTrigger(trigger);
        return obj;
    };
    box("AirWallLeft", {0.1f, 10.f, L}, {2.6f, 0.f, L / 2.f - 2.f}, false);
    box("AirWallRight", {0.1f, 10.f, L}, {-2.6f, 0.f, L / 2.f - 2.f}, false);
    // The trigger lies from 0.5 to 1.5 below the road, where a runner who drops through a hole
    // passes it.
    engine::GameObject* gameOver = box("GameOver", {5.f, 1.f, L}, {0.f, -1.f, L / 2.f - 2.f}, true);
    auto* relay = gameOver->AddComponent<ColliderTirgger>();
    relay->Init(false, [] {
        // A runner already down stays down: a second death would lose its saved money.
        GameController* controller = GameController::Find();
        if (!controller || (controller->m_player && controller->m_player->IsDead())) return;
        controller->PlayerDeadCallback(false);
    }, nullptr, ColliderTirgger::kItemMask);
    // A solid floor with its top at -5.5, well below the trigger.
    box("GameBottomCollider", {5.f, 1.f, L}, {0.f, -6.f, L / 2.f - 4.f}, false);
}

void RoadManager::BuildHolesAndBumps() {
    LaneSpans holes;
    LaneSpans bumps;
    const NoteRows& rows = m_Map->m_NoteData;
    for (size_t r = 0; r < rows.size(); ++r) {
        float start = static_cast<float>(rows[r]->StartTime);
        // A hole lasts until the next row. The last row has no next one, so its hole has no
        // length.
        float end = static_cast<float>(r + 1 < rows.size() ? rows[r + 1]->StartTime : rows[r]->StartTime);
        for (int lane = 1; lane <= 10; ++lane) {
            const std::string& cell = rows[r]->Cell(lane);
            size_t k = static_cast<size_t>(lane - 1);
            if (ChartCell::IsMarker(cell, ChartMarker::Hole)) {
                AddJoined(holes[k], start, end);
            } else if (ChartCell::IsMarker(cell, ChartMarker::Bump)) {
                // Bump markers work in pairs: markers at 1000 and 1600 make one bump, and a third
                // opens a new one. A Max of 0 marks the open one.
                if (!bumps[k].empty() && bumps[k].back().Max == 0.f)
                    bumps[k].back().Max = start;
                else
                    bumps[k].push_back(RoadData{start, 0.f, {}, 0});
            }
        }
    }
    for (const engine::Vec2& stretch : m_HeightRoadLst) {
        // Cuts the storey from 2 m to 5 m past the end of the stretch in all its lanes, which
        // covers tiles that overhang. An end at 3000 ms with a speed of 10 gives a hole from 3200
        // to 3500.
        float from = static_cast<float>(TruncToInt(stretch.y + 2.f / m_Speed * 1000.f));
        float to = static_cast<float>(TruncToInt(stretch.y + 5.f / m_Speed * 1000.f));
        for (size_t k = 5; k < 10; ++k) AddJoined(holes[k], from, to);
    }
    for (size_t i = 0; i + 1 < m_SRoadTLst.size(); ++i) {
        if (m_SRoadTLst[i]._Type != RoadType::RoadType_None) continue;
        for (size_t k = 0; k < 5; ++k)
            AddJoined(holes[k], static_cast<float>(m_SRoadTLst[i]._Time), static_cast<float>(m_SRoadTLst[i + 1]._Time));
    }
    // The rectangles are worked out only after all joining is done, since AddJoined changes Max.
    // They must be ready before the indexes below are built from them.
    for (LaneSpans* lists : {&holes, &bumps}) {
        for (auto& list : *lists) {
            for (RoadData& span : list) {
                float z0 = TimeToZ(m_Speed, span.Min);
                float z1 = TimeToZ(m_Speed, span.Max);
                span.R = engine::Rect{0.f, z0, 1.f, z1 - z0};
            }
        }
    }
    const LaneSpanIndex holeIndex(holes);
    const LaneSpanIndex bumpIndex(bumps);
    for (auto& road : m_RoadLst) road->SetHide(holes, holeIndex);
    // Tiles of one storey were added in rising z, which the row counter in each bump relies on.
    // GetHeight changes only that counter, so bumpIndex stays valid.
    for (auto& road : m_RoadLst) road->SetHeight(bumps, bumpIndex);
}

// The ladder first stands near the start, at z 3, and SetLadderPos moves it to the end of the
// road. Without a createLadder service there is only the object, and the ladder calls further down
// do nothing.
void RoadManager::BuildLadder() {
    engine::GameObject* obj = engine::Templates::Instantiate(*m_ResourceLadderObj, m_RoadManagerObj->GetTransform());
    if (!obj) {
        GameLog::Error("RoadManager: the end ladder could not be made");
        return;
    }
    obj->GetTransform()->SetLocalPosition(engine::Vec3(0.f, 0.f, 3.f));
    m_LadderObj = obj;
    if (const auto& create = RunServices::Instance().createLadder) {
        m_LadderCla = create();
        if (m_LadderCla) m_LadderCla->Init(obj);
    }
    if (GlobalFunc::Is2GGame()) SetLadderPos();
}

// The view index is keyed by tile centre and holds both storeys. The two lookups are keyed by the
// near edge, as FindTile searches by where a span starts. Each is sorted once after all tiles are
// in.
void RoadManager::BuildLookup() {
    m_ViewIndex.Reserve(m_RoadLst.size());
    for (size_t i = 0; i < m_RoadLst.size(); ++i) {
        const Road& road = *m_RoadLst[i];
        m_ViewIndex.Add(road.Position().z, i);
        (road.IsStorey() ? m_StoreyLookup : m_GroundLookup).Add(road.Span().y, i);
    }
    m_ViewIndex.Sort();
    m_GroundLookup.Sort();
    m_StoreyLookup.Sort();
}

void RoadManager::SetLadderPos() {
    // m_LadderPoint is the centre of the last ground tile, so 2 m more is its far edge.
    if (m_LadderObj) m_LadderObj->GetTransform()->SetLocalPosition(engine::Vec3(0.f, 0.f, m_LadderPoint + 2.f));
}

void RoadManager::ShowUpdate() {
    // The shown tiles first, so the ones left behind give their objects back before the
    // tiles ahead take one.
    std::vector<Road*> shown = m_ShownLst;
    for (Road* road : shown) road->ShowUpdate();
    GameController* controller = GameController::Find();
    if (!controller) return;
    // A tile is tested at centre - 2 and centre + 8; the margin only widens the candidates,
    // the tile's own test decides.
    float from = controller->RunnerZ();
    // With the runner at 50 and a show length of 40 this asks for tiles centred from 41 to 93.
    for (const auto& entry : m_ViewIndex.Range(from - 9.f, from + controller->m_ShowLength + 3.f))
        m_RoadLst[entry.id]->ShowUpdate();
}

float RoadManager::GetProgress() const {
    GameController* controller = GameController::Find();
    if (!controller || !controller->m_player || !controller->m_player->Object()) return 0.f;
    // Measured against the second-last ground tile and not clamped, so the value can pass 1.
    return controller->m_player->GetPosZ() / m_EndPoint;
}

const Road* RoadManager::FindTile(float z, bool IsStoreyHeight) const {
    const ViewIndex& lookup = IsStoreyHeight ? m_StoreyLookup : m_GroundLookup;
    const Road* best = nullptr;
    size_t bestIndex = 0;
    // Every span is 4 m long, so only starts in (z - 4, z] can hold z; the margin absorbs rounding.
    for (const auto& entry : lookup.Range(z - m_RoadLenght - 1.f, z)) {
        const Road& road = *m_RoadLst[entry.id];
        // Where tiles overlap, the one built first wins, whatever order the lookup returns them
        // in.
        if (z >= road.Span().y && z < road.Span().YMax() && (!best || entry.id < bestIndex)) {
            best = &road;
            bestIndex = entry.id;
        }
    }
    return best;
}

float RoadManager::FindRoadHeight(const engine::Vec3& V3, bool IsStoreyHeight) const {
    const Road* road = FindTile(V3.z, IsStoreyHeight);
    return road ? road->GetCurHeight(V3) : 0.f;
}

bool RoadManager::FindRoadHide(const engine::Vec3& V3, bool IsStoreyHeight) const {
    const Road* road = FindTile(V3.z, IsStoreyHeight);
    // A place with no tile counts as a hole, whereas FindRoadHeight gives 0 for it.
    return road ? road->IsHide(V3) : true;
}

bool RoadManager::IsInHeightRoad(const engine::Vec3& V3) const { return FindTile(V3.z, true) != nullptr; }

float RoadManager::GetNoneHeitht(float PosZ) const {
    float d = 2.f * m_Speed;
    for (const engine::Vec2& stretch : m_HeightRoadLst) {
        float e = TimeToZ(m_Speed, stretch.y);
        if (e < PosZ && PosZ < e + d) {
            // The height falls along a cosine over the distance run in two seconds after a storey
            // ends. At a speed of 10 that is 20 m: 5.5 right after the end, 2.75 after 10 m and 0
            // after 20 m.
            float f = (d - (PosZ - e)) / d;
            return 5.5f * (1.f - std::cos(std::numbers::pi_v<float> * f)) / 2.f;
        }
    }
    return 0.f;
}

void RoadManager::Revive() {
    GameController* controller = GameController::Find();
    if (!controller || !controller->m_player) return;
    engine::Vec3 runner = controller->m_player->LocalPosition();
    // Tile spans use x 0 to 1 only, so the rectangle is made 5 wide to overlap them for a runner
    // anywhere between x -3 and 3. Tiles of both storeys are included.
    engine::Rect way{runner.x - 2.f, runner.z, 5.f, controller->m_PlayerPassingZ - runner.z};
    for (auto& road : m_RoadLst) {
        if (!Overlaps(road->Span(), way)) continue;
        road->SetPassing();
        // Shown again, so a tile already on screen loses its holes too.
        road->Hide();
        // Tiles outside the view are shown as well. They enter m_ShownLst, so the next ShowUpdate
        // tests them and gives their objects back.
        road->Show();
    }
}

void RoadManager::LadderUpdate(float dt) {
    if (m_LadderCla) m_LadderCla->Update(dt);
}

void RoadManager::HideLadder() {
    if (m_LadderCla) m_LadderCla->HideLevel();
}

void RoadManager::TurntableEnd() {
    if (m_LadderCla) m_LadderCla->TurntableEnd();
}

bool RoadManager::IsTurntable() const { return m_LadderCla && m_LadderCla->IsLock(); }

// Reuses the object that has been idle longest and drops entries whose object was destroyed. The
// object comes as its last tile left it, so the caller has to reset it. Null means the template or
// the parent is missing, or that instantiation failed.
engine::GameObject* RoadManager::GetObj() {
    while (!m_IdleObjLst.empty()) {
        engine::Ref<engine::GameObject> obj = m_IdleObjLst.front();
        m_IdleObjLst.erase(m_IdleObjLst.begin());
        if (obj) return obj.Get();
    }
    if (!m_ResourceObj || !m_RoadManagerObj) return nullptr;
    engine::GameObject* obj = engine::Templates::Instantiate(*m_ResourceObj, m_RoadManagerObj->GetTransform());
    if (obj) SetMaterial(*obj);
    return obj;
}

void RoadManager::ReturnObj(engine::GameObject* Obj) {
    if (!Obj) return;
    Obj->GetTransform()->SetLocalPosition(kParked);
    m_IdleObjLst.emplace_back(Obj);
}

// Only the border groups get the scene's road material. It is set once when an object is made, and
// ResourceLoad empties the pool so that a new run makes objects with its own scene's material.
void RoadManager::SetMaterial(engine::GameObject& obj) const {
    if (!m_Map) return;
    SceneSetting* setting = SceneSetting::GetOrCreate();
    std::shared_ptr<engine::Material> road = setting ? setting->GetRoadMaterial(m_Map->m_SongData.Scene) : nullptr;
    if (!road) return;
    for (const char* group : {"BianKuang1", "BianKuang2"}) {
        engine::Transform* t = obj.GetTransform()->Find(group);
        if (!t) continue;
        for (auto* renderer : t->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(road);
    }
}

// Removal moves the last entry into the gap, so the list keeps no order. Removing a tile that is
// not listed does nothing.
void RoadManager::NoteShown(Road* road, bool shown) {
    if (shown) {
        m_ShownLst.push_back(road);
        return;
    }
    auto it = std::find(m_ShownLst.begin(), m_ShownLst.end(), road);
    if (it == m_ShownLst.end()) return;
    *it = m_ShownLst.back();
    m_ShownLst.pop_back();
}

}  // namespace game
