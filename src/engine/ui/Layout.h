#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Sizes a component proposes for its rect; -1 means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Sets rects during a rebuild: horizontal first for the whole tree, then vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its own rect (fitters); runs before groups on the same object.
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rects.
class ILayoutGroup : public ILayoutController {};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Reads the combined layout properties of a rect: per property, the element with the
// highest priority that has an opinion wins; among equals the largest value.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);  // never below min
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    static LayoutSizes GetSizes(const RectTransform& rect, Axis axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

// Queues rects whose layout changed and rebuilds each queued root once per frame.
class LayoutRebuilder {
public:
    // Finds the outermost layout group above `rect` and queues it (or the rect itself).
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds now, for code that reads sizes right after changing content.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds everything queued; the UI system calls it once per frame.
    static void RebuildQueued();
    static size_t QueuedCount();
    // The running rebuild's number, or 0 outside a rebuild.
    static uint64_t CurrentPass();
    static void ClearQueue();
};

// Overrides the layout properties of its object, or takes it out of layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void SetDirty();
};

// Resizes its rect to its own min or preferred size (e.g. list content to its children).
class ContentSizeFitter : public Component, public ILayoutSelfController, public IRectChangeListener {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override {}
    void SetDirty();

private:
    void Fit(Axis axis);
};

}  // namespace engine::ui
