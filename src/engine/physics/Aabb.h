#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space: the only shape the physics module works with.
struct Aabb {
    Vec3 min{0.f};
    Vec3 max{0.f};

    static Aabb FromCenterSize(const Vec3& center, const Vec3& size) {
        Vec3 half = glm::abs(size) * 0.5f;
        return {center - half, center + half};
    }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Aabb Expanded(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }
    Aabb Shifted(const Vec3& delta) const { return {min + delta, max + delta}; }
    Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }

    // Boxes that only share a face do not overlap: a body resting on a floor is touching it,
    // not inside it.
    bool Overlaps(const Aabb& o) const {
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y && min.z < o.max.z &&
               max.z > o.min.z;
    }
    bool Contains(const Vec3& p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y && p.z > min.z && p.z < max.z;
    }
};

// Where a ray enters a box: distance along the (unit) direction and the entry face's axis.
struct RayBoxEntry {
    float distance = 0.f;
    int axis = 0;
};

// Slab test. A ray starting inside the box does not hit it (it hits nothing to leave by).
inline bool IntersectRay(const Vec3& origin, const Vec3& direction, float maxDistance, const Aabb& box, RayBoxEntry& entry) {
    float tNear = 0.f, tFar = maxDistance;
    int nearAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (direction[a] == 0.f) {
            if (origin[a] < box.min[a] || origin[a] > box.max[a]) return false;
            continue;
        }
        float inv = 1.f / direction[a];
        float t0 = (box.min[a] - origin[a]) * inv;
        float t1 = (box.max[a] - origin[a]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = a;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0) return false;  // origin inside (or on) the box
    entry.distance = tNear;
    entry.axis = nearAxis;
    return true;
}

}  // namespace engine
