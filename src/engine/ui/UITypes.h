#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// Axis-aligned rectangle, y up (canvas and screen space).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const { return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax(); }
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One vertex of a UI mesh: position in the graphic's local rect space (pivot at 0,0).
struct UIVertex {
    Vec3 position{0.f};
    Color color;
    Vec2 uv{0.f};
};

// Triangles of one graphic. `pages` splits the index list by texture for text whose
// glyphs sit on more than one atlas page.
struct UIMesh {
    struct PageRange {
        int page = 0;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<PageRange> pages;

    void Clear() {
        vertices.clear();
        indices.clear();
        pages.clear();
    }
    size_t QuadCount() const { return indices.size() / 6; }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
        auto start = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {bl, tl, tr, br});
        indices.insert(indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
        auto start = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {start, start + 1, start + 2});
    }
};

enum class Axis { Horizontal = 0, Vertical = 1 };

}  // namespace engine::ui
