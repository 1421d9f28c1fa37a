#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "run/IntervalIndex.h"

namespace game {

enum class RoadType { RoadType_None = 0, RoadType_Road = 1 };

// One hole or bump span of one lane: times in ms, its z rectangle (x 0 to 1, y standing for
// z) and, for a bump, how many rows it has handed out so far.
struct RoadData {
    float Min = 0;
    float Max = 0;  // 0 while a bump is open
    engine::Rect R;
    int Index = 0;

    // The raise of the bump's next row (a profile rising 0.3 a row to at most 0.9 and back).
    float GetHeight();
};

// Ten span lists: 0-4 ground lanes 1-5, 5-9 storey lanes 1-5.
using LaneSpans = std::array<std::vector<RoadData>, 10>;

// The z extents of each lane's spans, indexed so a tile finds its spans without a pass
// over every span of the road.
struct LaneSpanIndex {
    explicit LaneSpanIndex(const LaneSpans& spans);
    std::array<IntervalIndex, 10> lanes;
};

// A 4 m tile of five lanes by four rows of 1 m cells (numbered 1-20, row 0 the far end),
// with border pieces along the outer lanes. It borrows a pooled object while shown.
class Road {
public:
    static constexpr int kCellCount = 20;
    static constexpr float kStoreyHeight = 5.f;

    void Init(const engine::Vec3& V3, RoadType RT);
    void SetStorey(bool storey) { m_IsStoreyHeight = storey; }
    void SetHide(const LaneSpans& HRDLst);
    void SetHeight(LaneSpans& HRDLst);
    // The same with the spans indexed once for all tiles (the index must describe HRDLst).
    void SetHide(const LaneSpans& HRDLst, const LaneSpanIndex& index);
    void SetHeight(LaneSpans& HRDLst, const LaneSpanIndex& index);

    void Show();
    void Hide();
    void ShowUpdate();

    float GetCurHeight(const engine::Vec3& V3) const;
    bool IsHide(const engine::Vec3& V3) const;

    // Passing: shown whole, holes and all borders filled (a revive made the runner go back over it).
    void SetPassing();

    bool IsInRoad(const engine::Vec3& V3, bool IsStoreyHeight) const;
    bool IsInRoad(const engine::Rect& r) const;
    engine::Vec3 CalculationPos() const;
    static int StartHeight(int x) { return 4 - x; }

    engine::GameObject* Object() const { return m_GO.Get(); }
    const engine::Vec3& Position() const { return m_Pos; }
    const engine::Rect& Span() const { return m_Rect; }
    bool IsStorey() const { return m_IsStoreyHeight; }
    bool IsPassing() const { return m_IsPassing; }
    RoadType Type() const { return m_Type; }
    void SetType(RoadType type) { m_Type = type; }
    const std::vector<int>& HiddenCells() const { return m_HideLst; }
    const std::vector<float>& CellHeights() const { return m_HeightLst; }

    // Cell number of covered near-end row i in lane L.
    static int CellOf(int lane, int nearRow) { return lane + 15 - 5 * nearRow; }

private:
    // Near-end rows [first, end) of this tile that the span rectangle covers.
    std::pair<int, int> CoveredRows(const engine::Rect& span) const;
    void ApplyBorders(engine::GameObject& tile, bool showAll) const;

    engine::Ref<engine::GameObject> m_GO;
    std::vector<int> m_HideLst;
    std::vector<float> m_HeightLst;
    engine::Rect m_Rect;
    bool m_IsPassing = false;
    engine::Vec3 m_Pos{0.f};
    RoadType m_Type = RoadType::RoadType_Road;
    bool m_IsStoreyHeight = false;
    std::unordered_map<int, int> m_BianKuangIndex;
};

}  // namespace game
