#include "screens/DebugItems.h"

#include <algorithm>

#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/ui/Text.h"
#include "run/GameController.h"
#include "screens/ScreenBinding.h"

namespace game {

bool UIWIN::Initialize() {
    for (int level : {1, 5, 6, 10, 11, 15, 16, 20})
        screens::SetClick(screens::Find(SelfObject(), "Button" + std::to_string(level)), [level](auto&) { SetWin(level); });
    return UIItem::Initialize();
}

void UIWIN::SetWin(int Level) {
    GameController* controller = GameController::Find();
    if (!controller) return;
    if (controller->m_player) controller->m_player->SetWin(Level);
}

bool UIKesh::Initialize() {
    screens::SetClick(screens::Find(SelfObject(), "ButtonUp"), [this](auto&) { clickLangUp(); });
    screens::SetClick(screens::Find(SelfObject(), "ButtonDown"), [this](auto&) { clickLangDown(); });
    text = screens::FindComponent<engine::ui::Text>(SelfObject(), "Text");
    return UIItem::Initialize();
}

int UIKesh::Step(int index, int count, bool up) {
    if (count <= 0) return -1;
    if (up) return index - 1 < 0 ? count - 1 : index - 1;
    return (index + 1) % count;
}

namespace {
int Position(const std::vector<std::string>& list, const std::string& code) {
    const auto it = std::find(list.begin(), list.end(), code);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

void UIKesh::Apply(int index) {
    const auto& list = LanguagesManager::Instance().SupportedList();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    MyDataManager::SetLanguage(list[static_cast<size_t>(index)]);
    screens::SetText(text.Get(), MyDataManager::Language());
    LanguagesManager::Instance().InitLanguage();
}

void UIKesh::clickLangUp() {
    const auto& list = LanguagesManager::Instance().SupportedList();
    Apply(Step(Position(list, MyDataManager::Language()), static_cast<int>(list.size()), true));
}

void UIKesh::clickLangDown() {
    const auto& list = LanguagesManager::Instance().SupportedList();
    Apply(Step(Position(list, MyDataManager::Language()), static_cast<int>(list.size()), false));
}

bool UIFps::Initialize() {
    fpsText = screens::FindComponent<engine::ui::Text>(SelfObject(), "UIFps");
    return UIItem::Initialize();
}

void UIFps::EnableMask(bool turn) { screens::SetActive(screens::Find(SelfObject(), "UIFps"), turn); }

}  // namespace game
