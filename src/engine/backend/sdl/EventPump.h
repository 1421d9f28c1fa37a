#pragma once

#include <SDL.h>

#include "engine/core/Input.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class Window;

KeyCode KeyFromSdl(SDL_Keycode key);

// Window pixels (origin top-left, y down, in window points) to screen pixels as Input
// wants them (origin bottom-left, in drawable pixels).
Vec2 ToScreen(int x, int y, int windowW, int windowH, int drawableW, int drawableH);

// Turns SDL events into engine input and application state: the mouse is touch 0,
// keys and text go to the InputSystem, focus and minimise pause the game, F11 toggles
// fullscreen, dropped files go to FileDrops, closing the window quits.
class EventPump {
public:
    EventPump(Engine& engine, Window& window);
    // Handles every pending event. False once the game should stop.
    bool Poll();
    void Handle(const SDL_Event& event);
    // Pushes the drawable size and dpi to Input (after a resize, and once at start).
    void UpdateScreen();

private:
    Vec2 MouseToScreen(int x, int y) const;

    Engine& engine_;
    Window& window_;
    bool mouseDown_ = false;
    bool quit_ = false;
};

}  // namespace engine::sdl
