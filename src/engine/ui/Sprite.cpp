#include "engine/ui/Sprite.h"

namespace engine::ui {

Vec4 Sprite::OuterUV() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {rect.XMin() / textureSize.x, rect.YMin() / textureSize.y, rect.XMax() / textureSize.x,
            rect.YMax() / textureSize.y};
}

Vec4 Sprite::InnerUV() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {(rect.XMin() + border.x) / textureSize.x, (rect.YMin() + border.y) / textureSize.y,
            (rect.XMax() - border.z) / textureSize.x, (rect.YMax() - border.w) / textureSize.y};
}

SpriteRegistry& SpriteRegistry::Instance() {
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::Add(Sprite sprite) {
    std::string key = sprite.name;
    sprites_[key] = std::make_shared<const Sprite>(std::move(sprite));
}

SpritePtr SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine::ui
