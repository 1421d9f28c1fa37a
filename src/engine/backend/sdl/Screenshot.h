#pragma once

#include <filesystem>

#include "engine/backend/sdl/ImageCodec.h"

namespace engine::sdl {

// Reads the bound framebuffer (before the swap) as RGBA, row 0 at the bottom.
image::Rgba ReadFramebuffer(int width, int height);
bool SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace engine::sdl
