/*
 * Helpers through which the screens find template children, set texts and visibility, attach input
 * handlers and start delayed actions. Lookups give null for a missing child, and the text and
 * visibility setters ignore null, so a window can chain them without checks. Click and press
 * handlers go either to the object's EventTriggerListener, with one slot per event, or to its
 * Button component, whose event takes further listeners.
 */
#include "screens/ScreenBinding.h"

#include "data/LanguagesManager.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameLog.h"
#include "resources/SoundManager.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"

namespace game::screens {

engine::GameObject* FindOptional(engine::GameObject* root, const std::string& name) {
    return root ? FindChildByName(root, name, true) : nullptr;
}

engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    engine::GameObject* go = FindOptional(root, name);
    // A null root is not logged, so one missing parent does not add a line for each child sought
    // under it.
    if (!go && root) GameLog::Error("screens: \"" + root->Name() + "\" has no child \"" + name + "\"");
    return go;
}

// Searches depth first, an object before its children and the children in order, so a text on `go`
// itself wins over nested ones.
engine::ui::Text* FirstText(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<engine::ui::Text>()) return t;
    auto* tr = go->GetTransform();
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        if (auto* t = FirstText(tr->GetChild(i)->GetGameObject())) return t;
    return nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetText(engine::GameObject* go, const std::string& value) { SetText(FirstText(go), value); }

void SetClick(engine::GameObject* go, PointerHandler handler) {
    if (auto* l = EventTriggerListener::Get(go)) l->onPointerClick = std::move(handler);
}

void AddClick(engine::GameObject* go, PointerHandler handler) {
    auto* l = EventTriggerListener::Get(go);
    if (!l) return;
    // Calling an empty std::function throws, so the first handler is stored as it is instead of
    // being wrapped.
    if (!l->onPointerClick) {
        l->onPointerClick = std::move(handler);
        return;
    }
    // Both run on one click, the earlier one first; a third AddClick wraps this pair in the same
    // way.
    l->onPointerClick = [first = std::move(l->onPointerClick), second = std::move(handler)](
                            engine::ui::PointerEventData& e) {
        first(e);
        second(e);
    };
}

void SetDown(engine::GameObject* go, PointerHandler handler) {
    if (auto* l = EventTriggerListener::Get(go)) l->onPointerDown = std::move(handler);
}

namespace {
engine::ui::Button* ButtonOf(engine::GameObject* go) {
    if (!go) return nullptr;
    auto* button = go->GetComponent<engine::ui::Button>();
    if (!button) GameLog::Error("screens: \"" + go->Name() + "\" has no button");
    return button;
}
}  // namespace

void OnButton(engine::GameObject* go, std::function<void()> handler) {
    if (auto* button = ButtonOf(go)) button->onClick.AddListener(std::move(handler));
}

engine::ui::UIEventSubscription ButtonSubscription(engine::GameObject* go, std::function<void()> handler) {
    auto* button = ButtonOf(go);
    return button ? engine::ui::UIEventSubscription(button->onClick, std::move(handler)) : engine::ui::UIEventSubscription();
}

std::string Text(const std::string& key) { return UILocalization::Name(key); }

void PlaySound(const std::string& name) {
    SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}

namespace {
// The action is taken by value so that the coroutine frame owns it during the wait; a reference
// could dangle by the time it runs.
engine::Routine WaitThenRun(float gameSeconds, std::function<void()> action) {
    co_await engine::Seconds(gameSeconds);
    action();
}
}  // namespace

engine::RoutineHandle After(float gameSeconds, std::function<void()> action) {
    UIRoot* root = UIRoot::Find();
    // Without a UI root nothing is scheduled: the caller gets an empty handle and the action does
    // not run.
    if (!root || !action) return {};
    return root->StartRoutine(WaitThenRun(gameSeconds, std::move(action)));
}

}  // namespace game::screens
