/*
 * Draws one frame through the attached renderer at the size the callback reports, and does nothing
 * while no renderer is attached.
 */
#include "engine/backend/sdl/RenderSystem.h"

namespace engine::sdl {

void RenderSystem::Attach(gl::GlRenderer* renderer, SizeSource size) {
    renderer_ = renderer;
    size_ = std::move(size);
}

void RenderSystem::Render() {
    if (!renderer_) return;
    if (size_) size_(width_, height_);
    renderer_->RenderFrame(width_, height_);
    if (checkErrors_) glErrors_ += gl::CheckErrors("end of frame");
}

}  // namespace engine::sdl
