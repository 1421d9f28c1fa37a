#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

// A region of a texture as images draw it. Sprites added here win; any other name is
// looked up in the engine's sprite registry (atlases, procedural sprites, textures).
struct Sprite {
    std::string name;
    std::string texture;         // texture key the renderer binds when textureRef is empty
    std::shared_ptr<engine::Texture> textureRef;  // the engine texture, for sprites of the sprite registry
    Vec2 textureSize{0.f};       // pixels
    Rect rect;                   // pixels inside the texture, origin bottom-left
    Vec4 border{0.f};            // left, bottom, right, top in pixels
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100.f;
    // Transparent margins trimmed off by packing: left, bottom, right, top in pixels.
    Vec4 padding{0.f};

    Vec2 Size() const { return rect.Size(); }
    bool HasBorder() const { return border != Vec4(0.f); }
    // Normalised texture coordinates: xMin, yMin, xMax, yMax.
    Vec4 OuterUV() const;
    Vec4 InnerUV() const;  // inside the border
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites by name ("common/btn"); images resolve their "sprite" field here.
class SpriteRegistry {
public:
    static SpriteRegistry& Instance();
    void Add(Sprite sprite);
    SpritePtr Find(std::string_view name) const;
    // The UI view of an engine sprite.
    static Sprite FromEngineSprite(const engine::Sprite& sprite);
    void Clear() { sprites_.clear(); }

private:
    std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace engine::ui
