#pragma once

#include <memory>

#include "engine/backend/sdl/GlHandle.h"
#include "engine/backend/sdl/ShaderProgram.h"
#include "engine/core/Math.h"

namespace engine {
struct RenderImage;
}

namespace engine::gl {

// The GPU side of a RenderImage: a colour texture and optional depth behind a framebuffer.
struct GpuImage {
    Framebuffer framebuffer;
    TextureObject color;
    Renderbuffer depthStencil;
    int width = 0, height = 0;
};

// Makes (or remakes after a resize or a new context) the image's framebuffer. Null for an
// image without a positive size or when the framebuffer is incomplete (logged).
GpuImage* Prepare(RenderImage& image);

// Full-screen copies between images and onto the bound framebuffer.
class Blitter {
public:
    Blitter();
    bool Valid() const { return program_.Valid(); }
    // Draws `texture` over the current viewport, multiplied by `tint`.
    void Draw(GLuint texture, const Color& tint = Color::White());

private:
    ShaderProgram program_;
    VertexArray emptyVao_;  // core profile needs a bound VAO even without attributes
};

// The image effect EdgeMotionBlur: a full-screen draw blurring outward toward the edges.
class EdgeMotionBlur {
public:
    // Tap spacing at strength 1 is the cube of the distance from the centre (screen units).
    static constexpr float kDefaultStrength = 0.035f;
    EdgeMotionBlur();
    bool Valid() const { return program_.Valid(); }
    void Draw(GLuint texture, float strength);

private:
    ShaderProgram program_;
    VertexArray emptyVao_;
};

// The backdrop: a vertical gradient drawn behind everything.
class SkyPainter {
public:
    SkyPainter();
    void Draw(const Mat4& inverseViewProjection, const Color& top, const Color& horizon, const Color& bottom);

private:
    ShaderProgram program_;
    VertexArray emptyVao_;
};

}  // namespace engine::gl
