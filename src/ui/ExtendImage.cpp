/*
 * Builds the mesh of a sliced sprite cut off at the fill amount. OnPopulateMesh asks
 * UsesSlicedClip on each build and leaves other cases to the base image. GenerateSlicedSprite puts
 * four lines per axis into the scratch arrays, positions in v and texture in uv, pulls in the line
 * where the fill ends and emits a quad per remaining grid cell. Both arrays are rewritten on each
 * build, so no state carries over.
 */
#include "ui/ExtendImage.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec4;

bool ExtendImage::UsesSlicedClip() const {
    const auto& style = Style();
    if (style.type != engine::ui::ImageType::Filled || !m_SlicedClipMode) return false;
    if (style.fillMethod != engine::ui::FillMethod::Horizontal && style.fillMethod != engine::ui::FillMethod::Vertical)
        return false;
    return GetSprite() && GetSprite()->HasBorder();
}

void ExtendImage::OnPopulateMesh(engine::ui::UIMesh& mesh) {
    if (UsesSlicedClip()) GenerateSlicedSprite(mesh);
    else Image::OnPopulateMesh(mesh);
}

Vec4 ExtendImage::GetAdjustedBorders(Vec4 border, const engine::ui::Rect& adjustedRect) const {
    const engine::ui::Rect original = GetRect() ? GetRect()->GetRect() : adjustedRect;
    const Vec2 o = original.Size(), a = adjustedRect.Size();
    for (int axis = 0; axis < 2; ++axis) {
        float& low = axis == 0 ? border.x : border.y;   // left or bottom
        float& high = axis == 0 ? border.z : border.w;  // right or top
        // The borders first follow the change of size: 20 and 30 in a rectangle going from 100 to
        // 50 become 10 and 15. A zero original size cannot divide and is skipped.
        if (o[axis] != 0) {
            const float scale = a[axis] / o[axis];
            low *= scale;
            high *= scale;
        }
        // Borders that together exceed the rectangle shrink in proportion, so that they meet
        // instead of crossing: 30 and 50 in a width of 40 become 15 and 25.
        const float sum = low + high;
        if (sum != 0 && a[axis] < sum) {
            const float scale = a[axis] / sum;
            low *= scale;
            high *= scale;
        }
    }
    return border;
}

void ExtendImage::AddQuad(engine::ui::UIMesh& mesh, Vec2 posMin, Vec2 posMax, engine::Color color, Vec2 uvMin, Vec2 uvMax) {
    auto vertex = [&](float x, float y, float u, float v) {
        return engine::ui::UIVertex{engine::Vec3(x, y, 0), color, Vec2(u, v)};
    };
    mesh.AddQuad(vertex(posMin.x, posMin.y, uvMin.x, uvMin.y), vertex(posMin.x, posMax.y, uvMin.x, uvMax.y),
                 vertex(posMax.x, posMax.y, uvMax.x, uvMax.y), vertex(posMax.x, posMin.y, uvMax.x, uvMin.y));
}

namespace {
// 8-bit channel, as the vertex colour is stored: clamped, times 255, rounded half to even.
float Quantize(float channel) { return std::nearbyint(std::clamp(channel, 0.f, 1.f) * 255.f) / 255.f; }
}  // namespace

void ExtendImage::GenerateSlicedSprite(engine::ui::UIMesh& mesh) {
    mesh.Clear();
    const engine::ui::Sprite* sprite = GetSprite().get();
    Vec4 outer(0.f), inner(0.f), padding(0.f), border(0.f);
    float ppu = 1.f;
    if (sprite) {
        outer = sprite->OuterUV();
        inner = sprite->InnerUV();
        padding = sprite->padding;
        border = sprite->border;
        // Sprite pixels per rect unit against the toolkit's reference of 100.
        if (sprite->pixelsPerUnit > 0) ppu = sprite->pixelsPerUnit / 100.f;
    }
    const engine::ui::Rect r = GetRect() ? GetRect()->PixelAdjustedRect() : engine::ui::Rect{};
    const Vec4 b = GetAdjustedBorders(border / ppu, r);
    padding /= ppu;

    auto& v = s_VertScratch;
    auto& uv = s_UVScratch;
    v[0] = {padding.x, padding.y};
    v[3] = {r.width - padding.z, r.height - padding.w};
    v[1] = {b.x, b.y};
    v[2] = {r.width - b.z, r.height - b.w};
    for (auto& p : v) p += Vec2(r.x, r.y);
    uv[0] = {outer.x, outer.y};
    uv[1] = {inner.x, inner.y};
    uv[2] = {inner.z, inner.w};
    uv[3] = {outer.z, outer.w};

    const bool horizontal = Style().fillMethod == engine::ui::FillMethod::Horizontal;
    const int axis = horizontal ? 0 : 1;
    const float total = v[3][axis] - v[0][axis];
    // A rect without extent on the fill axis has nothing to show.
    if (!(total > 0.f)) return;
    // The three shares sum to 1. A length of 100 with borders 20 and 30 and no padding gives 0.2,
    // 0.5 and 0.3.
    const float a = (v[1][axis] - v[0][axis]) / total;
    const float bShare = (v[2][axis] - v[1][axis]) / total;
    const float lastShare = (v[3][axis] - v[2][axis]) / total;
    const float f = FillAmount();
    int bands = 3;
    if (f >= a + bShare) {
        // Without a last border the bar is whole once the fill passes the centre.
        const float cut = lastShare > 0.f ? 1.f - (f - a - bShare) / lastShare : 0.f;
        // With those shares a fill of 0.85 gives cut 0.5: the end moves from 100 to 85 and half of
        // the last border's texture goes.
        v[3][axis] -= (v[3][axis] - v[2][axis]) * cut;
        uv[3][axis] -= cut * (uv[3][axis] - uv[2][axis]);
    } else if (f >= a) {
        // A fill of 0.45 keeps half the centre, moving its end from 70 to 45. The uv stays whole,
        // so the centre texture is compressed rather than cut.
        const float keep = bShare > 0.f ? (f - a) / bShare : 1.f;
        v[2][axis] -= (v[2][axis] - v[1][axis]) * (1.f - keep);
        bands = 2;
    } else {
        // Here f is below a, so for a fill from 0 up a is positive and can divide. A fill of 0.1
        // halves the first border, in position and texture alike.
        const float cut = 1.f - f / a;
        v[1][axis] -= (v[1][axis] - v[0][axis]) * cut;
        uv[1][axis] -= cut * (uv[1][axis] - uv[0][axis]);
        bands = 1;
    }

    const engine::Color c = GetColor();
    const engine::Color color(Quantize(c.r), Quantize(c.g), Quantize(c.b), Quantize(c.a));
    // Only the fill axis loses bands; the other keeps all three.
    const int columns = horizontal ? bands : 3, rows = horizontal ? 3 : bands;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            if (!Style().fillCenter && i == 1 && j == 1) continue;
            AddQuad(mesh, {v[i].x, v[j].y}, {v[i + 1].x, v[j + 1].y}, color, {uv[i].x, uv[j].y}, {uv[i + 1].x, uv[j + 1].y});
        }
    }
}

}  // namespace game
