/*
 * Declares the engine's input state, with the touch, key and safe-area types it exchanges. A
 * backend pushes raw events into InputSystem, EarlyUpdate converts them once per frame, and game
 * code polls the outcome, directly or through the static Input and Screen wrappers, which forward
 * to the engine's instance. Members named pending hold what has come in since the last EarlyUpdate
 * and are not visible to the getters.
 */
#pragma once

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition{0.f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The order carries meaning: A to Z, Alpha0 to Alpha9 and F1 to F12 must each stay consecutive,
// since the name lookups add offsets to the first of each run. Count must stay last, because it
// sizes held_; a key outside the runs also needs a row in kNamedKeys to have a name.
enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Home, End, PageUp, PageDown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Key names as scripts and settings write them ("space", "escape", "a", "f11").
KeyCode KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};

// Collects raw events from the backend (window or script) and turns them into per-frame
// touch phases and key edges at the start of each frame.
class InputSystem final : public EngineSystem {
public:
    int Order() const override { return -1000; }
    // Must run once per frame, before the per-frame state is read; a second run in the same frame
    // would clear the edges.
    void EarlyUpdate() override;

    // Raw events, in screen pixels with origin bottom-left.
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TextInput(const std::string& utf8);
    // Wheel or trackpad scroll, in lines (y up).
    void Scroll(Vec2 delta) { pendingScroll_ += delta; }
    void SetScreen(int width, int height, float dpi);
    void SetSafeArea(const SafeArea& area) { safeArea_ = area; hasSafeArea_ = true; }
    void ClearSafeArea() { hasSafeArea_ = false; }
    void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }

    // Per-frame state
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // at() throws std::out_of_range for a bad index, and a negative one turns into a huge size_t
    // and throws too. The reference is good only until the next EarlyUpdate refills touches_.
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 MousePosition() const { return mousePosition_; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    const std::string& InputString() const { return inputString_; }
    Vec2 ScrollDelta() const { return scrollDelta_; }

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    float Dpi() const { return dpi_; }
    SafeArea GetSafeArea() const;

private:
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        int id;
        Vec2 position;
    };
    // One pointer, kept from its press through the frame that reports its release. Both frame
    // flags are set when press and release arrive in the same frame.
    struct PointerState {
        int id;
        Vec2 position;
        Vec2 lastFramePosition;
        bool down;
        bool pressedThisFrame;
        bool releasedThisFrame;
    };
    PointerState* FindPointer(int id);

    std::vector<PointerEvent> pendingPointer_;
    // True is a press, false a release; order matters because each entry is compared with the
    // state left by the one before.
    std::vector<std::pair<KeyCode, bool>> pendingKeys_;
    std::string pendingText_;
    Vec2 pendingScroll_{0.f};
    Vec2 scrollDelta_{0.f};

    // In order of first press, which decides the touch order and which pointer is reported when
    // multi-touch is off.
    std::vector<PointerState> pointers_;
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
    std::unordered_set<int> keysDown_, keysUp_;
    std::string inputString_;
    Vec2 mousePosition_{0.f};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    bool multiTouch_ = true;
    int screenWidth_ = 1080, screenHeight_ = 1920;
    float dpi_ = 160.f;
    SafeArea safeArea_;
    // While false, safeArea_ is ignored, whatever an earlier SetSafeArea left in it, and the whole
    // screen is used.
    bool hasSafeArea_ = false;
};

// Static view of the input, as game code reads it.
class Input {
public:
    static InputSystem& System();
    static int TouchCount() { return System().TouchCount(); }
    // Returns a copy, unlike InputSystem::GetTouch, so it remains usable after the next frame
    // begins.
    static Touch GetTouch(int index) { return System().GetTouch(index); }
    static bool GetMouseButton(int b) { return System().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return System().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return System().GetMouseButtonUp(b); }
    static Vec2 MousePosition() { return System().MousePosition(); }
    static bool GetKey(KeyCode k) { return System().GetKey(k); }
    static bool GetKeyDown(KeyCode k) { return System().GetKeyDown(k); }
    static bool GetKeyUp(KeyCode k) { return System().GetKeyUp(k); }
    static const std::string& InputString() { return System().InputString(); }
};

class Screen {
public:
    static int Width() { return Input::System().ScreenWidth(); }
    static int Height() { return Input::System().ScreenHeight(); }
    static float Dpi() { return Input::System().Dpi(); }
    static SafeArea GetSafeArea() { return Input::System().GetSafeArea(); }
};

}  // namespace engine
