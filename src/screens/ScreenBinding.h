#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace game::screens {

// Child lookup of every screen: case-insensitive, inactive objects included. A missing
// child is logged once per lookup so a broken template names what it lacks.
engine::GameObject* Find(engine::GameObject* root, const std::string& name);
// The same without the log, for children a template may leave out.
engine::GameObject* FindOptional(engine::GameObject* root, const std::string& name);

template <class C>
C* FindComponent(engine::GameObject* root, const std::string& name) {
    engine::GameObject* go = Find(root, name);
    return go ? go->GetComponent<C>() : nullptr;
}
// The first text at or under `go` (a panel's "first text").
engine::ui::Text* FirstText(engine::GameObject* go);

void SetActive(engine::GameObject* go, bool active);
void SetText(engine::ui::Text* text, const std::string& value);
void SetText(engine::GameObject* go, const std::string& value);

using PointerHandler = std::function<void(engine::ui::PointerEventData&)>;
// Pointer hub handlers; Add* joins an existing handler, Set* replaces it.
void SetClick(engine::GameObject* go, PointerHandler handler);
void AddClick(engine::GameObject* go, PointerHandler handler);
void SetDown(engine::GameObject* go, PointerHandler handler);
// The button component's click, for a window's own buttons (the window outlives them).
void OnButton(engine::GameObject* go, std::function<void()> handler);
// The same held by the caller: for items and components, which may go before their button.
engine::ui::UIEventSubscription ButtonSubscription(engine::GameObject* go, std::function<void()> handler);

// Localised text of a key.
std::string Text(const std::string& key);
// "button_1" ... at volume 1.
void PlaySound(const std::string& name);

// Runs `action` once `gameSeconds` of game time have passed, on the UI root so a window
// hidden meanwhile still gets it. The window keeps the handle and stops it when it closes;
// the action holds weak handles only.
engine::RoutineHandle After(float gameSeconds, std::function<void()> action);

}  // namespace game::screens
