/*
 * Builds sprites from textures, draws a few white shapes in code and keeps sprites in a registry
 * by name. The shape functions pass a coverage formula to FromCoverage, which samples it per pixel
 * into alpha. SpriteRegistry makes the built-in sprites on the first Get or Add, then serves
 * registered names, falling back to a texture of the same name that it wraps and remembers.
 * Atlases enter through AddAtlas, which prefixes the sprite names and shares one texture among
 * them.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       Vec2 pivot, Vec4 border) {
    if (!texture) {
        Log::Error("Sprite \"" + name + "\": no texture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // Measured before the texture pointer is moved away on the next line.
    sprite->rect = {0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    sprite->pivot = pivot;
    sprite->border = border;
    return sprite;
}

Vec2 Sprite::WorldSize() const {
    // The field can be changed after Create, so the fallback is repeated here to avoid dividing by
    // zero. At 100 pixels per unit, 200 x 100 pixels make 2 x 1 units.
    float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return Vec2(rect.width, rect.height) / ppu;
}

Rect Sprite::UvRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // In a 128 x 64 texture, the rect (32, 16, 64, 32) becomes (0.25, 0.25, 0.5, 0.5).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

// ---- procedural images ----

namespace procedural {

namespace {
std::shared_ptr<Texture> FromCoverage(const std::string& name, int w, int h, auto coverage) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Coverage is sampled at the pixel centre, hence the half, and clamped here, so the
            // formulas may return values outside 0 to 1.
            float a = std::clamp(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.f, 1.f);
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
            pixels[at + 3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    return Texture::Create(name, w, h, std::move(pixels));
}
}  // namespace

std::shared_ptr<Texture> Circle(int size, float edgeSoftnessPixels) {
    size = std::max(size, 1);
    // The floor keeps the division by soft finite when a hard edge is asked for.
    float soft = std::max(edgeSoftnessPixels, 0.01f);
    float r = static_cast<float>(size) * 0.5f;
    return FromCoverage("Builtin/Circle", size, size, [&](float x, float y) {
        float d = std::hypot(x - r, y - r);
        // Alpha is one half exactly on the rim and ramps over soft pixels across it: with softness
        // 2 and r = 32, d = 31 gives 1 and d = 33 gives 0.
        return (r - d) / soft + 0.5f;
    });
}

std::shared_ptr<Texture> RoundedRect(int width, int height, int cornerRadius) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A radius above half the shorter side would make the straight edges negative in length.
    float radius = std::clamp(static_cast<float>(cornerRadius), 0.f, std::min(width, height) * 0.5f);
    float hw = width * 0.5f, hh = height * 0.5f;
    return FromCoverage("Builtin/RoundedRect", width, height, [&](float x, float y) {
        // Signed distance to a rounded box, negative inside.
        float qx = std::abs(x - hw) - (hw - radius), qy = std::abs(y - hh) - (hh - radius);
        // For 64 x 64 with radius 16, the corner pixel has qx = qy = 15.5, so its distance is
        // about 21.9 - 16 = 5.9 and it is transparent. Halfway up the left edge the distance is
        // 15.5 - 16 = -0.5, which gives full alpha.
        float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        float inside = std::min(std::max(qx, qy), 0.f);
        return 0.5f - (outside + inside - radius);
    });
}

std::shared_ptr<Texture> Star(int size, float innerRatio, float edgeSoftnessPixels) {
    size = std::max(size, 1);
    float soft = std::max(edgeSoftnessPixels, 0.01f);
    float c = static_cast<float>(size) * 0.5f;
    // The tips are pulled in by soft so that the blurred edge still fits inside the image.
    float outer = c - soft, inner = outer * std::clamp(innerRatio, 0.05f, 1.f);
    // Ten corners from the top point round, alternating outer and inner (rows run upwards).
    std::array<Vec2, 10> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Starts at 90 degrees and steps by 36.
        float angle = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.f;
        float radius = i % 2 == 0 ? outer : inner;
        corners[i] = {c + radius * std::cos(angle), c + radius * std::sin(angle)};
    }
    return FromCoverage("Builtin/Star", size, size, [&](float x, float y) {
        Vec2 p(x, y);
        bool inside = false;
        float nearest = 1e30f;
        // j trails i by one and starts at the last corner, so the edge from corner 9 to corner 0
        // closes the outline.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            Vec2 a = corners[j], b = corners[i];
            // Even-odd test: each edge crossed to the right of p flips inside. The first condition
            // also rules out horizontal edges, so the division by b.y - a.y cannot be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            Vec2 ab = b - a;
            // Clamping t keeps the closest point on the edge itself rather than on its endless
            // line.
            float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
            nearest = std::min(nearest, glm::length(p - (a + ab * t)));
        }
        return (inside ? nearest : -nearest) / soft + 0.5f;
    });
}

}  // namespace procedural

// ---- SpriteRegistry ----

SpriteRegistry& SpriteRegistry::Instance() { return Engine::Instance().GetOrAddSystem<SpriteRegistry>(); }

void SpriteRegistry::EnsureBuiltins() {
    if (builtinsMade_) return;
    builtinsMade_ = true;
    sprites_["Builtin/White"] = Sprite::Create("Builtin/White", Texture::Solid("Builtin/White4", 4, 4, Color::White()));
    sprites_["Builtin/Circle"] = Sprite::Create("Builtin/Circle", procedural::Circle(64));
    sprites_["Builtin/Star"] = Sprite::Create("Builtin/Star", procedural::Star(128));
    // The border equals the corner radius of 16, so the rounded corners lie wholly within it.
    sprites_["Builtin/RoundedRect"] =
        Sprite::Create("Builtin/RoundedRect", procedural::RoundedRect(64, 64, 16), 100.f, {0.5f, 0.5f}, Vec4(16.f));
}

// Does not create the built-ins, so their names give null here until a Get or Add has run.
std::shared_ptr<Sprite> SpriteRegistry::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> SpriteRegistry::Get(const std::string& name) {
    EnsureBuiltins();
    if (auto found = Find(name)) return found;
    // Not registered: a standalone image file used as one sprite.
    auto& textures = TextureLibrary::Instance();
    if (auto texture = textures.Get(name)) {
        auto sprite = Sprite::Create(name, texture);
        // Stored so that later calls share this sprite. A failed lookup is not stored: it is tried
        // and logged again each time.
        sprites_[name] = sprite;
        return sprite;
    }
    Log::Error("SpriteRegistry: no sprite \"" + name + "\"");
    return nullptr;
}

void SpriteRegistry::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->name.empty()) {
        Log::Error("SpriteRegistry: a sprite needs a name");
        return;
    }
    // Must come before the insert: a sprite added under a built-in name then replaces the
    // built-in, instead of being overwritten when the built-ins are made later.
    EnsureBuiltins();
    sprites_[sprite->name] = std::move(sprite);
}

void SpriteRegistry::AddAtlas(const std::string& atlasName, std::shared_ptr<Texture> texture,
                              const std::vector<Sprite>& sprites) {
    if (!texture) {
        Log::Error("SpriteRegistry: atlas \"" + atlasName + "\" has no texture");
        return;
    }
    for (const Sprite& s : sprites) {
        auto sprite = std::make_shared<Sprite>(s);
        // Sprite "Coin" in atlas "Icons" is registered as "Icons/Coin". The caller's list is left
        // unchanged, since a copy is edited.
        sprite->name = atlasName + "/" + s.name;
        sprite->texture = texture;
        if (sprite->rect.width <= 0 || sprite->rect.height <= 0 || sprite->rect.XMax() > texture->Width() ||
            sprite->rect.YMax() > texture->Height() || sprite->rect.x < 0 || sprite->rect.y < 0) {
            Log::Error("SpriteRegistry: sprite \"" + sprite->name + "\" lies outside its atlas; skipped");
            // One bad rect drops just that sprite; the rest of the atlas is still added.
            continue;
        }
        Add(std::move(sprite));
    }
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteRegistry::Clear() {
    sprites_.clear();
    // Lets the next Get or Add make the built-ins again. Sprites still held elsewhere live on
    // through their shared pointers.
    builtinsMade_ = false;
}

}  // namespace engine
