#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace game {

// Fits the direct child "SafeArea" of its canvas to the screen's safe area and notch.
// The area always reaches the bottom edge; a reported notch sets the top inset.
class SetCanvasBounds : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> panel;
    engine::ui::Rect lastSafeArea{0, 0, 0, 0};
    bool hasNotch = false;
    int notchHeight = 80;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The area to apply on the current screen (screen pixels, y from the bottom).
    engine::ui::Rect ComputeArea() const;

private:
    void ApplySafeArea(const engine::ui::Rect& r, int screenWidth, int screenHeight);
};

// Draws a nested canvas at its parent canvas's order, or one step above it.
class CanvasAutoSet : public engine::Component {
public:
    bool NeedAdd = false;
    void Start() override;
};

// Names match the project's sorting layers.
enum class ESortingLayer : int { Default = 0, SubWindow = 1, Popup = 2, MessageBox = 3, Common = 4, Guide = 5 };
const char* SortingLayerName(ESortingLayer layer);

class ParticleSystemDepth : public engine::Component {
public:
    ESortingLayer layer = ESortingLayer::Default;
    int sortingOrder = 0;
    void OnEnable() override;
};

// Puts every particle system on the object and its active descendants one step above
// the nearest canvas.
class ParticleSystemDepthAuto : public engine::Component {
public:
    void Start() override;
};

// An invisible touch area: its mesh is always empty, but it still takes ray casts.
class EmptyForRaycast : public engine::ui::Graphic {
protected:
    void OnPopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

}  // namespace game
