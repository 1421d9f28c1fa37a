#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::image {

// RGBA8 pixels with row 0 at the bottom, as textures and GL read-backs hold them.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// PNG or JPEG by signature. Empty (and logged with `where`) for anything else or a broken file.
std::optional<Rgba> Decode(std::span<const uint8_t> bytes, const std::string& where);
std::optional<Rgba> DecodePng(std::span<const uint8_t> bytes, const std::string& where);
std::optional<Rgba> DecodeJpeg(std::span<const uint8_t> bytes, const std::string& where);

// Writes a PNG (no alpha channel when `opaque`); false and logged on failure.
bool WritePng(const std::filesystem::path& file, const Rgba& image, bool opaque = true);

// Loads "UI/Icons/coin" from the built-in resources (.png, .jpg or .jpeg) as a texture.
std::shared_ptr<Texture> LoadTextureResource(const std::string& path);
// Makes TextureLibrary decode images through LoadTextureResource.
void InstallTextureLoader();

}  // namespace engine::image
