/*
 * Grows, tests and transforms axis-aligned boxes, going through min and max corners to merge and
 * back to centre and extents to store.
 */
#include "engine/render/Bounds.h"

#include <algorithm>

namespace engine {

void Bounds::Encapsulate(const Vec3& point) {
    Bounds b = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    *this = b;
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // The absolute matrix maps extents directly: cheaper than eight corners, same box.
    Vec3 c = Vec3(m * Vec4(center, 1.f));
    Vec3 e{0.f};
    // glm indexes by column first. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

}  // namespace engine
