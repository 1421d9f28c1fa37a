/*
 * Implements colour blending, conversion between Euler angles and quaternions, and small scalar
 * helpers; ToEuler undoes FromEuler up to equivalent angles, so (120, 0, 0) comes back as about
 * (60, 180, 180).
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quat FromEuler(const Vec3& degrees) {
    Vec3 r = degrees * kDeg2Rad;
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0) w += 360.f;
    // Adding 360 to a tiny negative value rounds to 360 itself, so values this close become 0 and
    // the result stays below 360.
    if (w >= 360.f - 1e-4f) w = 0.f;
    return w;
}
}  // namespace

Vec3 ToEuler(const Quat& q) {
    // Inverse of FromEuler (rotation matrix R = Ry * Rx * Rz).
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push this just past 1, where asin gives NaN.
    sx = std::fmax(-1.f, std::fmin(1.f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about the same axis, so Z is set to 0 and Y
        // takes both: (90, 30, 10) gives about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    // Avoids dividing by zero; a > b works, as InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    if (a == b) return 0.f;
    return Clamp01((v - a) / (b - a));
}

}  // namespace math
}  // namespace engine
