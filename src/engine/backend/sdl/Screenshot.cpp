/*
 * Copies the window's back buffer into memory or a PNG; a size that is not positive yields an
 * empty image.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <epoxy/gl.h>

namespace engine::sdl {

image::Rgba ReadFramebuffer(int width, int height) {
    image::Rgba out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows of four-byte pixels meet this alignment without padding, so they fill the buffer
    // exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    return out;
}

bool SaveScreenshot(const std::filesystem::path& file, int width, int height) {
    return image::WritePng(file, ReadFramebuffer(width, height));
}

}  // namespace engine::sdl
