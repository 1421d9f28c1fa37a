/*
 * Builds the windowed side of an engine in a fixed order and takes it apart again. Open creates
 * the window first, then the renderer and the UI, attaches the renderer to the engine's
 * RenderSystem, and adds audio last. The frame reads at the end ask the window for its drawable
 * size on each call.
 */
#include "engine/backend/sdl/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/UiPass.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::sdl {

WindowHost::WindowHost(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine), window_(std::move(window)), events_(engine, *window_) {}

std::unique_ptr<WindowHost> WindowHost::Open(Engine& engine, const HostOptions& options) {
    auto window = Window::Open(options.window);
    if (!window) return nullptr;
    std::unique_ptr<WindowHost> host(new WindowHost(engine, std::move(window)));
    host->renderer_ = std::make_unique<gl::GlRenderer>();
    // system_ is still null here, so the destructor that runs on this return skips Detach.
    if (!host->renderer_->Valid()) {
        Log::Error("the renderer's shaders do not build on this GL driver");
        return nullptr;
    }
    host->ui_ = std::make_shared<gl::UiPass>(host->renderer_->Text());
    // The callbacks share ownership of the UI, so it lives as long as either one does.
    host->renderer_->SetOverlayPass([ui = host->ui_](gl::OverlayContext& context) { ui->Draw(context); });
    host->renderer_->SetOverlayRenderers([ui = host->ui_](std::vector<const engine::Renderer*>& out) { ui->ListModels(out); });
    host->system_ = &engine.GetOrAddSystem<RenderSystem>();
    Window* w = host->window_.get();
    host->system_->Attach(host->renderer_.get(), [w](int& width, int& height) { w->DrawableSize(width, height); });
    image::InstallTextureLoader();

    if (options.audio && !engine.FindSystem<AudioSystem>()) {
        if (auto device = SdlAudioDevice::Open()) {
            // AudioSystem takes over the device; audio_ only borrows it.
            host->audio_ = device.get();
            engine.AddSystem(typeid(AudioSystem), std::make_unique<AudioSystem>(std::move(device)));
        }
    }
    return host;
}

WindowHost::~WindowHost() {
    // The engine may outlive the window: nothing may draw with a dead context.
    if (system_) system_->Detach();
    renderer_.reset();
    ui_.reset();
}

image::Rgba WindowHost::ReadFrame() const {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    return ReadFramebuffer(w, h);
}

bool WindowHost::SaveScreenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    // The sdl:: prefix is needed because the member of the same name hides the free function.
    return sdl::SaveScreenshot(file, w, h);
}

}  // namespace engine::sdl
