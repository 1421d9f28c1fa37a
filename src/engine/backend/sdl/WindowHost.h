#pragma once

#include <filesystem>
#include <memory>

#include "engine/backend/sdl/EventPump.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/backend/sdl/RenderSystem.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace engine {
class Engine;
}

namespace engine::gl {
class UiPass;
}

namespace engine::sdl {

class SdlAudioDevice;

struct HostOptions {
    WindowOptions window;
    bool audio = true;  // open the sound card (a null device stays when there is none)
};

// Everything a windowed run adds to an engine: the window and GL context, the renderer in
// the engine's Render phase with the UI on top, image decoding for textures, the SDL audio
// device, and input from the window's events. Open it before the game installs (audio
// sources need the device); destroy it before the engine.
class WindowHost {
public:
    static std::unique_ptr<WindowHost> Open(Engine& engine, const HostOptions& options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Handles pending window events; false once the window was closed.
    bool PumpEvents() { return events_.Poll(); }
    // Shows the frame the engine just rendered.
    void Present() { window_->Swap(); }
    // The frame just rendered, before Present.
    image::Rgba ReadFrame() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    Window& GetWindow() { return *window_; }
    EventPump& Events() { return events_; }
    RenderSystem& Rendering() { return *system_; }
    gl::GlRenderer& Renderer() { return *renderer_; }
    // Null when audio is off or there is no sound card.
    SdlAudioDevice* Audio() const { return audio_; }

private:
    WindowHost(Engine& engine, std::unique_ptr<Window> window);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    EventPump events_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::shared_ptr<gl::UiPass> ui_;
    RenderSystem* system_ = nullptr;
    SdlAudioDevice* audio_ = nullptr;
};

}  // namespace engine::sdl
