#include "screens/ScreenBinding.h"

#include "data/LanguagesManager.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameLog.h"
#include "resources/SoundManager.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIItem.h"

namespace game::screens {

engine::GameObject* FindOptional(engine::GameObject* root, const std::string& name) {
    return root ? FindChildByName(root, name, true) : nullptr;
}

engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    engine::GameObject* go = FindOptional(root, name);
    if (!go && root) GameLog::Error("screens: \"" + root->Name() + "\" has no child \"" + name + "\"");
    return go;
}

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
    if (!l->onPointerClick) {
        l->onPointerClick = std::move(handler);
        return;
    }
    l->onPointerClick = [first = std::move(l->onPointerClick), second = std::move(handler)](
                            engine::ui::PointerEventData& e) {
        first(e);
        second(e);
    };
}

void SetDown(engine::GameObject* go, PointerHandler handler) {
    if (auto* l = EventTriggerListener::Get(go)) l->onPointerDown = std::move(handler);
}

void OnButton(engine::GameObject* go, std::function<void()> handler) {
    if (!go) return;
    auto* button = go->GetComponent<engine::ui::Button>();
    if (!button) {
        GameLog::Error("screens: \"" + go->Name() + "\" has no button");
        return;
    }
    button->onClick.AddListener(std::move(handler));
}

std::string Text(const std::string& key) { return UILocalization::Name(key); }

void PlaySound(const std::string& name) {
    SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}

}  // namespace game::screens
