#include "engine/ui/UIProbe.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

std::optional<UIObjectLocation> LocateUIObject(std::string_view nameOrPath) {
    GameObject* object = GameObject::Find(nameOrPath);
    RectTransform* rect = RectOf(object);
    if (!rect) return std::nullopt;
    UIObjectLocation location;
    Vec3 centre = rect->TransformPoint(Vec3(rect->GetRect().Center(), 0.f));
    Canvas* canvas = object->GetComponentInParent<Canvas>();
    location.screenPosition = canvas ? canvas->WorldToScreen(centre) : Vec2(centre);
    if (!object->ActiveInHierarchy() || !Engine::Exists()) return location;
    UISystem& ui = UISystem::Ensure();
    ui.Refresh();
    RaycastResult hit = ui.Raycast(location.screenPosition);
    for (GameObject* o = hit.gameObject.Get(); o; o = o->Parent())
        if (o == object) {
            location.hittable = true;
            break;
        }
    return location;
}

SafeArea SafeAreaRect() { return Screen::GetSafeArea(); }

float NotchHeight() {
    SafeArea area = Screen::GetSafeArea();
    float top = area.y + area.height;
    float inset = static_cast<float>(Screen::Height()) - top;
    return inset > 0 ? inset : 0.f;
}

}  // namespace engine::ui
