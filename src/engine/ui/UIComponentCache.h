#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class Mask;
class RectMask2D;

// The UI components of one object, sorted by role. Layout and the canvas walk ask for
// these several times per object per frame; finding them by dynamic_cast each time was
// most of the frame. Re-found whenever the object's component list differs (compared by
// instance id, so a new component at a reused address is noticed).
class UIComponentCache {
public:
    template <class I>
    struct Entry {
        Component* component;
        I* as;
    };

    // Brings the lists up to date with the object's components.
    void Sync(const GameObject& go);

    const std::vector<Entry<ILayoutElement>>& Elements() const { return elements_; }
    // Self controllers (fitters) first, then the others, as a rebuild runs them.
    const std::vector<Entry<ILayoutController>>& Controllers() const { return controllers_; }
    const std::vector<Component*>& Groups() const { return groups_; }

    // First of its kind not pending destruction, as GetComponent finds it.
    LayoutElement* FirstLayoutElement() const { return FirstLive(layoutElements_); }
    Graphic* FirstGraphic() const { return FirstLive(graphics_); }
    Canvas* FirstCanvas() const { return FirstLive(canvases_); }
    Mask* FirstMask() const { return FirstLive(masks_); }
    RectMask2D* FirstRectMask() const { return FirstLive(rectMasks_); }
    const std::vector<Entry<CanvasGroup>>& CanvasGroups() const { return canvasGroups_; }

    static bool AnyEnabled(const std::vector<Component*>& list) {
        for (const Component* c : list)
            if (c->IsActiveAndEnabled()) return true;
        return false;
    }

private:
    template <class T>
    static T* FirstLive(const std::vector<Entry<T>>& list) {
        for (const auto& entry : list)
            if (!entry.component->IsDestroyPending()) return entry.as;
        return nullptr;
    }
    bool Matches(const GameObject& go) const;
    void Rebuild(const GameObject& go);

    std::vector<int> ids_;
    bool built_ = false;
    std::vector<Entry<ILayoutElement>> elements_;
    std::vector<Entry<ILayoutController>> controllers_;
    std::vector<Component*> groups_;
    std::vector<Entry<LayoutElement>> layoutElements_;
    std::vector<Entry<Graphic>> graphics_;
    std::vector<Entry<Canvas>> canvases_;
    std::vector<Entry<Mask>> masks_;
    std::vector<Entry<RectMask2D>> rectMasks_;
    std::vector<Entry<CanvasGroup>> canvasGroups_;
};

}  // namespace engine::ui
