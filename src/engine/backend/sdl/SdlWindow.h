#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {

// SDL_Init/SDL_Quit for some subsystems, counted by SDL itself.
class SdlSubsystems {
public:
    explicit SdlSubsystems(Uint32 flags);
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;
    bool Ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_ = false;
};

struct WindowOptions {
    std::string title = "Game";
    int width = 540;   // window points; portrait by default
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = false;  // the game paces frames itself
};

// A resizable high-DPI SDL window with an OpenGL 3.3 core context made current.
class Window {
public:
    // Null (and logged) when SDL, the window or the context cannot be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }
    // The framebuffer in pixels (larger than the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    float Dpi() const;
    void Swap() { SDL_GL_SwapWindow(window_); }
    void ToggleFullscreen();
    bool Fullscreen() const;

private:
    Window() = default;
    std::unique_ptr<SdlSubsystems> video_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace engine::sdl
