/*
 * Turns sprites, particles, trails and lines into coloured, textured vertices in world space and
 * appends them to a QuadStream. Sprites lie in their own transform's plane, while particles use
 * the camera axes in a Billboard, and trails and lines go through one shared ribbon builder.
 * Colours are multiplied by the material colour before they are streamed. Sprites build their own
 * QuadState from the texture; the other three take the caller's.
 */
#include "engine/backend/sdl/WorldQuads.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::gl {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

QuadVertex At(const Mat4& m, float x, float y, float u, float v, const Color& c) {
    return {Vec3(m * Vec4(x, y, 0.f, 1.f)), {u, v}, c};
}

// A ribbon through `points` facing the camera; width and colour per point.
template <class PointAt>
bool AddRibbon(QuadStream& out, size_t count, const QuadState& state, const Billboard& billboard, PointAt pointAt) {
    // One point has no direction, and the divisor count - 1 below must not be zero. With zero
    // points pointAt is never called.
    if (count < 2) return false;
    std::vector<QuadVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(count * 2);
    indices.reserve((count - 1) * 6);
    for (size_t i = 0; i < count; ++i) {
        auto [position, width, color] = pointAt(i);
        // The direction at a point runs from its previous neighbour to its next one, which smooths
        // the bends; an end point stands in for its own missing neighbour.
        Vec3 next = std::get<0>(pointAt(i + 1 < count ? i + 1 : i));
        Vec3 previous = std::get<0>(pointAt(i > 0 ? i - 1 : i));
        Vec3 along = next - previous;
        Vec3 toCamera = billboard.cameraPosition - position;
        Vec3 side = glm::cross(along, toCamera);
        float length = glm::length(side);
        // The cross product vanishes when the neighbouring points coincide or the ribbon runs
        // straight at the camera; the fallback avoids a division by zero.
        side = length > 1e-6f ? side / length : billboard.right;
        side *= width * 0.5f;
        float v = static_cast<float>(i) / static_cast<float>(count - 1);
        vertices.push_back({position - side, {0.f, v}, color});
        vertices.push_back({position + side, {1.f, v}, color});
        if (i + 1 < count) {
            // Each point owns two vertices, so segment 1 joins vertices 2 and 3 to 4 and 5 as
            // triangles 2, 3, 5 and 5, 4, 2.
            auto a = static_cast<uint32_t>(i * 2);
            indices.insert(indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
        }
    }
    out.AddTriangles(state, vertices.data(), vertices.size(), indices.data(), indices.size());
    return true;
}

}  // namespace

Billboard Billboard::FromView(const Mat4& view, const Vec3& cameraPosition) {
    // Rows of the view rotation are the camera axes in world space.
    Billboard b;
    // glm indexes the column first, so a fixed second index walks along a row.
    b.right = glm::normalize(Vec3(view[0][0], view[1][0], view[2][0]));
    b.up = glm::normalize(Vec3(view[0][1], view[1][1], view[2][1]));
    b.cameraPosition = cameraPosition;
    return b;
}

SliceStops MakeSliceStops(float start, float size, float borderStart, float borderEnd, float uvStart, float uvSize,
                          float uvBorderStart, float uvBorderEnd) {
    float total = borderStart + borderEnd;
    // With size 1 and borders 1 and 3, k is 0.25 and the borders become 0.25 and 0.75, so the
    // inner stops meet. The uv insets are not scaled, so the whole border image is squeezed into
    // the smaller space.
    if (total > std::fabs(size) && total > 0.f) {
        float k = std::fabs(size) / total;
        borderStart *= k;
        borderEnd *= k;
    }
    return {{start, start + borderStart, start + size - borderEnd, start + size},
            {uvStart, uvStart + uvBorderStart, uvStart + uvSize - uvBorderEnd, uvStart + uvSize}};
}

bool AddSprite(QuadStream& out, const SpriteRenderer& renderer, GLuint texture, const Color& materialColor) {
    auto sprite = renderer.GetSprite();
    if (!sprite || !sprite->texture) return false;
    const Mat4& m = renderer.GetTransform()->LocalToWorldMatrix();
    Rect local = renderer.LocalRect();
    Rect uv = sprite->UvRect();
    Color c = Multiply(renderer.GetColor(), materialColor);
    QuadState state{texture, false, BlendMode::Alpha, true};

    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    if (renderer.FlipX()) std::swap(u0, u1);
    if (renderer.FlipY()) std::swap(v0, v1);
    if (renderer.DrawMode() == SpriteDrawMode::Sliced && sprite->HasBorder()) {
        // Borders are in texture pixels: 16 pixels at 100 per unit are 0.16 units in position and,
        // on a texture 64 pixels wide, 0.25 in u. The fallback keeps the division valid.
        float ppu = sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 100.f;
        float tw = static_cast<float>(sprite->texture->Width()), th = static_cast<float>(sprite->texture->Height());
        const Vec4& b = sprite->border;  // left, bottom, right, top
        SliceStops xs = MakeSliceStops(local.x, local.width, b.x / ppu, b.z / ppu, u0, u1 - u0, b.x / tw, b.z / tw);
        SliceStops ys = MakeSliceStops(local.y, local.height, b.y / ppu, b.w / ppu, v0, v1 - v0, b.y / th, b.w / th);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                out.AddQuad(state, At(m, xs.position[i], ys.position[j], xs.uv[i], ys.uv[j], c),
                            At(m, xs.position[i], ys.position[j + 1], xs.uv[i], ys.uv[j + 1], c),
                            At(m, xs.position[i + 1], ys.position[j + 1], xs.uv[i + 1], ys.uv[j + 1], c),
                            At(m, xs.position[i + 1], ys.position[j], xs.uv[i + 1], ys.uv[j], c));
        return true;
    }
    float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
    out.AddQuad(state, At(m, x0, y0, u0, v0, c), At(m, x0, y1, u0, v1, c), At(m, x1, y1, u1, v1, c),
                At(m, x1, y0, u1, v0, c));
    return true;
}

bool AddParticles(QuadStream& out, const ParticleSystem& system, const QuadState& state, const Color& materialColor,
                  const Billboard& billboard) {
    const auto& particles = system.Particles();
    if (particles.empty()) return false;
    for (const Particle& p : particles) {
        Vec3 centre = system.WorldPosition(p);
        float half = p.size * 0.5f;
        float angle = p.rotation * math::kDeg2Rad;
        float cs = std::cos(angle), sn = std::sin(angle);
        // Turning by 90 degrees makes right the camera's up and up the camera's left. Both already
        // hold half the size, so the corners are plain sums.
        Vec3 right = (billboard.right * cs + billboard.up * sn) * half;
        Vec3 up = (billboard.up * cs - billboard.right * sn) * half;
        Color c = Multiply(p.color, materialColor);
        out.AddQuad(state, {centre - right - up, {0.f, 0.f}, c}, {centre - right + up, {0.f, 1.f}, c},
                    {centre + right + up, {1.f, 1.f}, c}, {centre + right - up, {1.f, 0.f}, c});
    }
    return true;
}

bool AddTrail(QuadStream& out, const TrailRenderer& trail, const QuadState& state, const Color& materialColor,
              const Billboard& billboard) {
    const auto& points = trail.Points();
    return AddRibbon(out, points.size(), state, billboard, [&](size_t i) {
        // Oldest first in the list; the gradient runs from the head (newest).
        float t = trail.NormalizedAge(points[i]);
        // Width and colour follow the point's age, whereas the ribbon's v follows its index, which
        // starts at the oldest point.
        return std::tuple<Vec3, float, Color>(points[i].position, trail.WidthAt(t),
                                              Multiply(trail.ColorAt(t), materialColor));
    });
}

bool AddLine(QuadStream& out, const LineRenderer& line, const QuadState& state, const Color& materialColor,
             const Billboard& billboard) {
    size_t n = line.positions.size();
    // A loop repeats its first point: four points give a count of five, and index 4 wraps to 0
    // through i % n below. Two points stay an open line.
    size_t count = line.loop && n > 2 ? n + 1 : n;
    return AddRibbon(out, count, state, billboard, [&](size_t i) {
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
        float width = line.startWidth + (line.endWidth - line.startWidth) * t;
        return std::tuple<Vec3, float, Color>(line.WorldPoint(i % n), width,
                                              Multiply(line.colorGradient.Evaluate(t), materialColor));
    });
}

}  // namespace engine::gl
