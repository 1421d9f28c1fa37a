/*
 * Picks a sprite from the registry and works out the quad it fills: Size feeds LocalRect, which
 * WorldBounds carries into world space.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

bool SpriteRenderer::SetSpriteByName(const std::string& name) {
    sprite_ = SpriteRegistry::Instance().Get(name);  // logs an unknown name
    return sprite_ != nullptr;
}

Vec2 SpriteRenderer::Size() const {
    if (drawMode_ == SpriteDrawMode::Sliced || !sprite_) return size_;
    return sprite_->WorldSize();
}

Rect SpriteRenderer::LocalRect() const {
    Vec2 size = Size();
    // Without a sprite the quad is centred. A 2x1 size with pivot (0.5, 0.5) gives x -1, y -0.5,
    // width 2, height 1.
    Vec2 pivot = sprite_ ? sprite_->pivot : Vec2(0.5f);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Bounds SpriteRenderer::WorldBounds() const {
    Rect r = LocalRect();
    Bounds local = Bounds::FromMinMax({r.x, r.y, 0.f}, {r.XMax(), r.YMax(), 0.f});
    return local.Transformed(GetTransform()->LocalToWorldMatrix());
}

}  // namespace engine
