#pragma once

#include <deque>

#include "engine/render/Curves.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object. In LateUpdate it samples the transform's world
// position (a new point once the object has moved minVertexDistance) and drops points
// older than Time(). Width and colour run from the head (0, newest) to the tail (1).
//   {"type": "TrailRenderer", "time": 0.5, "startWidth": 0.3, "endWidth": 0,
//    "colorGradient": ["#FFFFFF", "#FFFFFF00"], "material": "Particle"}
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position{0.f};
        double time = 0.0;  // game time it was sampled
    };

    TrailRenderer() : Renderer(RendererKind::Trail) {}

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds > 0.f ? seconds : 0.f; }
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    float WidthAt(float t) const;  // t: 0 head .. 1 tail
    const Gradient& ColorGradient() const { return gradient_; }
    void SetColorGradient(Gradient g) { gradient_ = std::move(g); }
    Color ColorAt(float t) const { return gradient_.Evaluate(t); }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d > 0.f ? d : 0.f; }
    // While false no new points are added; existing ones still expire.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    void Clear() { points_.clear(); }

    // Oldest first.
    const std::deque<Point>& Points() const { return points_; }
    size_t PointCount() const { return points_.size(); }
    // 0 for the newest point, 1 for one that is Time() old.
    float NormalizedAge(const Point& p) const;

    // Samples at game time `now` (LateUpdate calls it with the engine's time).
    void Sample(double now);
    void LateUpdate() override;
    Bounds WorldBounds() const override;

protected:
    void OnRendererEnable() override { points_.clear(); }

private:
    std::deque<Point> points_;
    float time_ = 5.f;
    float startWidth_ = 1.f;
    float endWidth_ = 0.f;
    Gradient gradient_;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    double now_ = 0.0;
};

// A polyline of given points, world space or local to the object.
class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}

    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colorGradient;
    bool useWorldSpace = true;
    bool loop = false;

    Vec3 WorldPoint(size_t index) const;
    Bounds WorldBounds() const override;
};

}  // namespace engine
