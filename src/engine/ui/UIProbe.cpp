/*
 * Finds UI objects by name or path and reports the centre of their rect on screen and whether a
 * tap there would reach them. A plain name can match several active objects, so the lookups gather
 * candidates and FirstHittable picks among them; a path goes straight to LocateObject.
 * LocateObject refreshes the UI system before it raycasts, so the hit test runs on newly walked
 * batches. The functions at the end read the safe area from Screen.
 */
#include "engine/ui/UIProbe.h"

#include <vector>

#include "engine/core/AsciiCase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {
std::optional<UIObjectLocation> LocateObject(GameObject* object) {
    RectTransform* rect = RectOf(object);
    if (!rect) return std::nullopt;
    UIObjectLocation location;
    Vec3 centre = rect->TransformPoint(Vec3(rect->GetRect().Center(), 0.f));
    Canvas* canvas = object->GetComponentInParent<Canvas>();
    // With no canvas above the object, its world x and y are used as screen pixels unchanged.
    location.screenPosition = canvas ? canvas->WorldToScreen(centre) : Vec2(centre);
    // An inactive object, or one located while no engine runs, still gets a position but stays not
    // hittable.
    if (!object->ActiveInHierarchy() || !Engine::Exists()) return location;
    UISystem& ui = UISystem::Ensure();
    // Raycast reads the batches of the last walk, so the refresh has to come first.
    ui.Refresh();
    RaycastResult hit = ui.Raycast(location.screenPosition);
    // Climbs from the graphic that was hit, so a button counts as hittable when the tap lands on a
    // label inside it.
    for (GameObject* o = hit.gameObject.Get(); o; o = o->Parent())
        if (o == object) {
            location.hittable = true;
            break;
        }
    return location;
}

// The first candidate a tap would reach, else the first that is on screen at all.
std::optional<UIObjectLocation> FirstHittable(const std::vector<GameObject*>& candidates) {
    std::optional<UIObjectLocation> first;
    for (GameObject* object : candidates) {
        // Each call may refresh the whole UI, so the cost grows with the candidates tried before a
        // hittable one.
        auto location = LocateObject(object);
        if (!location) continue;
        if (location->hittable) return location;
        if (!first) first = location;
    }
    return first;
}

}  // namespace

std::optional<UIObjectLocation> LocateUIObject(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos || !Engine::Exists()) return LocateObject(GameObject::Find(nameOrPath));
    // Several windows may hold a button of the same name ("StartBtn" under a guide laid over
    // the home window): the one a tap would reach wins.
    std::vector<GameObject*> candidates;
    Engine::Instance().ForEachComponent([&](Component& c) {
        // Matching Transform components alone keeps an object's other components from adding it
        // again.
        if (auto* t = dynamic_cast<Transform*>(&c); t && EqualsIgnoreCase(t->GetGameObject()->Name(), nameOrPath) &&
                                                    t->GetGameObject()->ActiveInHierarchy())
            candidates.push_back(t->GetGameObject());
    });
    std::optional<UIObjectLocation> first = FirstHittable(candidates);
    return first ? first : LocateObject(GameObject::Find(nameOrPath));
}

std::optional<UIObjectLocation> LocateUIObjectUnder(GameObject& root, std::string_view name) {
    std::vector<GameObject*> candidates;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        // Taken from the back, so the last child is visited first and later siblings come first
        // among the candidates.
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->ActiveInHierarchy()) continue;  // nothing under it is active either
        if (EqualsIgnoreCase(object->Name(), name)) candidates.push_back(object);
        for (const auto& child : object->Children()) pending.push_back(child.get());
    }
    return FirstHittable(candidates);
}

SafeArea SafeAreaRect() { return Screen::GetSafeArea(); }

float NotchHeight() {
    SafeArea area = Screen::GetSafeArea();
    // The origin is at the bottom, so y + height is the top edge: on a screen 2400 high, an area
    // at y 100 of height 2200 ends at 2300 and the inset is 100.
    float top = area.y + area.height;
    float inset = static_cast<float>(Screen::Height()) - top;
    return inset > 0 ? inset : 0.f;
}

}  // namespace engine::ui
