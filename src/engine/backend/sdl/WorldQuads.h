#pragma once

#include "engine/backend/sdl/QuadStream.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}

namespace engine::gl {

// Camera-facing axes in world space, for billboards and ribbons.
struct Billboard {
    Vec3 right{1.f, 0.f, 0.f};
    Vec3 up{0.f, 1.f, 0.f};
    Vec3 cameraPosition{0.f};
    static Billboard FromView(const Mat4& view, const Vec3& cameraPosition);
};

// Turn world renderers into streamed triangles. Each returns false when there was
// nothing to draw (no sprite, no particles, fewer than two points).
bool AddSprite(QuadStream& out, const SpriteRenderer& sprite, GLuint texture, const Color& materialColor);
bool AddParticles(QuadStream& out, const ParticleSystem& system, const QuadState& state, const Color& materialColor,
                  const Billboard& billboard);
bool AddTrail(QuadStream& out, const TrailRenderer& trail, const QuadState& state, const Color& materialColor,
              const Billboard& billboard);
bool AddLine(QuadStream& out, const LineRenderer& line, const QuadState& state, const Color& materialColor,
             const Billboard& billboard);

// The x (or y) stops of a 9-slice: outer edges and the border insets, clamped so the
// borders never cross when the size is smaller than both borders.
struct SliceStops {
    float position[4];
    float uv[4];
};
SliceStops MakeSliceStops(float start, float size, float borderStart, float borderEnd, float uvStart, float uvSize,
                          float uvBorderStart, float uvBorderEnd);

}  // namespace engine::gl
