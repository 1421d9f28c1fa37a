/*
 * Compares the safe area and screen size with those last seen, and on a change anchors the rect to
 * the safe area as fractions of the screen.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeAreaFitter::Apply() {
    SafeArea area = Screen::GetSafeArea();
    int w = Screen::Width(), h = Screen::Height();
    if (area.x == applied_.x && area.y == applied_.y && area.width == applied_.width && area.height == applied_.height &&
        w == screenW_ && h == screenH_)
        return;
    applied_ = area;
    screenW_ = w;
    screenH_ = h;
    auto* rect = GetGameObject()->AddComponent<RectTransform>();
    if (w <= 0 || h <= 0) return;
    Vec2 screen(static_cast<float>(w), static_cast<float>(h));
    // A 1000 by 2000 screen with a safe area of (0, 100, 1000, 1800) gives anchors (0, 0.05) and
    // (1, 0.95).
    rect->SetAnchors(Vec2(area.x, area.y) / screen, Vec2(area.x + area.width, area.y + area.height) / screen);
    rect->SetSizeDelta(Vec2(0.f));
    rect->SetAnchoredPosition(Vec2(0.f));
}

}  // namespace engine::ui
