/*
 * Turns touches, mouse movement and the wheel into handler calls on the objects under the pointer.
 * The per-frame update raycasts each touch, then reports hover changes, press, drag and release in
 * that order. State lives between frames in one data record per finger id: a press stores the
 * targets there, and dragging and releasing read and clear them. Handlers are mostly found by
 * climbing from the object hit to the nearest ancestor that implements the event.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {
constexpr float kDoubleClickSeconds = 0.3f;
// The key of the hover record. It belongs to no finger, so the cleanup of vanished touches has to
// pass over it.
constexpr int kHoverPointer = -1;
}  // namespace

EventSystem* EventSystem::Current() { return Engine::Exists() ? Engine::Instance().FindSystem<EventSystem>() : nullptr; }

// The returned record belongs to the map and is gone once the update erases that finger.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// Answers from the last stored raycast, without a new one; an unknown pointer counts as over
// nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = Pointer(pointerId);
    return p && p->pointerCurrentRaycast.IsValid();
}

void EventSystem::EarlyUpdate() {
    if (!enabled_) return;
    UISystem& ui = Engine::Instance().GetOrAddSystem<UISystem>();
    const InputSystem& input = Engine::Instance().GetInput();
    // Raycasts need this frame's walk; a frame with no pointer news only needs the layout
    // (LateUpdate walks again before anything is drawn).
    bool pointerNews = !input.Touches().empty() || input.MousePosition() != lastMouse_ ||
                       input.ScrollDelta() != Vec2(0.f) ||
                       std::any_of(pointers_.begin(), pointers_.end(),
                                   [](const auto& p) { return p.first != kHoverPointer; });
    if (pointerNews) ui.Refresh();
    else ui.RefreshLayout();

    // Finger ids reported this frame; ids in the map but not here have vanished.
    std::set<int> seen;
    for (const Touch& t : input.Touches()) {
        seen.insert(t.fingerId);
        auto& slot = pointers_[t.fingerId];
        if (!slot) slot = std::make_unique<PointerEventData>();
        PointerEventData& data = *slot;
        data.pointerId = t.fingerId;
        // Has to come before the position is overwritten. Moving from (100,50) to (103,54) gives
        // (3,4); a new touch gives zero, as the stored position is from an earlier contact or
        // unset.
        data.delta = t.phase == TouchPhase::Began ? Vec2(0.f) : t.position - data.position;
        data.position = t.position;
        data.pointerCurrentRaycast = ui.Raycast(t.position);
        // Runs before the press, so an object hears that the pointer entered before it hears that
        // it went down.
        EnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
        if (t.phase == TouchPhase::Began) {
            // A press that follows a release we never saw (same-frame tap) starts fresh.
            if (data.pressed) Release(data);
            Press(data);
        }
        // Also runs in the frame the touch ends, so the last movement is delivered before the
        // release.
        if (data.pressed) Drag(data);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The release goes out while the object still counts as hovered; the exit follows.
            Release(data);
            EnterExit(data, nullptr);
        }
    }
    // Pointers that vanished without an end (pressed and released inside one frame).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first == kHoverPointer || seen.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second->pressed) Release(*it->second);
        // Has to precede the erase, which destroys the hovered list the exits are based on.
        EnterExit(*it->second, nullptr);
        it = pointers_.erase(it);
    }
    // The mouse hovering with no button down.
    Vec2 mouse = input.MousePosition();
    // Skipped while finger 0 is reported, and while the mouse rests, so the hover target is looked
    // up again only after movement.
    if (!seen.contains(0) && mouse != lastMouse_) {
        auto& slot = pointers_[kHoverPointer];
        if (!slot) slot = std::make_unique<PointerEventData>();
        slot->pointerId = kHoverPointer;
        slot->position = mouse;
        slot->pointerCurrentRaycast = ui.Raycast(mouse);
        EnterExit(*slot, slot->pointerCurrentRaycast.gameObject.Get());
    }
    // Stored after the comparisons above, which need the previous frame's position.
    lastMouse_ = mouse;
    if (Vec2 wheel = input.ScrollDelta(); wheel != Vec2(0.f)) {
        // A temporary record keeps the wheel from disturbing the press or hover state of tracked
        // pointers.
        PointerEventData data;
        data.position = mouse;
        data.pointerCurrentRaycast = ui.Raycast(mouse);
        Scroll(data, wheel);
    }
}

void EventSystem::Press(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.pressed = true;
    data.eligibleForClick = true;
    data.delta = Vec2(0.f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* selectable = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
    GameObject* toSelect = nullptr;
    for (GameObject* o = over; o; o = o->Parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) {
            toSelect = o;
            break;
        }
    (void)selectable;
    // Set before OnPointerDown runs, so handlers see the new selection. Pressing where no active
    // Selectable is found clears it.
    selected_ = toSelect;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still becomes the pressed object, which the
    // click test on release depends on.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::UnscaledTime();
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    // Stored after OnPointerDown has run, so that handler still sees the previous targets.
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.lastPress = pressed;
    // Looked up separately from the pressed object: a button can take the press while an ancestor
    // takes the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* dragTarget = data.pointerDrag.Get();
    if (!dragTarget) return;
    if (!data.dragging) {
        Vec2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(dragThreshold_);
        // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6,8)
        // gives 100 against 100 and starts the drag, while (6,7) gives 85 and waits.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(dragTarget, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // When one object takes both press and drag, the press is kept and a release over it can still
    // click.
    if (data.pointerPress.Get() != dragTarget && data.pointerPress) {
        // A drag takes the pointer from what was pressed; it will not click.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // A pointer at rest sends no OnDrag, though the drag stays open.
    if (data.delta != Vec2(0.f)) ExecuteEvents::Execute<IDragHandler>(dragTarget, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to resolve to the object that was pressed, so sliding off a button
    // before letting go gives none. A drop is tried only when no click was sent.
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
    else if (data.pointerDrag && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    // Comes after the drop, so the drop handler can still read the dragged object from the data.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag.Reset();
    data.pressed = false;
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter) {
    // With no new target the work goes on if hovered entries remain, which clears the list even
    // when the old target no longer exists.
    if (newEnter == data.pointerEnter.Get() && (newEnter || data.hovered.empty())) return;
    // Objects above both the old and new target stay hovered.
    GameObject* common = nullptr;
    // Climbs from the old target until an ancestor is also on the new target's chain. Moving from
    // A/B/C to A/B/D stops at B: C gets an exit, D an enter, and A and B hear nothing.
    for (GameObject* a = data.pointerEnter.Get(); a && !common; a = a->Parent())
        for (GameObject* b = newEnter; b; b = b->Parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = data.pointerEnter.Get(); o && o != common; o = o->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        // Also drops entries whose object no longer exists.
        std::erase_if(data.hovered, [o](const Ref<GameObject>& h) { return h.Get() == o || !h; });
    }
    // Changed between the two loops, so exit handlers see the old target and enter handlers the
    // new one.
    data.pointerEnter = newEnter;
    for (GameObject* o = newEnter; o && o != common; o = o->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(o);
    }
    if (!newEnter) data.hovered.clear();
}

void EventSystem::Scroll(PointerEventData& data, Vec2 delta) {
    data.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(), data, &IScrollHandler::OnScroll);
}

}  // namespace engine::ui
