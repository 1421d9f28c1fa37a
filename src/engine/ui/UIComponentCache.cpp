/*
 * Sorts an object's components into lists by role, so that callers need not repeat the casts. Sync
 * compares the stored ids with the object's components and rebuilds all lists on a difference; the
 * accessors return what the last Sync left, so it has to run first.
 */
#include "engine/ui/UIComponentCache.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

bool UIComponentCache::Matches(const GameObject& go) const {
    const auto& components = go.Components();
    // built_ tells a cache never filled from one whose component list was empty. Ids are compared
    // by position, so a reordering also causes a rebuild.
    if (!built_ || components.size() != ids_.size()) return false;
    for (size_t i = 0; i < ids_.size(); ++i)
        if (components[i]->GetInstanceID() != ids_[i]) return false;
    return true;
}

void UIComponentCache::Sync(const GameObject& go) {
    if (!Matches(go)) Rebuild(go);
}

void UIComponentCache::Rebuild(const GameObject& go) {
    ids_.clear();
    elements_.clear();
    controllers_.clear();
    groups_.clear();
    layoutElements_.clear();
    graphics_.clear();
    canvases_.clear();
    masks_.clear();
    rectMasks_.clear();
    canvasGroups_.clear();
    std::vector<Entry<ILayoutController>> others;
    for (const auto& owned : go.Components()) {
        // The lists hold plain pointers and own nothing. One component may enter several: a Text
        // lands in both elements_ and graphics_.
        Component* c = owned.get();
        ids_.push_back(c->GetInstanceID());
        if (auto* element = dynamic_cast<ILayoutElement*>(c)) elements_.push_back({c, element});
        // The else keeps a self controller from being listed twice. Other controllers wait in a
        // separate list and are appended after the loop, each group keeping component order.
        if (auto* self = dynamic_cast<ILayoutSelfController*>(c)) controllers_.push_back({c, self});
        else if (auto* controller = dynamic_cast<ILayoutController*>(c)) others.push_back({c, controller});
        if (dynamic_cast<ILayoutGroup*>(c)) groups_.push_back(c);
        if (auto* e = dynamic_cast<LayoutElement*>(c)) layoutElements_.push_back({c, e});
        if (auto* g = dynamic_cast<Graphic*>(c)) graphics_.push_back({c, g});
        if (auto* canvas = dynamic_cast<Canvas*>(c)) canvases_.push_back({c, canvas});
        if (auto* mask = dynamic_cast<Mask*>(c)) masks_.push_back({c, mask});
        if (auto* rectMask = dynamic_cast<RectMask2D*>(c)) rectMasks_.push_back({c, rectMask});
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) canvasGroups_.push_back({c, group});
    }
    controllers_.insert(controllers_.end(), others.begin(), others.end());
    built_ = true;
}

}  // namespace engine::ui
