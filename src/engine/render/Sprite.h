#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture drawn as a 2D image.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                         // texture pixels, origin bottom-left
    Vec2 pivot{0.5f, 0.5f};            // normalised within rect
    Vec4 border{0.f};                  // 9-slice insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 100.f;

    // A sprite covering the whole texture; null for a null texture.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.f, Vec2 pivot = {0.5f, 0.5f},
                                          Vec4 border = Vec4(0.f));
    // Size in world units (rect / pixelsPerUnit).
    Vec2 WorldSize() const;
    // rect in 0..1 texture coordinates: x, y, width, height.
    Rect UvRect() const;
    bool HasBorder() const { return border != Vec4(0.f); }
};

// Sprites by name. Atlas sprites are named "atlas/sprite". A name not registered is
// looked up as a texture path and wrapped in a whole-texture sprite. Built-in procedural
// sprites (no image files needed):
//   "Builtin/White"        4x4 white, for tinted rectangles
//   "Builtin/Circle"       64x64 white disc with a soft edge
//   "Builtin/RoundedRect"  64x64 white rounded rectangle, 9-slice border 16 px
//   "Builtin/Star"         128x128 white five-pointed star, point up, soft edge
class SpriteRegistry final : public EngineSystem {
public:
    static SpriteRegistry& Instance();  // of the running engine

    // Null and an error for an unknown name.
    std::shared_ptr<Sprite> Get(const std::string& name);
    std::shared_ptr<Sprite> Find(const std::string& name) const;  // registered only, no error
    void Add(std::shared_ptr<Sprite> sprite);
    // Registers each sprite as "<atlasName>/<sprite.name>" sharing the atlas texture.
    void AddAtlas(const std::string& atlasName, std::shared_ptr<Texture> texture, const std::vector<Sprite>& sprites);
    std::vector<std::string> Names() const;
    void Clear();

private:
    void EnsureBuiltins();

    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    bool builtinsMade_ = false;
};

// Generated images, white so any colour can tint them.
namespace procedural {
std::shared_ptr<Texture> Circle(int size, float edgeSoftnessPixels = 1.5f);
std::shared_ptr<Texture> RoundedRect(int width, int height, int cornerRadius);
// A five-pointed star filling the square, point up; inner corners at `innerRatio` of the
// outer radius.
std::shared_ptr<Texture> Star(int size, float innerRatio = 0.45f, float edgeSoftnessPixels = 1.5f);
}  // namespace procedural

}  // namespace engine
