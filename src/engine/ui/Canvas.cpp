/*
 * Places canvases in their hierarchy, orders them for drawing, fits them to the screen and
 * converts points between screen and world. Most questions are answered by walking up the parents:
 * the root canvas decides the render mode and camera, while the nearest canvas that overrides
 * sorting decides the draw order. A root canvas is fitted when enabled, using the scale from its
 * CanvasScaler if it has one. CanvasGroup settings are combined by a similar walk.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

SortingLayers& SortingLayers::Instance() {
    static SortingLayers layers;
    return layers;
}

void SortingLayers::Set(std::vector<std::string> names) {
    // Guarantees the entry that IndexOf falls back on. The names Back and Front become Default 0,
    // Back 1 and Front 2; a list that already has Default keeps its own order.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    names_ = std::move(names);
}

int SortingLayers::IndexOf(const std::string& name) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    // Each unknown name is logged once, however often it is looked up.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Error("unknown sorting layer \"" + name + "\"; drawing it as Default");
    }
    return IndexOf("Default");
}

void Canvas::Awake() {
    if (!GetGameObject()->GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (Engine::Exists()) UISystem::Ensure().AddCanvas(this);
    if (Engine::Exists() && IsRootCanvas()) {
        const auto& input = Engine::Instance().GetInput();
        // FitToScreen uses sizes of at least 1, so -1 can never match and the rect is laid out
        // again on every enable.
        fittedScreen_ = Vec2(-1.f);
        FitToScreen(input.ScreenWidth(), input.ScreenHeight(), input.Dpi());
    }
}

void Canvas::OnDisable() {
    if (Engine::Exists())
        if (auto* system = Engine::Instance().FindSystem<UISystem>()) system->RemoveCanvas(this);
}

Canvas* Canvas::ParentCanvas() const {
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        // A rect keeps its UI components sorted; asking it spares a cast per component.
        const RectTransform* rect = RectOf(o);
        Canvas* c = rect ? rect->UIComponents().FirstCanvas() : o->GetComponent<Canvas>();
        // A disabled canvas is passed over and the walk goes on, so its children belong to the
        // next enabled canvas above, or become roots themselves.
        if (c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// Climbs until a canvas overrides sorting, and settles on the root if none does.
const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

std::pair<int, int> Canvas::SortKey() const {
    const Canvas* c = SortingCanvas();
    // Pairs compare by their first part, so the layer outranks the order: (1, -5) comes after (0,
    // 100).
    return {SortingLayers::Instance().IndexOf(c->sortingLayerName), c->sortingOrder};
}

// Null means that world units are screen pixels, or that a camera canvas has no usable camera. An
// engine camera is wrapped in an adapter stored in this canvas and rebuilt on each call, so use
// the returned pointer at once and do not keep it.
const IUICamera* Canvas::Camera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    const Component* camera = root->worldCamera.Get();
    if (const auto* direct = dynamic_cast<const IUICamera*>(camera)) return direct;
    if (const auto* renderCamera = dynamic_cast<const engine::Camera*>(camera)) {
        cameraAdapter_.emplace(renderCamera);
        return &*cameraAdapter_;
    }
    return nullptr;
}

Vec2 RenderCameraAdapter::WorldToScreenPoint(const Vec3& world) const {
    Vec3 p = camera_->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void RenderCameraAdapter::ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    Ray ray = camera_->ScreenPointToRay(screen);
    origin = ray.origin;
    direction = ray.direction;
}

Vec2 Canvas::WorldToScreen(const Vec3& world) const {
    if (const IUICamera* camera = Camera()) return camera->WorldToScreenPoint(world);
    return {world.x, world.y};
}

bool Canvas::ScreenToWorld(const Vec2& screen, Vec3& world) const {
    const IUICamera* camera = Camera();
    if (!camera) {
        world = {screen.x, screen.y, GetTransform()->Position().z};
        return true;
    }
    Vec3 origin, direction;
    camera->ScreenPointToRay(screen, origin, direction);
    Vec3 planePoint = GetTransform()->Position();
    Vec3 normal = GetTransform()->Forward();
    float denom = glm::dot(normal, direction);
    // The ray runs almost parallel to the canvas plane, and dividing by denom would give a huge or
    // infinite distance.
    if (std::abs(denom) < 1e-6f) return false;
    float t = glm::dot(planePoint - origin, normal) / denom;
    // The plane lies behind the ray's origin. From z 0 looking along +z, a plane at z 10 gives t =
    // 10, and one at z -10 gives t = -10 and is refused.
    if (t < 0) return false;
    world = origin + direction * t;
    return true;
}

void Canvas::FitToScreen(int width, int height, float dpi) {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    // At least one pixel each way, so a zero-sized window does not bring zeros into the scale and
    // the division below.
    Vec2 screen(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    float scale = 1.f;
    if (auto* scaler = GetGameObject()->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scale = scaler->ComputeScale(screen, dpi);
    if (screen == fittedScreen_ && scale == scaleFactor_) return;
    fittedScreen_ = screen;
    scaleFactor_ = scale;
    auto* rect = GetGameObject()->AddComponent<RectTransform>();
    // Screen-space canvases are laid out as if world space were screen pixels; a camera
    // canvas maps through its camera when converting points.
    rect->SetLocalRotation(Quat(1, 0, 0, 0));
    rect->SetLocalScale(Vec3(scale, scale, 1.f));
    rect->SetAnchors(Vec2(0.f), Vec2(0.f));
    rect->SetPivot(Vec2(0.5f));
    // The size is divided by the scale that the rect then applies. A 1920x1080 screen at scale 2
    // gets a 960x540 rect that covers 1920x1080 again, and centring it at (960, 540) puts its
    // lower corner on the origin.
    rect->SetSizeDelta(screen / scale);
    rect->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
}

float CanvasScaler::ComputeScale(Vec2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1.f;
        case ScaleMode::ConstantPhysicalSize: {
            float d = dpi > 0 ? dpi : fallbackScreenDpi;
            return d / (defaultSpriteDpi > 0 ? defaultSpriteDpi : 96.f);
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        Log::Error("CanvasScaler: reference resolution must be positive");
        return 1.f;
    }
    // With a reference of 800x600 and a screen of 1600x600, the ratio is (2, 1). Expand takes 1,
    // so the canvas is never smaller than the reference; Shrink takes 2, so it is never larger.
    Vec2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
        case MatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case MatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case MatchMode::MatchWidthOrHeight:
            break;
    }
    // Interpolating in log space makes a half match treat 2x and 0.5x symmetrically.
    float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // For the ratio (2, 1) and a match of 0.5, the logs 1 and 0 average to 0.5, giving a scale of
    // about 1.41.
    float logScale = std::log2(ratio.x) * (1.f - t) + std::log2(ratio.y) * t;
    return std::exp2(logScale);
}

GroupState GroupStateOf(const GameObject* object) {
    GroupState state;
    for (const GameObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Only noted here, so the remaining groups on the same object still count before the
            // walk stops. Alphas of 0.5 on a child and its parent give 0.25, or 0.5 if the child
            // ignores parent groups.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

}  // namespace engine::ui

namespace engine::ui {
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
    // Without a canvas above the rect, the screen point itself serves as the world point, at z 0.
    // When the canvas cannot map the point, the function returns false and leaves local unchanged.
    Vec3 world{screen, 0.f};
    if (Canvas* canvas = rect.GetGameObject()->GetComponentInParent<Canvas>())
        if (!canvas->ScreenToWorld(screen, world)) return false;
    local = Vec2(rect.InverseTransformPoint(world));
    return true;
}
}  // namespace engine::ui
