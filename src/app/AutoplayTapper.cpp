#include "app/AutoplayTapper.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace app {

namespace {
// Per open window, the buttons to press, first hittable one wins. A player would press
// these; the interval leaves time for each window's own animations.
struct WindowButtons {
    const char* window;
    std::vector<const char*> buttons;
};
const std::vector<WindowButtons>& Buttons() {
    static const std::vector<WindowButtons> table = {
        {"ReviveWnd", {"Continue", "Continue2", "RetryBtn"}},
        {"GetCarWnd", {"CloseBtn", "CloseLine"}},
        {"NewStyleSettlementWnd", {"NoTxt"}},
        {"SettlementWnd", {"NoTxt"}},
        {"GuideWnd", {"StartBtn"}},
        {"PrepareWnd", {"StartBtn"}},
        // The end ladder's turntable waits for a tap; it is only hittable while shown.
        {"IngameWnd", {"TurntableImage"}},
    };
    return table;
}
constexpr float kTapInterval = 0.75f;
// While nothing can be pressed (the in-run display is up for the whole run) the buttons are
// looked for a few times a second, not every frame.
constexpr float kLookInterval = 0.2f;
}  // namespace

bool AutoplayTapper::TryTap(engine::Engine& engine, std::string_view window, std::string_view button) {
    std::string why;
    std::optional<engine::Vec2> at = locator_ ? locator_(window, button, why) : std::nullopt;
    if (!at) return false;
    engine.GetInput().PointerDown(0, *at);
    pressedAt_ = *at;
    releasePending_ = true;
    ++taps_;
    return true;
}

void AutoplayTapper::BeforeFrame(engine::Engine& engine, float step) {
    if (releasePending_) {
        engine.GetInput().PointerUp(0, pressedAt_);
        releasePending_ = false;
        sinceLastTap_ = 0.f;
        return;
    }
    sinceLastTap_ += step;
    sinceLastLook_ += step;
    if (sinceLastTap_ < kTapInterval || sinceLastLook_ < kLookInterval || !windows_) return;
    sinceLastLook_ = 0.f;
    std::vector<std::string> open = windows_();
    for (const auto& entry : Buttons()) {
        if (std::find(open.begin(), open.end(), entry.window) == open.end()) continue;
        for (const char* button : entry.buttons)
            if (TryTap(engine, entry.window, button)) return;
    }
}

}  // namespace app
