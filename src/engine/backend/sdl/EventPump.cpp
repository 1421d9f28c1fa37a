/*
 * Drains SDL's event queue into the engine on each Poll. Handle sorts the events: pointer
 * positions pass through MouseToScreen and ToScreen, keys through KeyFromSdl, and window events
 * change the engine's focus, pause state or screen size. Two flags last between events: mouseDown_
 * pairs presses with releases, and quit_ stays set once set, so later Polls return false too.
 */
#include "engine/backend/sdl/EventPump.h"

#include "engine/backend/sdl/FileDrops.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Engine.h"

namespace engine::sdl {

KeyCode KeyFromSdl(SDL_Keycode key) {
    // The three ranges map by offset, which relies on KeyCode listing these keys in the same
    // unbroken order: SDLK_c is 2 past SDLK_a, so it gives KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        default: return KeyCode::None;
    }
}

// Scales each axis by drawable over window size. In an 800x600 window with a 1600x1200 drawable,
// the top-left point (0, 0) becomes (1, 1199). A window size of 0 uses scale 1, which avoids
// dividing by zero.
Vec2 ToScreen(int x, int y, int windowW, int windowH, int drawableW, int drawableH) {
    float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.f;
    float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.f;
    // Pixel centres, flipped so y grows upwards.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(drawableH) - (static_cast<float>(y) + 0.5f) * sy};
}

EventPump::EventPump(Engine& engine, Window& window) : engine_(engine), window_(window) {
    // SDL delivers SDL_TEXTINPUT only while text input is started, so typed text depends on this
    // call.
    SDL_StartTextInput();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    UpdateScreen();
}

void EventPump::UpdateScreen() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    engine_.GetInput().SetScreen(w, h, window_.Dpi());
}

Vec2 EventPump::MouseToScreen(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.WindowSize(ww, wh);
    window_.DrawableSize(dw, dh);
    return ToScreen(x, y, ww, wh, dw, dh);
}

bool EventPump::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !quit_;
}

void EventPump::Handle(const SDL_Event& event) {
    InputSystem& input = engine_.GetInput();
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window_.Id()) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateScreen(); break;
                case SDL_WINDOWEVENT_MINIMIZED: engine_.SetApplicationPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine_.SetApplicationPaused(false); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine_.SetApplicationFocus(false);
                    engine_.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.SetApplicationFocus(true);
                    engine_.SetApplicationPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID;
            // those are dropped here so that pointer 0 follows the real mouse.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            mouseDown_ = true;
            input.PointerDown(0, MouseToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Movement counts only while the button is held, since a touch has no hover.
            if (mouseDown_) input.PointerMove(0, MouseToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without an accepted press is dropped, so PointerUp never arrives without
            // its PointerDown.
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.PointerUp(0, MouseToScreen(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN: {
            // A held key keeps sending key-down events; without this check F11 would flip
            // fullscreen over and over.
            if (event.key.repeat) break;
            // F11 is not swallowed: KeyFromSdl maps it too, so the game also gets the key.
            if (event.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key != KeyCode::None) input.KeyDown(key);
            break;
        }
        case SDL_KEYUP: {
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key != KeyCode::None) input.KeyUp(key);
            break;
        }
        case SDL_TEXTINPUT: input.TextInput(event.text.text); break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                FileDrops::Report(event.drop.file);
                // SDL hands ownership of the string to the receiver. Report works on a path built
                // from it, so it can be freed right after.
                SDL_free(event.drop.file);
            }
            break;
        default: break;
    }
}

}  // namespace engine::sdl
