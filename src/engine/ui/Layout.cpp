#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <unordered_set>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

template <class I>
bool HasEnabled(const GameObject* go) {
    for (const auto& c : go->Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

float Property(const RectTransform& rect, float fallback, float (ILayoutElement::*getter)() const) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.GetGameObject()->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (!element || !c->IsActiveAndEnabled()) continue;
        float value = (element->*getter)();
        if (value < 0) continue;
        int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

// The rects queued for a rebuild this frame, and whether one is running.
class LayoutQueue {
public:
    static LayoutQueue& Instance() {
        static LayoutQueue queue;
        return queue;
    }
    void Add(RectTransform* rect) {
        if (ids_.insert(rect->GetInstanceID()).second) queued_.emplace_back(rect);
    }
    std::vector<Ref<RectTransform>> Take() {
        ids_.clear();
        return std::exchange(queued_, {});
    }
    size_t Size() const { return queued_.size(); }
    void Clear() {
        queued_.clear();
        ids_.clear();
    }
    int rebuilding = 0;

private:
    std::vector<Ref<RectTransform>> queued_;
    std::unordered_set<int> ids_;
};

void ForEachChildRect(const RectTransform& rect, const std::function<void(RectTransform&)>& f) {
    for (const auto& child : rect.GetGameObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(child->GetTransform())) f(*r);
    }
}

void Calculate(RectTransform& rect, Axis axis) {
    GameObject* go = rect.GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // Only a group's children feed its sizes, so the walk stops where groups stop.
    if (HasEnabled<ILayoutGroup>(go)) ForEachChildRect(rect, [axis](RectTransform& child) { Calculate(child, axis); });
    for (const auto& c : go->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (!element || !c->IsActiveAndEnabled()) continue;
        if (axis == Axis::Horizontal) element->CalculateLayoutInputHorizontal();
        else element->CalculateLayoutInputVertical();
    }
}

void Control(RectTransform& rect, Axis axis) {
    GameObject* go = rect.GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    for (const auto& c : go->Components())
        if (auto* controller = dynamic_cast<ILayoutSelfController*>(c.get()); controller && c->IsActiveAndEnabled())
            controllers.push_back(controller);
    for (const auto& c : go->Components()) {
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (controller && !dynamic_cast<ILayoutSelfController*>(c.get()) && c->IsActiveAndEnabled())
            controllers.push_back(controller);
    }
    if (controllers.empty()) return;
    for (auto* controller : controllers) {
        if (axis == Axis::Horizontal) controller->SetLayoutHorizontal();
        else controller->SetLayoutVertical();
    }
    ForEachChildRect(rect, [axis](RectTransform& child) { Control(child, axis); });
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? Property(rect, 0, &ILayoutElement::MinWidth)
                                    : Property(rect, 0, &ILayoutElement::MinHeight);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    float min = GetMinSize(rect, axis);
    float preferred = axis == Axis::Horizontal ? Property(rect, 0, &ILayoutElement::PreferredWidth)
                                               : Property(rect, 0, &ILayoutElement::PreferredHeight);
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? Property(rect, 0, &ILayoutElement::FlexibleWidth)
                                    : Property(rect, 0, &ILayoutElement::FlexibleHeight);
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, Axis axis) {
    return {GetMinSize(rect, axis), GetPreferredSize(rect, axis), GetFlexibleSize(rect, axis)};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* element = rect.GetGameObject()->GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->ignoreLayout;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    auto& queue = LayoutQueue::Instance();
    if (!rect || queue.rebuilding > 0) return;
    GameObject* go = rect->GetGameObject();
    if (!go) return;
    GameObject* root = go;
    for (GameObject* parent = go->Parent(); parent && HasEnabled<ILayoutGroup>(parent); parent = parent->Parent())
        root = parent;
    if (!HasEnabled<ILayoutController>(root)) return;
    if (auto* rootRect = RectOf(root)) queue.Add(rootRect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    auto& queue = LayoutQueue::Instance();
    // Sizes set while rebuilding must not queue the same work again.
    ++queue.rebuilding;
    Calculate(*rect, Axis::Horizontal);
    Control(*rect, Axis::Horizontal);
    Calculate(*rect, Axis::Vertical);
    Control(*rect, Axis::Vertical);
    --queue.rebuilding;
}

void LayoutRebuilder::RebuildQueued() {
    for (auto& rect : LayoutQueue::Instance().Take())
        if (RectTransform* r = rect.Get()) ForceRebuildLayoutImmediate(r);
}

size_t LayoutRebuilder::QueuedCount() { return LayoutQueue::Instance().Size(); }
void LayoutRebuilder::ClearQueue() { LayoutQueue::Instance().Clear(); }

void LayoutElement::SetDirty() {
    if (GetGameObject()) LayoutRebuilder::MarkLayoutForRebuild(RectOf(GetGameObject()));
}

void ContentSizeFitter::SetDirty() {
    if (GetGameObject()) LayoutRebuilder::MarkLayoutForRebuild(RectOf(GetGameObject()));
}

void ContentSizeFitter::Fit(Axis axis) {
    FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = RectOf(GetGameObject());
    if (!rect) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine::ui
