/*
 * Records where a moving object has been and computes bounds for trails and lines. Sample drops
 * expired points from the front of the queue and adds new ones at the back, which keeps it in time
 * order.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

float TrailRenderer::WidthAt(float t) const {
    t = math::Clamp01(t);
    return startWidth_ + (endWidth_ - startWidth_) * t;
}

float TrailRenderer::NormalizedAge(const Point& p) const {
    // Avoids dividing by a zero lifetime; every point then counts as tail.
    if (time_ <= 0.f) return 1.f;
    return math::Clamp01(static_cast<float>((now_ - p.time) / time_));
}

void TrailRenderer::Sample(double now) {
    // NormalizedAge measures against this time, so ages stand still between samples.
    now_ = now;
    while (!points_.empty() && now - points_.front().time > time_) points_.pop_front();
    if (!emitting_ || !GetTransform()) return;
    Vec3 position = GetTransform()->Position();
    // An object at rest adds nothing until its last point expires; the same call then starts again
    // with a fresh one.
    if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance_)
        points_.push_back({position, now});
}

void TrailRenderer::LateUpdate() { Sample(Time::GameTimeAsDouble()); }

Bounds TrailRenderer::WorldBounds() const {
    if (points_.empty()) return Renderer::WorldBounds();
    Bounds b{points_.front().position, Vec3(0.f)};
    float half = std::max(startWidth_, endWidth_) * 0.5f;
    for (const Point& p : points_) b.Encapsulate(Bounds{p.position, Vec3(half)});
    return b;
}

Vec3 LineRenderer::WorldPoint(size_t index) const {
    if (index >= positions.size()) return Vec3(0.f);
    if (useWorldSpace || !GetTransform()) return positions[index];
    return GetTransform()->TransformPoint(positions[index]);
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty()) return Renderer::WorldBounds();
    Bounds b{WorldPoint(0), Vec3(0.f)};
    float half = std::max(startWidth, endWidth) * 0.5f;
    // The closing segment of a loop joins two points already included, so it needs no extra step.
    for (size_t i = 0; i < positions.size(); ++i) b.Encapsulate(Bounds{WorldPoint(i), Vec3(half)});
    return b;
}

}  // namespace engine
