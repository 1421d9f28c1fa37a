#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class Collider;

// A uniform hashed grid of boxes. A query touches only the cells it covers, so its cost
// depends on how crowded the neighbourhood is, not on how many boxes exist (a 20 km road
// costs what a 2 km one does). Boxes spanning too many cells go to a short list every query
// checks. Moving a box costs nothing unless it changes cells.
class BroadPhase {
public:
    using ProxyId = uint32_t;

    explicit BroadPhase(float cellSize = 4.f);

    ProxyId Add(Collider* collider, const Aabb& bounds);
    void Move(ProxyId id, const Aabb& bounds);
    void Remove(ProxyId id);

    Collider* ColliderOf(ProxyId id) const { return proxies_[id].collider; }
    const Aabb& BoundsOf(ProxyId id) const { return proxies_[id].bounds; }
    size_t Count() const { return count_; }

    // Calls f(ProxyId) once for every box whose cells meet `box` (a superset of the boxes that
    // overlap it). The broad phase must not change while a query runs.
    template <class F>
    void Query(const Aabb& box, F&& f);
    // Calls f(ProxyId) for boxes near the segment, in roughly increasing distance; f returns
    // the distance of the nearest hit found so far, which lets the walk stop early.
    template <class F>
    void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance, F&& f);

private:
    struct CellRange {
        int32_t lo[3] = {0, 0, 0};
        int32_t hi[3] = {-1, -1, -1};
        bool operator==(const CellRange&) const = default;
        int64_t CellCount() const {
            return int64_t(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
        }
    };
    struct Proxy {
        Collider* collider = nullptr;
        Aabb bounds;
        CellRange range;
        bool large = false;
        bool used = false;
        uint32_t stamp = 0;
    };

    static constexpr int64_t kMaxCellsPerProxy = 256;

    CellRange RangeOf(const Aabb& box) const;
    static uint64_t Key(int32_t x, int32_t y, int32_t z);
    void Insert(ProxyId id);
    void Erase(ProxyId id);
    template <class F>
    void VisitRange(const CellRange& range, F&& f);

    float cellSize_;
    float inverseCellSize_;
    std::vector<Proxy> proxies_;
    std::vector<ProxyId> freeIds_;
    std::vector<ProxyId> large_;
    std::unordered_map<uint64_t, std::vector<ProxyId>> cells_;
    size_t count_ = 0;
    uint32_t stamp_ = 0;
};

template <class F>
void BroadPhase::VisitRange(const CellRange& range, F&& f) {
    for (int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
        for (int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
            for (int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                for (ProxyId id : it->second) {
                    Proxy& p = proxies_[id];
                    if (p.stamp == stamp_) continue;
                    p.stamp = stamp_;
                    f(id);
                }
            }
}

template <class F>
void BroadPhase::Query(const Aabb& box, F&& f) {
    ++stamp_;
    for (ProxyId id : large_) {
        proxies_[id].stamp = stamp_;
        f(id);
    }
    CellRange range = RangeOf(box);
    if (range.CellCount() > static_cast<int64_t>(cells_.size())) {
        // A query wider than the occupied cells: walking the cells themselves is cheaper.
        for (auto& [key, ids] : cells_)
            for (ProxyId id : ids) {
                Proxy& p = proxies_[id];
                if (p.stamp == stamp_) continue;
                p.stamp = stamp_;
                f(id);
            }
        return;
    }
    VisitRange(range, f);
}

template <class F>
void BroadPhase::QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance, F&& f) {
    ++stamp_;
    float nearest = maxDistance;
    for (ProxyId id : large_) {
        proxies_[id].stamp = stamp_;
        nearest = f(id);
    }
    // Walk the ray in pieces of one cell; a long ray over a sparse world visits the occupied
    // cells instead (parked objects sit 100 km away).
    float piece = cellSize_;
    double pieces = std::ceil(static_cast<double>(maxDistance) / piece);
    if (pieces > static_cast<double>(cells_.size()) || !std::isfinite(maxDistance)) {
        for (auto& [key, ids] : cells_)
            for (ProxyId id : ids) {
                Proxy& p = proxies_[id];
                if (p.stamp == stamp_) continue;
                p.stamp = stamp_;
                f(id);
            }
        return;
    }
    for (float start = 0.f; start < maxDistance && start <= nearest; start += piece) {
        float end = std::min(start + piece, maxDistance);
        Vec3 a = origin + direction * start, b = origin + direction * end;
        VisitRange(RangeOf({glm::min(a, b), glm::max(a, b)}), [&](ProxyId id) { nearest = f(id); });
    }
}

}  // namespace engine
