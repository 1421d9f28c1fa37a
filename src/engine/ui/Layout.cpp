/*
 * Collects the rects whose layout changed and rebuilds them, working from shared state in one
 * static LayoutQueue. MarkLayoutForRebuild climbs to the root of the affected layout and queues it
 * once, and RebuildQueued later empties the queue. A rebuild measures from children up to parents,
 * then assigns sizes from parents down to children, first horizontally and then vertically.
 * LayoutUtility reduces the layout elements on one object to a single size.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <functional>
#include <unordered_set>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

// Scans all components with a cast; it serves objects without a RectTransform, which have no
// component cache to ask.
template <class I>
bool HasEnabledSlow(const GameObject* go) {
    for (const auto& c : go->Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

bool HasEnabledGroup(const GameObject* go) {
    if (const RectTransform* rect = RectOf(go)) return UIComponentCache::AnyEnabled(rect->UIComponents().Groups());
    return HasEnabledSlow<ILayoutGroup>(go);
}

bool HasEnabledController(const GameObject* go) {
    if (const RectTransform* rect = RectOf(go)) {
        for (const auto& entry : rect->UIComponents().Controllers())
            if (entry.component->IsActiveAndEnabled()) return true;
        return false;
    }
    return HasEnabledSlow<ILayoutController>(go);
}

// Picks one value from the enabled elements: the highest priority wins, and ties go to the larger
// value. Values 50 and 80 at priority 0 with 20 at priority 1 give 20. A negative value means the
// element has no say, whatever its priority.
float Property(const RectTransform& rect, float fallback, float (ILayoutElement::*getter)() const) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& entry : rect.UIComponents().Elements()) {
        if (!entry.component->IsActiveAndEnabled()) continue;
        float value = (entry.as->*getter)();
        if (value < 0) continue;
        int priority = entry.as->LayoutPriority();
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
        // The id set keeps a rect from being queued twice, however often it is marked.
        if (ids_.insert(rect->GetInstanceID()).second) queued_.emplace_back(rect);
    }
    // Swaps the queue into `out`, whose storage the next frame's queue reuses.
    void Take(std::vector<Ref<RectTransform>>& out) {
        // The ids go with the queue, otherwise rects taken now could not be queued again later.
        ids_.clear();
        out.clear();
        out.swap(queued_);
    }
    size_t Size() const { return queued_.size(); }
    void Clear() {
        queued_.clear();
        ids_.clear();
    }
    int rebuilding = 0;
    uint64_t pass = 0;  // counts rebuilds, so sizes cached in one are not used in another
    // Storage handed back and forth with the queue, so taking it allocates nothing per frame.
    std::vector<Ref<RectTransform>> spare;

private:
    std::vector<Ref<RectTransform>> queued_;
    std::unordered_set<int> ids_;
};

template <class F>
void ForEachChildRect(const RectTransform& rect, F&& f) {
    // An inactive child, or one without a rect, is skipped together with everything below it.
    for (const auto& child : rect.GetGameObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (auto* r = RectOf(child.get())) f(*r);
    }
}

// Children are measured before the rect's own elements, because a group's size is derived from
// theirs.
void Calculate(RectTransform& rect, Axis axis) {
    GameObject* go = rect.GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    const UIComponentCache& components = rect.UIComponents();
    // Only a group's children feed its sizes, so the walk stops where groups stop.
    if (UIComponentCache::AnyEnabled(components.Groups()))
        ForEachChildRect(rect, [axis](RectTransform& child) { Calculate(child, axis); });
    // Indexed: an element's calculation may not add components, but stay safe if it does.
    const auto& elements = rect.UIComponents().Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        // Copied rather than referenced, since a growing list could move its entries during the
        // call below.
        auto entry = elements[i];
        if (!entry.component->IsActiveAndEnabled()) continue;
        if (axis == Axis::Horizontal) entry.as->CalculateLayoutInputHorizontal();
        else entry.as->CalculateLayoutInputVertical();
    }
}

// Runs the rect's own controllers before descending, since those of a child divide up the size its
// parent has just given it.
void Control(RectTransform& rect, Axis axis) {
    GameObject* go = rect.GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // Which controllers run is fixed before the first runs, as they may change the object.
    ILayoutController* enabled[8];
    // Only used from the ninth controller on, so the usual case allocates nothing.
    std::vector<ILayoutController*> more;
    size_t count = 0;
    for (const auto& entry : rect.UIComponents().Controllers()) {
        if (!entry.component->IsActiveAndEnabled()) continue;
        if (count < std::size(enabled)) enabled[count++] = entry.as;
        else more.push_back(entry.as);
    }
    // The walk ends at a rect without an enabled controller; layouts further down are not reached
    // from here.
    if (count == 0) return;
    auto run = [axis](ILayoutController* controller) {
        if (axis == Axis::Horizontal) controller->SetLayoutHorizontal();
        else controller->SetLayoutVertical();
    };
    for (size_t i = 0; i < count; ++i) run(enabled[i]);
    for (ILayoutController* controller : more) run(controller);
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
    // The preferred size is never below the minimum: 40 preferred with a minimum of 60 gives 60.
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
    // Only the first layout element on the object counts, and it has no effect while disabled.
    auto* element = rect.UIComponents().FirstLayoutElement();
    return element && element->IsActiveAndEnabled() && element->ignoreLayout;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    auto& queue = LayoutQueue::Instance();
    // Requests made during a rebuild are dropped, not postponed.
    if (!rect || queue.rebuilding > 0) return;
    GameObject* go = rect->GetGameObject();
    if (!go) return;
    GameObject* root = go;
    // Climbs only through an unbroken chain of parents with enabled groups, since a size change
    // can spread that far. For a label in a row inside a column, the column is queued and one
    // rebuild covers all three.
    for (GameObject* parent = go->Parent(); parent && HasEnabledGroup(parent); parent = parent->Parent())
        root = parent;
    // With no enabled controller at the root, a rebuild would change nothing.
    if (!HasEnabledController(root)) return;
    if (auto* rootRect = RectOf(root)) queue.Add(rootRect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    auto& queue = LayoutQueue::Instance();
    // Sizes set while rebuilding must not queue the same work again.
    ++queue.rebuilding;
    ++queue.pass;
    Calculate(*rect, Axis::Horizontal);
    Control(*rect, Axis::Horizontal);
    // Vertical measuring waits until the widths are final, because a height can depend on them, as
    // with wrapped text.
    Calculate(*rect, Axis::Vertical);
    Control(*rect, Axis::Vertical);
    --queue.rebuilding;
}

void LayoutRebuilder::RebuildQueued() {
    auto& queue = LayoutQueue::Instance();
    // The spare storage becomes the new queue and the old queue lands in `taken`, so marks made
    // from here on cannot disturb the loop.
    std::vector<Ref<RectTransform>> taken = std::move(queue.spare);
    queue.Take(taken);
    for (auto& rect : taken)
        if (RectTransform* r = rect.Get()) ForceRebuildLayoutImmediate(r);
    // Clearing keeps the capacity, which goes back as the spare for the next call.
    taken.clear();
    queue.spare = std::move(taken);
}

uint64_t LayoutRebuilder::CurrentPass() {
    const auto& queue = LayoutQueue::Instance();
    // The count is raised before any work starts, so 0 is free to mean that no rebuild is running.
    return queue.rebuilding > 0 ? queue.pass : 0;
}

size_t LayoutRebuilder::QueuedCount() { return LayoutQueue::Instance().Size(); }
void LayoutRebuilder::ClearQueue() { LayoutQueue::Instance().Clear(); }

void LayoutElement::SetDirty() {
    // The element may not be attached to an object yet; a missing rect is handled by
    // MarkLayoutForRebuild.
    if (GetGameObject()) LayoutRebuilder::MarkLayoutForRebuild(RectOf(GetGameObject()));
}

void ContentSizeFitter::SetDirty() {
    if (GetGameObject()) LayoutRebuilder::MarkLayoutForRebuild(RectOf(GetGameObject()));
}

void ContentSizeFitter::Fit(Axis axis) {
    FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    // Leaves the size on this axis as it is, so the two axes can be fitted independently.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = RectOf(GetGameObject());
    if (!rect) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine::ui
