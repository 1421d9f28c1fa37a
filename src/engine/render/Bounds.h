#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center{0.f};
    Vec3 extents{0.f};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.f; }
    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vec3& point) const;
    // The box around this one after an affine transform (eight corners).
    Bounds Transformed(const Mat4& matrix) const;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
