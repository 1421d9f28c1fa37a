#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

// A sprite drawn as a quad in the object's XY plane, facing -Z like the Quad primitive.
//   {"type": "SpriteRenderer", "sprite": "Builtin/Circle", "color": "#FF000080",
//    "flipX": false, "sortingLayer": "Default", "sortingOrder": 3}
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}

    std::shared_ptr<Sprite> GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // By registry name; an unknown name logs and clears the sprite.
    bool SetSpriteByName(const std::string& name);

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }

    // Sliced: the sprite's 9-slice border is kept and the middle stretched to Size().
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // World size when sliced; the sprite's own size when simple.
    Vec2 Size() const;
    void SetSize(Vec2 size) { size_ = size; }

    // Local rectangle of the quad (pivot applied, flips not): lower-left and size.
    Rect LocalRect() const;
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1.f};
};

}  // namespace engine
