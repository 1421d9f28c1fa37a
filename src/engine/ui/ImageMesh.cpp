/*
 * Builds the vertices of an image from an ImageMeshInput. BuildImageMesh picks a shape routine by
 * type; the routine works out the drawn area, then adds quads or triangles through Builder, and
 * corner colours are multiplied in at the end. Sliced and tiled images fall back to the simple
 * quad when there is no sprite. Nothing here clears the mesh, so the caller does that first, as
 * Graphic::Rebuild does.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

// Limits one TileRegion call, not the whole image: a tiled sprite with borders makes up to nine
// such calls.
constexpr size_t kMaxTiles = 16384;

// Holds references only, so it must not outlive the input or the mesh. Quad takes the minimum and
// maximum corners and emits them bottom-left, top-left, top-right, bottom-right, the winding that
// RadialFill has to match.
struct Builder {
    const ImageMeshInput& in;
    UIMesh& mesh;

    UIVertex Vertex(float x, float y, float u, float v) const { return {{x, y, 0.f}, in.color, {u, v}}; }
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) const {
        mesh.AddQuad(Vertex(x0, y0, u0, v0), Vertex(x0, y1, u0, v1), Vertex(x1, y1, u1, v1), Vertex(x1, y0, u1, v0));
    }
};

Vec4 OuterUV(const ImageMeshInput& in) { return in.sprite ? in.sprite->OuterUV() : Vec4(0, 0, 1, 1); }

// The drawn area: the rect less the sprite's trimmed margins, fitted to its aspect on request.
Rect DrawingRect(const ImageMeshInput& in, bool allowAspect) {
    Rect r = in.rect;
    if (!in.sprite) return r;
    const Sprite& s = *in.sprite;
    Vec2 full = s.Size() + Vec2(s.padding.x + s.padding.z, s.padding.y + s.padding.w);
    if (allowAspect && in.preserveAspect && full.x > 0 && full.y > 0 && r.width > 0 && r.height > 0) {
        float spriteRatio = full.x / full.y, rectRatio = r.width / r.height;
        // The spare space is shared out by the pivot. A 200x100 sprite in a 100x100 rect has ratio
        // 2 against 1, so the height becomes 50, and a pivot of 0.5 leaves 25 below and 25 above.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * in.pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * in.pivot.x;
            r.width = w;
        }
    }
    if (full.x <= 0 || full.y <= 0) return r;
    Vec4 p = s.padding;
    // Padding is in sprite pixels (left, bottom, right, top) and is scaled to the rect. With a
    // full width of 100 pixels drawn 200 units wide, a left padding of 10 moves the left side in
    // by 20.
    return Rect::MinMax(r.x + r.width * p.x / full.x, r.y + r.height * p.y / full.y,
                        r.XMax() - r.width * p.z / full.x, r.YMax() - r.height * p.w / full.y);
}

void Simple(const Builder& b) {
    Rect r = DrawingRect(b.in, true);
    Vec4 uv = OuterUV(b.in);
    b.Quad(r.XMin(), r.YMin(), r.XMax(), r.YMax(), uv.x, uv.y, uv.z, uv.w);
}

// Borders in rect units, shrunk evenly when the rect is smaller than both together.
Vec4 AdjustedBorders(const ImageMeshInput& in, const Rect& r) {
    // Reads the sprite unchecked, so callers must have ruled out null.
    Vec4 border = in.sprite->border * UnitsPerSpritePixel(in);
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? r.width : r.height;
        float sum = border[axis] + border[axis + 2];
        if (size < sum && sum > 0) {
            // Scaling both borders by one factor makes the inner cut lines meet instead of
            // crossing: borders of 30 and 10 in a width of 20 become 15 and 5, leaving a middle of
            // zero width.
            float k = size / sum;
            border[axis] *= k;
            border[axis + 2] *= k;
        }
    }
    return border;
}

void Sliced(const Builder& b) {
    // Without borders there is nothing to slice, and the fallback honours preserveAspect, which
    // the sliced path ignores.
    if (!b.in.sprite || !b.in.sprite->HasBorder()) return Simple(b);
    Rect r = DrawingRect(b.in, false);
    Vec4 border = AdjustedBorders(b.in, r);
    Vec4 outer = b.in.sprite->OuterUV(), inner = b.in.sprite->InnerUV();
    // Positions and UVs are paired by index: cell (x, y) runs from cut x to x + 1 and from y to y
    // + 1. Corners thus keep their border size while the middle row and column stretch.
    float xs[4] = {r.XMin(), r.XMin() + border.x, r.XMax() - border.z, r.XMax()};
    float ys[4] = {r.YMin(), r.YMin() + border.y, r.YMax() - border.w, r.YMax()};
    float us[4] = {outer.x, inner.x, inner.z, outer.z};
    float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!b.in.fillCenter && x == 1 && y == 1) continue;
            b.Quad(xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1]);
        }
}

// Repeats a UV window over a region; the last row and column are cut, with their UVs.
void TileRegion(const Builder& b, Rect region, Vec2 tile, Vec4 uv) {
    if (region.width <= 0 || region.height <= 0) return;
    // A tile without size, as when the borders cover the whole sprite, is stretched once over the
    // region; this also keeps the divisions below off zero.
    if (tile.x <= 0) tile.x = region.width;
    if (tile.y <= 0) tile.y = region.height;
    // The small subtraction stops rounding from adding an empty tile when the division is exact. A
    // region of 100 with tiles of 30 gives 3.33, hence 4 columns; the last is 10 wide and shows
    // the first third of the UV window.
    size_t nx = static_cast<size_t>(std::ceil(region.width / tile.x - 1e-4f));
    size_t ny = static_cast<size_t>(std::ceil(region.height / tile.y - 1e-4f));
    if (nx * ny > kMaxTiles) {
        Log::Error("Image: tiled sprite would need " + std::to_string(nx * ny) + " tiles; stretching it instead");
        b.Quad(region.XMin(), region.YMin(), region.XMax(), region.YMax(), uv.x, uv.y, uv.z, uv.w);
        return;
    }
    for (size_t j = 0; j < ny; ++j) {
        float y0 = region.y + tile.y * static_cast<float>(j);
        float y1 = std::min(y0 + tile.y, region.YMax());
        float v1 = uv.y + (uv.w - uv.y) * (y1 - y0) / tile.y;
        for (size_t i = 0; i < nx; ++i) {
            float x0 = region.x + tile.x * static_cast<float>(i);
            float x1 = std::min(x0 + tile.x, region.XMax());
            float u1 = uv.x + (uv.z - uv.x) * (x1 - x0) / tile.x;
            b.Quad(x0, y0, x1, y1, uv.x, uv.y, u1, v1);
        }
    }
}

void Tiled(const Builder& b) {
    if (!b.in.sprite) return Simple(b);
    const Sprite& s = *b.in.sprite;
    float unit = UnitsPerSpritePixel(b.in);
    Rect r = DrawingRect(b.in, false);
    if (!s.HasBorder()) return TileRegion(b, r, s.Size() * unit, s.OuterUV());
    Vec4 border = AdjustedBorders(b.in, r);
    Vec4 outer = s.OuterUV(), inner = s.InnerUV();
    // The size in rect units of the sprite's middle part, which is what repeats along edges and in
    // the centre.
    Vec2 innerTile = (s.Size() - Vec2(s.border.x + s.border.z, s.border.y + s.border.w)) * unit;
    float xs[4] = {r.XMin(), r.XMin() + border.x, r.XMax() - border.z, r.XMax()};
    float ys[4] = {r.YMin(), r.YMin() + border.y, r.YMax() - border.w, r.YMax()};
    float us[4] = {outer.x, inner.x, inner.z, outer.z};
    float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    // Corners are drawn once; edges repeat along their length; the centre repeats both ways.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!b.in.fillCenter && x == 1 && y == 1) continue;
            Rect cell = Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            // Along an axis where the cell is a border, the tile is as large as the cell and
            // appears once. Cells squeezed to zero size are dropped by TileRegion.
            Vec2 tile{x == 1 ? innerTile.x : cell.width, y == 1 ? innerTile.y : cell.height};
            TileRegion(b, cell, tile, {us[x], vs[y], us[x + 1], vs[y + 1]});
        }
}

// Linear fills cut the quad and its UVs together.
void LinearFill(const Builder& b, const Rect& r, const Vec4& uv) {
    float amount = std::clamp(b.in.fillAmount, 0.f, 1.f);
    float x0 = r.XMin(), x1 = r.XMax(), y0 = r.YMin(), y1 = r.YMax();
    float u0 = uv.x, u1 = uv.z, v0 = uv.y, v1 = uv.w;
    if (b.in.fillMethod == FillMethod::Horizontal) {
        // Any origin other than Right fills from the left. With a width of 200 and an amount of
        // 0.25, a Right origin keeps the last 50 units and the last quarter of the U range, so the
        // picture is cut, not squeezed.
        if (b.in.fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            x0 = x1 - r.width * amount;
            u0 = u1 - (uv.z - uv.x) * amount;
        } else {
            x1 = x0 + r.width * amount;
            u1 = u0 + (uv.z - uv.x) * amount;
        }
    } else {
        if (b.in.fillOrigin == static_cast<int>(OriginVertical::Top)) {
            y0 = y1 - r.height * amount;
            v0 = v1 - (uv.w - uv.y) * amount;
        } else {
            y1 = y0 + r.height * amount;
            v1 = v0 + (uv.w - uv.y) * amount;
        }
    }
    b.Quad(x0, y0, x1, y1, u0, v0, u1, v1);
}

// Where a ray from `c` at `degrees` leaves the rect.
Vec2 BoundaryPoint(const Rect& r, Vec2 c, float degrees) {
    float a = degrees * math::kDeg2Rad;
    Vec2 d(std::cos(a), std::sin(a));
    float t = 1e30f;
    // Takes the nearest side the ray is heading for: from the centre of a 100x100 rect, 0 degrees
    // gives a distance of 50. The thresholds skip sides parallel to the ray. The cosine of 90
    // degrees comes out as a tiny nonzero float, and for a centre lying on a side that could give
    // distance 0 and collapse the point onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.XMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.XMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.YMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.YMin() - c.y) / d.y);
    return c + d * std::max(t, 0.f);
}

// Radial fills: a fan from the fill centre over the part of the rect boundary swept
// from the start angle; the sweep runs clockwise (angles falling) or the other way.
void RadialFill(const Builder& b, const Rect& r, const Vec4& uv) {
    float amount = std::clamp(b.in.fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    int origin = b.in.fillOrigin;
    Vec2 centre;
    float start = 0.f, range = 360.f;  // clockwise start angle
    switch (b.in.fillMethod) {
        case FillMethod::Radial90: {
            range = 90.f;
            // Indexed by origin, like the centres below, so both tables must keep the order of
            // Origin90. From the bottom-left corner, the clockwise sweep goes from 90 degrees down
            // to 0, which stays inside the rect.
            static constexpr float kStarts[] = {90.f, 0.f, -90.f, 180.f};
            const Vec2 corners[] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
            // Keeps the table lookups in bounds; an origin out of range uses the nearest entry.
            origin = std::clamp(origin, 0, 3);
            centre = corners[origin];
            start = kStarts[origin];
            break;
        }
        case FillMethod::Radial180: {
            range = 180.f;
            // Follows the order of Origin180. From the middle of the bottom edge, the sweep goes
            // from 180 degrees through 90 to 0.
            static constexpr float kStarts[] = {180.f, 90.f, 0.f, -90.f};
            Vec2 mid = r.Center();
            const Vec2 edges[] = {{mid.x, r.YMin()}, {r.XMin(), mid.y}, {mid.x, r.YMax()}, {r.XMax(), mid.y}};
            origin = std::clamp(origin, 0, 3);
            centre = edges[origin];
            start = kStarts[origin];
            break;
        }
        default: {
            // Follows the order of Origin360, with the centre of the rect as hub whatever the
            // origin.
            static constexpr float kStarts[] = {-90.f, 0.f, 90.f, 180.f};
            origin = std::clamp(origin, 0, 3);
            centre = r.Center();
            start = kStarts[origin];
            break;
        }
    }
    float direction = -1.f;
    // A bottom-left quarter that starts at 90 when clockwise starts at 0 here and rises towards
    // 90.
    if (!b.in.fillClockwise) {
        // Counter-clockwise sweeps the same range from its other end; a full turn keeps its start.
        if (range < 360.f) start -= range;
        direction = 1.f;
    }
    float sweep = range * amount;

    // The outline needs the rect corners passed by the sweep as well as its two ends; joining the
    // ends directly would cut those corners off.
    std::vector<std::pair<float, Vec2>> points;  // (angle swept so far, point)
    points.push_back({0.f, BoundaryPoint(r, centre, start)});
    const Vec2 corners[] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
    for (Vec2 corner : corners) {
        Vec2 d = corner - centre;
        // In a Radial90 fill one corner is the centre itself and has no direction.
        if (glm::dot(d, d) < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
        // Adding 720 keeps the fmod argument positive, so the result lies in 0 to 360. In a square
        // filled clockwise from the bottom (start -90), the bottom-left corner at -135 has swept
        // 45 and the top-right one at 45 has swept 225. At half fill, a sweep of 180, only the
        // first of these is kept.
        float swept = std::fmod(direction * (angle - start) + 720.f, 360.f);
        // The margins drop corners that coincide with either end, which would add empty triangles.
        if (swept > 1e-3f && swept < sweep - 1e-3f) points.push_back({swept, corner});
    }
    points.push_back({sweep, BoundaryPoint(r, centre, start + direction * sweep)});
    // Corners were added in a fixed order that need not match the start angle or direction, and
    // the fan joins neighbours in this list.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& c) { return a.first < c.first; });

    auto vertexAt = [&](Vec2 p) {
        // UVs follow the position inside the rect, so the fill reveals the image without
        // distorting it. A rect without width or height uses the lower UV edge instead of dividing
        // by zero.
        float u = r.width > 0 ? (p.x - r.x) / r.width : 0.f;
        float v = r.height > 0 ? (p.y - r.y) / r.height : 0.f;
        return b.Vertex(p.x, p.y, uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v);
    };
    UIVertex hub = vertexAt(centre);
    // Each neighbouring pair makes one triangle with the hub: two ends and two corners give three
    // triangles.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // Keep the winding the same as quads (clockwise in y-up space).
        UIVertex a = vertexAt(points[i].second), c = vertexAt(points[i + 1].second);
        if (direction > 0) b.mesh.AddTriangle(hub, c, a);
        else b.mesh.AddTriangle(hub, a, c);
    }
}

void Filled(const Builder& b) {
    Rect r = DrawingRect(b.in, true);
    Vec4 uv = OuterUV(b.in);
    if (b.in.fillMethod == FillMethod::Horizontal || b.in.fillMethod == FillMethod::Vertical) LinearFill(b, r, uv);
    else RadialFill(b, r, uv);
}

void ApplyCornerColors(const ImageMeshInput& in, UIMesh& mesh) {
    if (!in.cornerColors) return;
    const auto& c = *in.cornerColors;
    // The gradient spans the whole input rect, not the drawn area, so an image narrowed by
    // preserveAspect shows only the middle part of it.
    const Rect& r = in.rect;
    for (auto& v : mesh.vertices) {
        float u = r.width > 0 ? std::clamp((v.position.x - r.x) / r.width, 0.f, 1.f) : 0.f;
        float t = r.height > 0 ? std::clamp((v.position.y - r.y) / r.height, 0.f, 1.f) : 0.f;
        // Blends along the bottom and top edges first, then between them. A vertex at the centre
        // gets the average of the four colours, multiplied into the colour it already has.
        Color bottom = Lerp(c[0], c[3], u), top = Lerp(c[1], c[2], u);
        Color k = Lerp(bottom, top, t);
        v.color = {v.color.r * k.r, v.color.g * k.g, v.color.b * k.b, v.color.a * k.a};
    }
}

}  // namespace

// Sizes that are zero or negative are replaced by defaults, so neither division can hit zero. With
// 200 pixels per unit, a multiplier of 2 and a reference of 100, the result is 0.25, and a
// 40-pixel border takes 10 units.
float UnitsPerSpritePixel(const ImageMeshInput& input) {
    float ppu = input.sprite ? input.sprite->pixelsPerUnit : 100.f;
    float multiplier = input.pixelsPerUnitMultiplier > 0 ? input.pixelsPerUnitMultiplier : 1.f;
    if (ppu <= 0) ppu = 100.f;
    return input.referencePixelsPerUnit / ppu / multiplier;
}

void BuildImageMesh(const ImageMeshInput& input, UIMesh& mesh) {
    Builder b{input, mesh};
    switch (input.type) {
        case ImageType::Simple: Simple(b); break;
        case ImageType::Sliced: Sliced(b); break;
        case ImageType::Tiled: Tiled(b); break;
        case ImageType::Filled: Filled(b); break;
    }
    // Runs last because it needs the final vertex positions, and it recolours all vertices in the
    // mesh.
    ApplyCornerColors(input, mesh);
}

}  // namespace engine::ui
