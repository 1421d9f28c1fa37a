/*
 * Converts pixel rects to texture coordinates and resolves sprites by name, first among those
 * added here, then in the engine's registry.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Engine.h"

namespace engine::ui {

Vec4 Sprite::OuterUV() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {rect.XMin() / textureSize.x, rect.YMin() / textureSize.y, rect.XMax() / textureSize.x,
            rect.YMax() / textureSize.y};
}

Vec4 Sprite::InnerUV() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    // x and y push the minimum edges inwards, z and w the maximum ones. On a texture 100 wide, a
    // rect from 10 to 50 with side borders of 5 gives u from 0.15 to 0.45.
    return {(rect.XMin() + border.x) / textureSize.x, (rect.YMin() + border.y) / textureSize.y,
            (rect.XMax() - border.z) / textureSize.x, (rect.YMax() - border.w) / textureSize.y};
}

SpriteRegistry& SpriteRegistry::Instance() {
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::Add(Sprite sprite) {
    // Copied first, since the move below leaves sprite.name unspecified. Adding a name again
    // replaces the entry, while holders of the old pointer keep their sprite.
    std::string key = sprite.name;
    sprites_[key] = std::make_shared<const Sprite>(std::move(sprite));
}

SpritePtr SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return it->second;
    if (name.empty() || !Engine::Exists()) return nullptr;
    std::shared_ptr<engine::Sprite> shared = engine::SpriteRegistry::Instance().Get(std::string(name));
    if (!shared) return nullptr;
    // Converted anew on each call and not stored, so two lookups of one engine sprite return
    // different pointers.
    return std::make_shared<const Sprite>(FromEngineSprite(*shared));
}

Sprite SpriteRegistry::FromEngineSprite(const engine::Sprite& s) {
    Sprite out;
    out.name = s.name;
    out.textureRef = s.texture;
    if (s.texture) {
        out.texture = s.texture->Name();
        out.textureSize = {static_cast<float>(s.texture->Width()), static_cast<float>(s.texture->Height())};
    }
    out.rect = {s.rect.x, s.rect.y, s.rect.width, s.rect.height};
    out.border = s.border;
    out.pivot = s.pivot;
    out.pixelsPerUnit = s.pixelsPerUnit;
    return out;
}

}  // namespace engine::ui
