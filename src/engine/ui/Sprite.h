#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

// A region of a texture as images draw it. The render module will own sprites and their
// registry; until then the UI keeps this minimal form behind the same names.
struct Sprite {
    std::string name;
    std::string texture;         // texture key the renderer binds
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
    void Clear() { sprites_.clear(); }

private:
    std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace engine::ui
