/*
 * Turns lane spans of holes and bumps into cell data for one tile, and shows that data on a pooled
 * object while the tile is in view. Init and SetStorey come before SetHide and SetHeight, because
 * the storey flag selects the lanes they read. GetCurHeight and IsHide answer from the stored
 * cells, so they also work while no object is shown. Show must rewrite the whole object, as it may
 * still carry the holes and raises of another tile.
 */
#include "run/Road.h"

#include <algorithm>
#include <string>

#include "run/GameController.h"
#include "run/RoadManager.h"
#include "run/RunMath.h"

namespace game {

// Each call hands out one row and advances Index, so calls must come in order from near to far. A
// height of 6 gives 0.3, 0.6, 0.9, 0.9, 0.6, 0.3 and then 0. The rise is tested first, so a
// two-row bump gives 0.3 and 0.6.
float RoadData::GetHeight() {
    int n = CeilToInt(R.height);
    if (Index >= n) return 0.f;
    int k = Index;
    float raise;
    if (k < 2) {
        raise = 0.3f * static_cast<float>(k + 1);
    } else {
        int r = n - k;
        raise = r <= 2 ? 0.3f * static_cast<float>(r) : 0.9f;
    }
    ++Index;
    return raise;
}

void Road::Init(const engine::Vec3& V3, RoadType RT) {
    m_Pos = V3;
    // V3.z is the centre of the tile, so the span runs from 2 m before it to 2 m after it.
    m_Rect = engine::Rect{0.f, V3.z - 2.f, 1.f, 4.f};
    m_Type = RT;
    // Maps edge cells to border pieces: lane 5 cells to pieces 1-4 and lane 1 cells to pieces 5-8.
    m_BianKuangIndex = {{5, 1}, {10, 2}, {15, 3}, {20, 4}, {1, 5}, {6, 6}, {11, 7}, {16, 8}};
}

// A row that is only partly touched counts as covered. For a tile starting at z 6 and a span from
// 7.5 to 9.2, first is 1 and end is 4, so rows 1 to 3 are covered.
std::pair<int, int> Road::CoveredRows(const engine::Rect& span) const {
    float start = m_Rect.y;
    int first = std::max(0, TruncToInt(span.y - start));
    int end = std::min(4, CeilToInt(span.YMax() - start));
    return {first, end};
}

// Spans are added in list order, because SetHide and SetHeight use the index's numbers as
// positions in the same list. The lists must not be reordered or have their extents changed
// afterwards.
LaneSpanIndex::LaneSpanIndex(const LaneSpans& spans) {
    for (size_t k = 0; k < spans.size(); ++k) {
        for (const RoadData& span : spans[k]) lanes[k].Add(span.R.y, span.R.YMax());
        lanes[k].Build();
    }
}

void Road::SetHide(const LaneSpans& HRDLst) { SetHide(HRDLst, LaneSpanIndex(HRDLst)); }

void Road::SetHeight(LaneSpans& HRDLst) { SetHeight(HRDLst, LaneSpanIndex(HRDLst)); }

void Road::SetHide(const LaneSpans& HRDLst, const LaneSpanIndex& index) {
    size_t base = m_IsStoreyHeight ? 5 : 0;
    for (int lane = 1; lane <= 5; ++lane) {
        // Lane 2 reads list 1 on the ground and list 6 on the storey.
        size_t k = base + static_cast<size_t>(lane - 1);
        index.lanes[k].ForEachCandidate(m_Rect.y, m_Rect.YMax(), [&](size_t s) {
            const RoadData& span = HRDLst[k][s];
            // The index offers candidates only, so the real overlap is tested here before any row
            // is marked.
            if (!Overlaps(span.R, m_Rect)) return;
            auto [first, end] = CoveredRows(span.R);
            for (int i = first; i < end; ++i) m_HideLst.push_back(CellOf(lane, i));
        });
    }
}

// Cells without a bump stay at 0. A bump that crosses a tile border continues from its own Index,
// so tiles must be processed in rising z or the profile comes out in the wrong order.
void Road::SetHeight(LaneSpans& HRDLst, const LaneSpanIndex& index) {
    size_t offset = m_HeightLst.size();
    m_HeightLst.resize(offset + kCellCount, 0.f);
    size_t base = m_IsStoreyHeight ? 5 : 0;
    for (int lane = 1; lane <= 5; ++lane) {
        size_t k = base + static_cast<size_t>(lane - 1);
        index.lanes[k].ForEachCandidate(m_Rect.y, m_Rect.YMax(), [&](size_t s) {
            RoadData& span = HRDLst[k][s];
            if (!Overlaps(span.R, m_Rect)) return;
            auto [first, end] = CoveredRows(span.R);
            for (int i = first; i < end; ++i)
                m_HeightLst[offset + static_cast<size_t>(CellOf(lane, i) - 1)] = span.GetHeight();
        });
    }
}

void Road::ApplyBorders(engine::GameObject& tile, bool showAll) const {
    static const char* const kGroups[] = {"BianKuang1", "BianKuang2"};
    engine::Transform* groups[2] = {tile.GetTransform()->Find(kGroups[0]), tile.GetTransform()->Find(kGroups[1])};
    // All border pieces are switched on first, since the pooled object may come from a tile that
    // had some of them off.
    for (engine::Transform* group : groups) {
        if (!group) continue;
        for (int piece = 1; piece <= 4; ++piece)
            if (engine::Transform* p = group->Find(std::to_string(piece))) p->GetGameObject()->SetActive(true);
    }
    if (showAll) return;
    for (int cell : m_HideLst) {
        if (engine::Transform* c = tile.GetTransform()->Find(std::to_string(cell))) c->GetGameObject()->SetActive(false);
        auto border = m_BianKuangIndex.find(cell);
        if (border == m_BianKuangIndex.end()) continue;
        int number = border->second;
        engine::Transform* group = groups[number <= 4 ? 0 : 1];
        if (!group) continue;
        // Pieces 5-8 are numbered 1-4 inside the second group. Hidden cell 11 maps to piece 7,
        // which is child "3" of BianKuang2.
        if (engine::Transform* p = group->Find(std::to_string(number <= 4 ? number : number - 4)))
            p->GetGameObject()->SetActive(false);
    }
}

// Does nothing when an object is already held. If the pool has none to give, the tile stays
// unshown and a later ShowUpdate tries again.
void Road::Show() {
    if (m_GO || m_Type == RoadType::RoadType_None) return;
    RoadManager& manager = RoadManager::Instance();
    engine::GameObject* tile = manager.GetObj();
    if (!tile) return;
    m_GO = tile;
    manager.NoteShown(this, true);
    engine::Vec3 place = m_Pos;
    if (m_IsStoreyHeight) place.y += kStoreyHeight;
    tile->GetTransform()->SetLocalPosition(place);
    static const std::array<std::string, kCellCount> kCellNames = [] {
        std::array<std::string, kCellCount> names;
        for (int i = 0; i < kCellCount; ++i) names[static_cast<size_t>(i)] = std::to_string(i + 1);
        return names;
    }();
    for (int i = 0; i < kCellCount; ++i) {
        engine::Transform* cell = tile->GetTransform()->Find(kCellNames[static_cast<size_t>(i)]);
        if (!cell) continue;
        if (!cell->GetGameObject()->ActiveSelf()) cell->GetGameObject()->SetActive(true);
        // Written for flat cells too, because the pooled object may still hold the raise of its
        // last tile.
        float raise = static_cast<size_t>(i) < m_HeightLst.size() ? m_HeightLst[static_cast<size_t>(i)] : 0.f;
        cell->SetLocalPosition(engine::Vec3(0.f, raise, 0.f));
    }
    // A passing tile is the road a revived runner goes back over: whole, borders included,
    // so no piece of a pooled object's earlier holes shows through.
    ApplyBorders(*tile, m_IsPassing);
}

void Road::Hide() {
    if (!m_GO || m_Type == RoadType::RoadType_None) {
        // A tile whose pooled object went with its scene has nothing to give back.
        if (m_GO.IsDestroyed()) m_GO.Reset();
        return;
    }
    RoadManager& manager = RoadManager::Instance();
    // The object goes back before the reference is reset, while it can still be reached through
    // m_GO.
    manager.ReturnObj(m_GO.Get());
    manager.NoteShown(this, false);
    m_GO.Reset();
}

// The tile is kept while either test point is in view: a tile centred at 20 is tested at 18 and
// 28. With no controller it is hidden.
void Road::ShowUpdate() {
    GameController* controller = GameController::Find();
    if (controller && (controller->IsShow(m_Pos.z - 2.f) || controller->IsShow(m_Pos.z + 8.f)))
        Show();
    else
        Hide();
}

float Road::GetCurHeight(const engine::Vec3& V3) const {
    float X = V3.x - m_Pos.x + 2.5f;
    float Z = V3.z - m_Pos.z - 2.f;
    // Z is negative inside the tile, so subtracting five per whole metre counts rows from the far
    // end. On a tile centred at 8, the point x -1, z 6.5 gives 1 + 15 = 16, which is cell 17. An
    // index outside the list returns 0 without the storey height.
    int index = TruncToInt(X) - 5 * TruncToInt(Z);
    if (index < 0 || index >= static_cast<int>(m_HeightLst.size())) return 0.f;
    float height = m_HeightLst[static_cast<size_t>(index)];
    return m_IsStoreyHeight ? height + kStoreyHeight : height;
}

bool Road::IsHide(const engine::Vec3& V3) const {
    // The road a revived runner goes back over has no holes, whatever its object shows.
    if (m_IsPassing) return false;
    // Gives the cell number counted from 1, as stored in m_HideLst: x -1, z 6.5 on a tile centred
    // at 8 gives 2 + 15 = 17.
    int cell = TruncToInt(V3.x - m_Pos.x + 2.f) + 1 - 5 * TruncToInt(V3.z - m_Pos.z - 2.f);
    return std::find(m_HideLst.begin(), m_HideLst.end(), cell) != m_HideLst.end();
}

// The type is set as well, because Show refuses a tile of type None. An object already on screen
// changes only after Hide and Show.
void Road::SetPassing() {
    m_IsPassing = true;
    m_Type = RoadType::RoadType_Road;
}

bool Road::IsInRoad(const engine::Vec3& V3, bool IsStoreyHeight) const {
    // The far edge is excluded, so two tiles that meet do not both claim the border. Only z and
    // the storey count here, not x.
    return m_IsStoreyHeight == IsStoreyHeight && V3.z >= m_Rect.y && V3.z < m_Rect.YMax();
}

bool Road::IsInRoad(const engine::Rect& r) const { return Overlaps(m_Rect, r); }

engine::Vec3 Road::CalculationPos() const {
    engine::Vec3 centre = m_Pos;
    if (m_IsStoreyHeight) centre.y += kStoreyHeight;
    return centre;
}

}  // namespace game
