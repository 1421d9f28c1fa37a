/*
 * Turns queued raw pointer, key, text and scroll events into one steady picture per frame, and
 * converts key codes to and from names. The event methods only append to pending buffers;
 * EarlyUpdate drains these once per frame, in arrival order, and rebuilds the touches, mouse
 * flags, key edges and input string that the getters read. An event that comes in after
 * EarlyUpdate therefore shows up in the next frame. Nothing here takes a lock, so events and reads
 * have to come from one thread.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/AsciiCase.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
struct KeyName {
    KeyCode key;
    const char* name;
};
// Searched in both directions, so each key appears once and its spelling here is the one
// KeyCodeName returns. Names must be lower case, because the lookup compares them with a lowered
// copy.
constexpr KeyName kNamedKeys[] = {
    {KeyCode::Escape, "escape"},       {KeyCode::Space, "space"},         {KeyCode::Return, "return"},
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"},             {KeyCode::Delete, "delete"},
    {KeyCode::LeftArrow, "left"},      {KeyCode::RightArrow, "right"},    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},      {KeyCode::LeftShift, "leftshift"}, {KeyCode::RightShift, "rightshift"},
    {KeyCode::LeftControl, "leftctrl"}, {KeyCode::RightControl, "rightctrl"}, {KeyCode::LeftAlt, "leftalt"},
    {KeyCode::RightAlt, "rightalt"},   {KeyCode::Home, "home"},           {KeyCode::End, "end"},
    {KeyCode::PageUp, "pageup"},       {KeyCode::PageDown, "pagedown"},
};
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const std::string lower = AsciiLowerCopy(name);
    // Aliases accepted on input only: "enter" gives Return, which is written back as "return".
    if (lower == "enter") return KeyCode::Return;
    if (lower == "esc") return KeyCode::Escape;
    for (const auto& k : kNamedKeys)
        if (lower == k.name) return k.key;
    // Letters, digits and function keys are found by offset, which relies on each run being
    // consecutive in KeyCode. A lone "f" ends here as the letter F; only longer names reach the
    // function-key branch.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    if (lower.size() >= 2 && lower[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return KeyCode::None;
            // "f11" gives n = 1, then 11, hence F1 + 10 = F11; "f13" stops at 13, and "f0" leaves
            // n at 0 and falls through to None.
            n = n * 10 + (lower[i] - '0');
            if (n > 12) return KeyCode::None;  // and no overflow on a long number
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
    for (const auto& k : kNamedKeys)
        if (k.key == key) return k.name;
    int v = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('a' + v - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + v - static_cast<int>(KeyCode::Alpha0)));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "f" + std::to_string(v - static_cast<int>(KeyCode::F1) + 1);
    return "none";
}

void InputSystem::PointerDown(int id, Vec2 p) { pendingPointer_.push_back({PointerEvent::Down, id, p}); }
void InputSystem::PointerMove(int id, Vec2 p) { pendingPointer_.push_back({PointerEvent::Move, id, p}); }
void InputSystem::PointerUp(int id, Vec2 p) { pendingPointer_.push_back({PointerEvent::Up, id, p}); }
void InputSystem::KeyDown(KeyCode key) { pendingKeys_.emplace_back(key, true); }
void InputSystem::KeyUp(KeyCode key) { pendingKeys_.emplace_back(key, false); }
void InputSystem::TextInput(const std::string& utf8) { pendingText_ += utf8; }

void InputSystem::SetScreen(int width, int height, float dpi) {
    screenWidth_ = width;
    screenHeight_ = height;
    dpi_ = dpi;
}

SafeArea InputSystem::GetSafeArea() const {
    if (hasSafeArea_) return safeArea_;
    return {0.f, 0.f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

// Linear search by id. The result points into pointers_, so a later push_back or erase can
// invalidate it; EarlyUpdate looks it up afresh for each event.
InputSystem::PointerState* InputSystem::FindPointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void InputSystem::EarlyUpdate() {
    // Drop pointers released last frame; remember where the rest were.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return !p.down; }),
                    pointers_.end());
    for (auto& p : pointers_) {
        // The baseline for this frame's delta, so it has to be taken before the queued moves are
        // applied.
        p.lastFramePosition = p.position;
        p.pressedThisFrame = p.releasedThisFrame = false;
    }
    for (const auto& e : pendingPointer_) {
        PointerState* p = FindPointer(e.id);
        switch (e.kind) {
            case PointerEvent::Down:
                if (!p) {
                    // A new pointer starts with both positions equal. A Down for a pointer that is
                    // already held matches neither branch and changes nothing.
                    pointers_.push_back({e.id, e.position, e.position, true, true, false});
                } else if (!p->down || p->releasedThisFrame) {
                    // A press and release inside one frame still reads as a press this
                    // frame; a second press waits for the next frame's state.
                    p->down = true;
                    p->pressedThisFrame = true;
                    p->releasedThisFrame = false;
                    p->position = p->lastFramePosition = e.position;
                }
                break;
            case PointerEvent::Move:
                // A move with no tracked press is hover and only shifts the mouse position.
                if (p) p->position = e.position;
                else mousePosition_ = e.position;
                break;
            case PointerEvent::Up:
                if (p) {
                    p->position = e.position;
                    // The entry stays until the next EarlyUpdate removes it, so the release can be
                    // reported for one frame.
                    p->down = false;
                    p->releasedThisFrame = true;
                }
                break;
        }
    }
    pendingPointer_.clear();

    touches_.clear();
    for (const auto& p : pointers_) {
        // With multi-touch off only the oldest tracked pointer is reported; the others stay in
        // pointers_, and the next oldest takes over once that one is dropped.
        if (!multiTouch_ && !touches_.empty()) break;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.pressedThisFrame ? Vec2(0.f) : p.position - p.lastFramePosition;
        if (p.pressedThisFrame) t.phase = TouchPhase::Began;
        else if (p.releasedThisFrame) t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vec2(0.f)) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
    // The mouse is pointer 0.
    const PointerState* mouse = FindPointer(0);
    bool wasHeld = mouseHeld_;
    mouseHeld_ = mouse && mouse->down;
    mouseDown_ = mouse && mouse->pressedThisFrame;
    mouseUp_ = mouse ? mouse->releasedThisFrame : (wasHeld && !mouseHeld_);
    if (mouse) mousePosition_ = mouse->position;

    keysDown_.clear();
    keysUp_.clear();
    for (const auto& [key, down] : pendingKeys_) {
        auto index = static_cast<size_t>(key);
        if (index >= held_.size()) continue;
        // Edges come from comparing with held_, so repeated KeyDown events for a held key add
        // none. A press and release in one frame fill both sets and leave held_ false.
        if (down && !held_[index]) keysDown_.insert(static_cast<int>(key));
        if (!down && held_[index]) keysUp_.insert(static_cast<int>(key));
        held_[index] = down;
    }
    pendingKeys_.clear();
    inputString_ = std::move(pendingText_);
    // A moved-from string has an unspecified value, so it is emptied explicitly before new text is
    // appended.
    pendingText_.clear();
    scrollDelta_ = pendingScroll_;
    pendingScroll_ = Vec2(0.f);
}

bool InputSystem::GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
bool InputSystem::GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
bool InputSystem::GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }

bool InputSystem::GetKey(KeyCode key) const {
    auto index = static_cast<size_t>(key);
    // keysDown_ is included so that a key pressed and released between two frames still reads as
    // held for one frame.
    return index < held_.size() && (held_[index] || keysDown_.contains(static_cast<int>(key)));
}
bool InputSystem::GetKeyDown(KeyCode key) const { return keysDown_.contains(static_cast<int>(key)); }
bool InputSystem::GetKeyUp(KeyCode key) const { return keysUp_.contains(static_cast<int>(key)); }

InputSystem& Input::System() { return Engine::Instance().GetInput(); }

}  // namespace engine
