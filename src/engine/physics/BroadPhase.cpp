/*
 * Files each box under every grid cell it covers, or in large_ when it covers more than
 * kMaxCellsPerProxy. Insert and Erase both work from the proxy's stored range, so Move erases with
 * the old range before storing the new one. Ids index proxies_ and are reused after Remove, so a
 * removed id may later name another box.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Cell coordinates are clamped to +-2^20 cells (4,000 km with 4 m cells).
constexpr int32_t kCellLimit = (1 << 20) - 1;

// Floor keeps cells equal in size across zero: with 4 m cells, -1 lands in cell -1 and 1 in cell
// 0. Clamping comes before the cast, which is undefined for values out of range.
int32_t CellCoord(float v, float inverseCell) {
    float c = std::floor(v * inverseCell);
    if (!(c > -kCellLimit)) return -kCellLimit;  // also NaN
    if (c > kCellLimit) return kCellLimit;
    return static_cast<int32_t>(c);
}
}  // namespace

BroadPhase::BroadPhase(float cellSize) {
    if (!(cellSize > 0.f)) {
        Log::Error("broad phase cell size must be positive; using 4 m");
        cellSize = 4.f;
    }
    cellSize_ = cellSize;
    inverseCellSize_ = 1.f / cellSize;
}

// The offset maps the clamped range to 1 through 2^21 - 1, so each coordinate fits its 21 bits and
// no two cells share a key.
uint64_t BroadPhase::Key(int32_t x, int32_t y, int32_t z) {
    auto field = [](int32_t v) { return static_cast<uint64_t>(v + kCellLimit + 1) & 0x1FFFFFu; };
    return (field(x) << 42) | (field(y) << 21) | field(z);
}

BroadPhase::CellRange BroadPhase::RangeOf(const Aabb& box) const {
    CellRange r;
    for (int a = 0; a < 3; ++a) {
        r.lo[a] = CellCoord(box.min[a], inverseCellSize_);
        r.hi[a] = std::max(r.lo[a], CellCoord(box.max[a], inverseCellSize_));
    }
    return r;
}

BroadPhase::ProxyId BroadPhase::Add(Collider* collider, const Aabb& bounds) {
    ProxyId id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<ProxyId>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[id];
    p = Proxy{};
    p.collider = collider;
    p.bounds = bounds;
    p.range = RangeOf(bounds);
    p.used = true;
    Insert(id);
    ++count_;
    return id;
}

void BroadPhase::Move(ProxyId id, const Aabb& bounds) {
    Proxy& p = proxies_[id];
    p.bounds = bounds;
    CellRange range = RangeOf(bounds);
    if (range == p.range) return;
    Erase(id);
    p.range = range;
    Insert(id);
}

void BroadPhase::Remove(ProxyId id) {
    // A second Remove must not free the id again, or two later boxes would share it.
    if (id >= proxies_.size() || !proxies_[id].used) return;
    Erase(id);
    proxies_[id].used = false;
    proxies_[id].collider = nullptr;
    freeIds_.push_back(id);
    --count_;
}

void BroadPhase::Insert(ProxyId id) {
    Proxy& p = proxies_[id];
    p.large = p.range.CellCount() > kMaxCellsPerProxy;
    if (p.large) {
        large_.push_back(id);
        return;
    }
    const CellRange& r = p.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) cells_[Key(x, y, z)].push_back(id);
}

void BroadPhase::Erase(ProxyId id) {
    Proxy& p = proxies_[id];
    // Order in a list does not matter, so the last entry fills the gap.
    auto removeFrom = [id](std::vector<ProxyId>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (p.large) {
        removeFrom(large_);
        return;
    }
    const CellRange& r = p.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                removeFrom(it->second);
                // Dropping empty cells keeps cells_.size() equal to the occupied cells, which
                // Query and QueryRay use to choose how to walk.
                if (it->second.empty()) cells_.erase(it);
            }
}

}  // namespace engine
