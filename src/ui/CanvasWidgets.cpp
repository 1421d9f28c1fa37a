/*
 * Small components that fit a canvas to the usable screen and put nested canvases and particles in
 * the right drawing order. SetCanvasBounds finds its panel in Awake, asks the host about a notch
 * in Start and then compares the area in each Update, moving the anchors when it changes. The
 * sorting components copy or set their values when they start or are enabled and do not follow
 * later changes.
 */
#include "ui/CanvasWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "foundation/HostServices.h"
#include "platform/HostActivity.h"

namespace game {

void SetCanvasBounds::Awake() {
    engine::Transform* own = GetTransform();
    for (size_t i = 0; i < own->ChildCount(); ++i) {
        engine::GameObject* child = own->GetChild(i)->GetGameObject();
        if (child->Name() == "SafeArea") {
            panel = engine::ui::RectOf(child);
            return;
        }
    }
}

// The two answers are stored one by one: if the notch is reported but its height fails, hasNotch
// stays true and the default height of 80 is used.
void SetCanvasBounds::Start() {
    const auto& activity = HostServices::Instance().Activity();
    if (!activity) return;
    try {
        hasNotch = platform::HostResultAs<bool>(activity->Call("HasNotch", {}), "HasNotch");
        notchHeight = static_cast<int>(platform::HostResultAs<int64_t>(activity->Call("GetNotchHeight", {}), "GetNotchHeight"));
    } catch (const std::exception&) {
        // A host without these answers keeps the defaults.
    }
}

// A notch replaces the vertical range: on a screen 2000 high with a notch of 80, the area runs
// from 0 to 1920. The horizontal range still comes from the safe area.
engine::ui::Rect SetCanvasBounds::ComputeArea() const {
    const engine::SafeArea area = engine::Screen::GetSafeArea();
    engine::ui::Rect r{area.x, area.y, area.width, area.height};
    if (hasNotch) {
        r.y = 0;
        r.height = static_cast<float>(engine::Screen::Height() - notchHeight);
    }
    // Extends the area down to the screen edge without moving its top: y 34 with height 1900
    // becomes y 0 with height 1934.
    if (r.y > 0) {
        r.height += r.y;
        r.y = 0;
    }
    return r;
}

void SetCanvasBounds::Update() {
    if (!panel) return;
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // A screen without size (minimised window, no display yet) has no meaningful anchors.
    if (w <= 0 || h <= 0) return;
    const engine::ui::Rect r = ComputeArea();
    if (!(r == lastSafeArea)) ApplySafeArea(r, w, h);
}

void SetCanvasBounds::ApplySafeArea(const engine::ui::Rect& r, int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // With zero offset and zero size delta, the panel's edges lie exactly on the anchors set
    // below.
    panel->SetAnchoredPosition({0, 0});
    panel->SetSizeDelta({0, 0});
    // Anchors are fractions of the screen: an area of 1000 by 1900 from the corner of a 1000 by
    // 2000 screen gives (0, 0) to (1, 0.95).
    panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
    lastSafeArea = r;
}

// The search begins at the parent so that it cannot return this object's own canvas.
void CanvasAutoSet::Start() {
    engine::GameObject* parent = GetGameObject()->Parent();
    auto* found = parent ? parent->GetComponentInParent<engine::ui::Canvas>() : nullptr;
    auto* own = GetComponent<engine::ui::Canvas>();
    if (!found || !own) return;
    own->sortingLayerName = found->sortingLayerName;
    own->sortingOrder = found->sortingOrder + (NeedAdd ? 1 : 0);
}

// Default and values outside the enum both give "Default".
const char* SortingLayerName(ESortingLayer layer) {
    switch (layer) {
        case ESortingLayer::SubWindow: return "SubWindow";
        case ESortingLayer::Popup: return "Popup";
        case ESortingLayer::MessageBox: return "MessageBox";
        case ESortingLayer::Common: return "Common";
        case ESortingLayer::Guide: return "Guide";
        case ESortingLayer::Default: break;
    }
    return "Default";
}

// Runs at each enabling, so changed fields take effect when the object is next enabled.
void ParticleSystemDepth::OnEnable() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) {
        particles->SetSortingLayerName(SortingLayerName(layer));
        particles->SetSortingOrder(sortingOrder);
    }
}

void ParticleSystemDepthAuto::Start() {
    auto* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    // Passing false leaves out inactive children; those activated later keep their own sorting.
    for (auto* particles : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        particles->SetSortingLayerName(canvas->sortingLayerName);
        particles->SetSortingOrder(canvas->sortingOrder + 1);
    }
}

}  // namespace game
