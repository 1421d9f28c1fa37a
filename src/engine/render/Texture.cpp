/*
 * Holds images in memory and caches them by path. Create checks the buffer against the size, and
 * later edits keep that size and raise version_, which tells the renderer to upload again. The
 * library answers from its cache first and then asks the process-wide loader, remembering both
 * successes and failures. Its three maps have to stay in step: loaded_ marks the entries that
 * UnloadUnused may drop, failed_ the paths not to try again.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128, which GetPixel
// reads back as about 0.502.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The backend's decoder; process-wide because the backend may start before the engine.
TextureLibrary::Loader& LoaderSlot() {
    // Built on the first call, so a loader can be set even while other statics are still being
    // initialised.
    static TextureLibrary::Loader loader;
    return loader;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture \"" + name + "\": size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not positive");
        return nullptr;
    }
    // Multiplied as size_t because the product could overflow an int. A 2x3 image needs 24 bytes.
    size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture \"" + name + "\": " + std::to_string(rgba.size()) + " bytes of pixels, expected " +
                   std::to_string(expected));
        return nullptr;
    }
    // The constructor checks nothing itself; it is public because make_shared has to reach it.
    return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, const Color& c) {
    // Create reports the bad size. Going on would turn a negative int into a huge size_t
    // allocation.
    if (width <= 0 || height <= 0) return Create(std::move(name), width, height, {});
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
    return Create(std::move(name), width, height, std::move(pixels));
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes per pixel, rows stored one after another: pixel (1, 2) of a 4 wide image starts
    // at (2 * 4 + 1) * 4 = 36.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[at] = ToByte(c.r);
    pixels_[at + 1] = ToByte(c.g);
    pixels_[at + 2] = ToByte(c.b);
    pixels_[at + 3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[at] / 255.f, pixels_[at + 1] / 255.f, pixels_[at + 2] / 255.f, pixels_[at + 3] / 255.f};
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    // The size must match because width_ and height_ stay as they are and GetPixel indexes by
    // them.
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture \"" + name_ + "\": SetPixels with " + std::to_string(rgba.size()) + " bytes, expected " +
                   std::to_string(pixels_.size()));
        return false;
    }
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

// ---- TextureLibrary ----

TextureLibrary& TextureLibrary::Instance() { return Engine::Instance().GetOrAddSystem<TextureLibrary>(); }

void TextureLibrary::SetLoader(Loader loader) { LoaderSlot() = std::move(loader); }
bool TextureLibrary::HasLoader() { return static_cast<bool>(LoaderSlot()); }

void TextureLibrary::Add(const std::string& path, std::shared_ptr<Texture> texture) {
    if (!texture) {
        Log::Error("TextureLibrary: null texture for \"" + path + "\"");
        return;
    }
    textures_[path] = std::move(texture);
    // An added texture may not be reproducible by the loader, so it loses the mark that would let
    // UnloadUnused drop it.
    loaded_.erase(path);
    failed_.erase(path);
}

std::shared_ptr<Texture> TextureLibrary::White() {
    constexpr const char* kName = "Builtin/White";
    if (auto it = textures_.find(kName); it != textures_.end()) return it->second;
    auto white = Texture::Solid(kName, 1, 1, Color::White());
    // Not marked in loaded_, so UnloadUnused leaves it in place.
    textures_[kName] = white;
    return white;
}

std::shared_ptr<Texture> TextureLibrary::Get(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (path == "Builtin/White") return White();
    // A failed path returns null without a second load or log until Add or Clear removes the mark.
    if (failed_.count(path)) return nullptr;
    std::shared_ptr<Texture> texture;
    if (const Loader& loader = LoaderSlot()) texture = loader(path);
    if (!texture) {
        Log::Error("TextureLibrary: cannot load texture \"" + path + "\"" +
                   (HasLoader() ? "" : " (no image loader registered)"));
        failed_[path] = true;
        return nullptr;
    }
    textures_[path] = texture;
    loaded_[path] = true;
    return texture;
}

size_t TextureLibrary::UnloadUnused() {
    size_t dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that the cache is the sole owner. Weak pointers do not count, so they
        // do not keep a texture here.
        if (loaded_.count(it->first) && it->second.use_count() == 1) {
            // Has to come before the erase below, which destroys the key that it->first refers to.
            loaded_.erase(it->first);
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace engine
