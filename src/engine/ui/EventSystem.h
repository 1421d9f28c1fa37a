#pragma once

#include <map>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

// Routes the core input's pointers to UI handlers each EarlyUpdate: press, release and
// click to the top-most raycast target (bubbling to the nearest handler), enter/exit as
// the pointer moves, drags past a threshold, drops and scrolls; keeps the selection.
class EventSystem final : public EngineSystem {
public:
    static EventSystem* Current();

    int Order() const override { return -900; }
    void EarlyUpdate() override;

    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    GameObject* SelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    bool IsPointerOverGameObject(int pointerId = 0) const;
    const PointerEventData* Pointer(int pointerId) const;

private:
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    void Scroll(PointerEventData& data, Vec2 delta);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
    Vec2 lastMouse_{-1.f};
    int dragThreshold_ = 10;
    bool enabled_ = true;
};

}  // namespace engine::ui
