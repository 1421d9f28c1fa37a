/*
 * Builds the GL objects behind an offscreen image and runs the full-screen passes that sample a
 * texture or paint a gradient. Prepare reuses what the image already holds while it still fits, so
 * it can be called before each use. The painters follow one pattern: skip if the shader program is
 * not valid, set the uniforms, then draw three vertices from an empty vertex array. They bind no
 * framebuffer and set no viewport, so the caller must have chosen the target first.
 */
#include "engine/backend/sdl/RenderTargets.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine::gl {

GpuImage* Prepare(RenderImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("render image '" + image.name + "' has no size; it is not drawn");
        return nullptr;
    }
    auto* gpu = static_cast<GpuImage*>(image.gpu.get());
    // Reuse needs a framebuffer of the current context and an exact size match: a 512x512 image
    // changed to 512x256 gets new objects throughout.
    if (gpu && gpu->framebuffer.IsCurrent() && gpu->width == image.width && gpu->height == image.height)
        return gpu;
    auto made = std::make_shared<GpuImage>();
    made->width = image.width;
    made->height = image.height;
    made->framebuffer = MakeFramebuffer();
    made->color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, made->color.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->color.Get(), 0);
    if (image.hasDepth) {
        made->depthStencil = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, made->depthStencil.Get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, image.width, image.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  made->depthStencil.Get());
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is left bound on success and failure alike, so a caller that wants to draw
    // into the image must bind it afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render image '" + image.name + "' framebuffer is incomplete");
        image.gpu.reset();
        return nullptr;
    }
    // The raw pointer is taken before the move empties made. The image owns the object, so the
    // pointer must not outlive the image's hold on it.
    gpu = made.get();
    image.gpu = std::move(made);
    return gpu;
}

namespace {

// One triangle over the whole target (the vertex shader places it), sampling `texture` at unit 0.
void DrawFullScreenTriangle(GLuint vertexArray, GLuint texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace

Blitter::Blitter()
    : program_(ShaderProgram::Build("blit", shaders::kBlitVertex, shaders::kBlitFragment)),
      emptyVao_(MakeVertexArray()) {}

void Blitter::Draw(GLuint texture, const Color& tint) {
    if (!program_.Valid()) return;
    program_.Use();
    // A sampler uniform takes a unit number, not a texture name; 0 matches the GL_TEXTURE0 that
    // the draw helper binds to.
    program_.Set("u_source", 0);
    program_.Set("u_tint", tint);
    DrawFullScreenTriangle(emptyVao_.Get(), texture);
}

EdgeMotionBlur::EdgeMotionBlur()
    : program_(ShaderProgram::Build("edge motion blur", shaders::kBlitVertex, shaders::kEdgeMotionBlurFragment)),
      emptyVao_(MakeVertexArray()) {}

void EdgeMotionBlur::Draw(GLuint texture, float strength) {
    if (!program_.Valid()) return;
    program_.Use();
    program_.Set("u_source", 0);
    program_.Set("u_strength", strength);
    DrawFullScreenTriangle(emptyVao_.Get(), texture);
}

SkyPainter::SkyPainter()
    : program_(ShaderProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      emptyVao_(MakeVertexArray()) {}

void SkyPainter::Draw(const Mat4& inverseViewProjection, const Color& top, const Color& horizon, const Color& bottom) {
    if (!program_.Valid()) return;
    program_.Use();
    program_.Set("u_invViewProj", inverseViewProjection);
    program_.Set("u_top", top);
    program_.Set("u_horizon", horizon);
    program_.Set("u_bottom", bottom);
    glBindVertexArray(emptyVao_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine::gl
