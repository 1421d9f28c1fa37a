#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {

class Graphic;
class Canvas;

enum class InputButton { Left, Right, Middle };

// What lies under a pointer: the top-most raycast target.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    std::pair<int, int> sortKey{0, 0};
    int depth = -1;
    Vec2 screenPosition{0.f};
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// One pointer as the event system tracks it, passed to every handler call.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f};       // screen pixels, origin bottom-left
    Vec2 delta{0.f};          // since the last frame
    Vec2 pressPosition{0.f};
    Vec2 scrollDelta{0.f};
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = -1e9f;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool pressed = false;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool used = false;
    void Use() { used = true; }
};

// Handler interfaces a component implements to receive pointer events.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
#define ENGINE_UI_HANDLER(NAME, METHOD)                        \
    struct NAME : virtual IEventSystemHandler {                \
        virtual void METHOD(PointerEventData& eventData) = 0;  \
    };
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick)
ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag)
ENGINE_UI_HANDLER(IDragHandler, OnDrag)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag)
ENGINE_UI_HANDLER(IDropHandler, OnDrop)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll)
#undef ENGINE_UI_HANDLER

// Delivery of one event to the handler components of an object.
class ExecuteEvents {
public:
    // Every active handler of type H on `object` gets the call; true when there was one.
    template <class H>
    static bool Execute(GameObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        if (!object || !object->ActiveInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : object->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& target : targets) {
            Component* c = target.Get();
            if (c && c->IsActiveAndEnabled()) (dynamic_cast<H*>(c)->*method)(data);
        }
        return !targets.empty();
    }
    template <class H>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (const auto& c : object->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }
    // The object itself or its nearest ancestor that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent())
            if (CanHandle<H>(o)) return o;
        return nullptr;
    }
    // Bubbles to the nearest handler and delivers there; returns that object.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(object);
        if (handler) Execute<H>(handler, data, method);
        return handler;
    }
};

}  // namespace engine::ui
