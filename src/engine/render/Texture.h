#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/GpuSlot.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

// CPU-side RGBA8 image (row 0 at the bottom, as OpenGL expects). The renderer uploads it
// and re-uploads whenever Version() changes.
class Texture {
public:
    // Null with an error when pixels.size() != width * height * 4 or a size is not positive.
    static std::shared_ptr<Texture> Create(std::string name, int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture> Solid(std::string name, int width, int height, const Color& color);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored (set) or read as clear (get).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Replaces all pixels; false (and logged) on a size mismatch.
    bool SetPixels(std::vector<uint8_t> rgba);

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode mode) { filter_ = mode; ++version_; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode mode) { wrap_ = mode; ++version_; }
    bool Mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on) { mipmaps_ = on; ++version_; }

    uint64_t Version() const { return version_; }
    mutable GpuSlot gpu;

    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    bool mipmaps_ = false;
    uint64_t version_ = 1;
};

// Textures by resource path ("UI/Icons/coin"), cached per engine. Image decoding belongs
// to the backend: it registers a loader that turns a resource path into a texture
// (typically Resources::LoadBytes + PNG/JPEG decode). Without a loader, or when it
// returns null, Get logs an error and returns null.
class TextureLibrary final : public EngineSystem {
public:
    using Loader = std::function<std::shared_ptr<Texture>(const std::string& path)>;

    static TextureLibrary& Instance();  // of the running engine
    // Process-wide, so a backend may register before or after the engine starts.
    static void SetLoader(Loader loader);
    static bool HasLoader();

    std::shared_ptr<Texture> Get(const std::string& path);
    void Add(const std::string& path, std::shared_ptr<Texture> texture);
    bool Contains(const std::string& path) const { return textures_.count(path) != 0; }
    void Clear() { textures_.clear(); failed_.clear(); loaded_.clear(); }
    // Drops the textures the loader made that nothing but this cache holds any more; a
    // later Get loads them again. Returns how many went.
    size_t UnloadUnused();

    // A 1x1 opaque white texture ("Builtin/White").
    std::shared_ptr<Texture> White();

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_map<std::string, bool> failed_;  // logged once per path
    std::unordered_map<std::string, bool> loaded_;  // paths the loader made (reloadable)
};

}  // namespace engine
