#pragma once

#include <functional>
#include <memory>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/core/EngineSystem.h"

namespace engine::sdl {

// Puts the GL renderer in the engine's Render phase. The window host owns the renderer
// (it dies with the GL context) and detaches it before the context goes. The size comes
// from the window each frame; with error checks on, GL errors of the frame are counted.
class RenderSystem final : public EngineSystem {
public:
    using SizeSource = std::function<void(int& width, int& height)>;

    // Last among the systems, after UI layout and cameras have settled.
    int Order() const override { return 10000; }
    void Render() override;

    void Attach(gl::GlRenderer* renderer, SizeSource size);
    void Detach() { Attach(nullptr, {}); }
    gl::GlRenderer* Renderer() { return renderer_; }
    void SetErrorChecks(bool on) { checkErrors_ = on; }
    int GlErrors() const { return glErrors_; }
    int LastWidth() const { return width_; }
    int LastHeight() const { return height_; }

private:
    gl::GlRenderer* renderer_ = nullptr;
    SizeSource size_;
#ifdef NDEBUG
    bool checkErrors_ = false;
#else
    bool checkErrors_ = true;
#endif
    int glErrors_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::sdl
