#pragma once

#include <optional>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {

// Sorting layer names in draw order (first drawn first). "Default" is always present.
class SortingLayers {
public:
    static SortingLayers& Instance();
    void Set(std::vector<std::string> names);
    // Unknown names log once and sort as "Default".
    int IndexOf(const std::string& name);
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_{"Default"};
    std::vector<std::string> warned_;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI hierarchy that is drawn and hit-tested together. A root canvas in a
// screen-space mode covers the screen: its rect is the screen size over the scale factor.
// A nested canvas draws with its parent unless it overrides the sorting.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    float planeDistance = 100.f;
    bool pixelPerfect = false;
    Ref<Component> worldCamera;  // an engine Camera, or something implementing IUICamera

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    Canvas* ParentCanvas() const;
    // The canvas whose sorting this one draws under (itself when root or overriding).
    const Canvas* SortingCanvas() const;
    // Layer index then order; larger draws later (on top).
    std::pair<int, int> SortKey() const;
    float ScaleFactor() const { return RootCanvas()->scaleFactor_; }
    const IUICamera* Camera() const;

    Vec2 WorldToScreen(const Vec3& world) const;
    // A world point on the canvas plane under a screen point; false when it misses.
    bool ScreenToWorld(const Vec2& screen, Vec3& world) const;

    // Fits a root screen-space canvas to the screen; called by the UI system each frame.
    void FitToScreen(int width, int height, float dpi);

private:
    float scaleFactor_ = 1.f;
    Vec2 fittedScreen_{-1.f};
    mutable std::optional<RenderCameraAdapter> cameraAdapter_;
};

// Scales a root canvas so windows authored for a reference resolution fit the screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f;
    Vec2 referenceResolution{1080.f, 1920.f};
    MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 matches width, 1 height
    float fallbackScreenDpi = 96.f;
    float defaultSpriteDpi = 96.f;

    float ComputeScale(Vec2 screen, float dpi) const;
};

// Fades and gates a subtree: alpha multiplies down, and either switch off turns
// interaction or raycasts off below it unless a lower group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Walks the groups above an object (stopping at one that ignores its parents).
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* object);

}  // namespace engine::ui

namespace engine::ui {
// A screen point in the local space of a rect, through its canvas's camera if any.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);
}  // namespace engine::ui
