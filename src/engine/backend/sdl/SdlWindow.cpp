/*
 * Opens the game's window in dependency order, SDL video first, then the SDL window, then its
 * OpenGL context, and takes them down in reverse. Window::Open gives up at the first step that
 * fails and returns null; the half-built Window then cleans up after itself, because handles not
 * yet made are still null. The video subsystem goes last, since members are destroyed after the
 * destructor body has run.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/GlHandle.h"
#include "engine/core/Log.h"
#include "engine/core/UserNotice.h"

namespace engine::sdl {

SdlSubsystems::SdlSubsystems(Uint32 flags) : flags_(flags) {
    ok_ = SDL_InitSubSystem(flags) == 0;
    if (!ok_) UserNotice::Show(std::string("SDL cannot start: ") + SDL_GetError());
}

SdlSubsystems::~SdlSubsystems() {
    if (ok_) SDL_QuitSubSystem(flags_);
    // Another live SdlSubsystems, such as the one the audio device holds, keeps its bit set here,
    // so SDL_Quit waits for the last of them.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::unique_ptr<Window> w(new Window());
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The game pauses itself on minimise; SDL must not grab the window's focus back.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    w->video_ = std::make_unique<SdlSubsystems>(SDL_INIT_VIDEO);
    if (!w->video_->Ok()) return nullptr;

    // SDL reads these when it creates the window and the context, so they must be set before both.
    // The 8 stencil bits are what UI masks nest in.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
#ifndef NDEBUG
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#endif

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 960,
                                  flags);
    if (!w->window_) {
        UserNotice::Show(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        UserNotice::Show(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Begin is reached only with a context made, and the destructor calls End under the same
    // condition, so the two pair up.
    gl::ContextToken::Begin();
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    if (context_) {
        gl::ContextToken::End();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

namespace {
float DisplayDpi(SDL_Window* window) {
    float ddpi = 0.f;
    int display = SDL_GetWindowDisplayIndex(window);
    // Falls through when the display is unknown, the query fails or the answer is zero, so the
    // result is positive in every case.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) return ddpi;
    return 96.f;  // what desktop screens report when they say nothing
}
}  // namespace

float Window::Dpi() const { return DisplayDpi(window_); }

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so the nonzero test is
// true for both kinds of fullscreen.
bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("fullscreen toggle failed: ") + SDL_GetError());
}

}  // namespace engine::sdl
