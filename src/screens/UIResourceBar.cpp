/*
 * Keeps two copies of the bar, "Ingame" and "Normal", showing the same numbers. Initialize() looks
 * up their texts and puts a tap handler on each diamond counter, and OnShow() refills both copies
 * from the stored player data. Both counters feed one tap count, so taps on either add up.
 */
#include "screens/UIResourceBar.h"

#include <cmath>

#include "data/MyDataManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/GlobalFunc.h"
#include "run/RunScreens.h"
#include "screens/ScreenBinding.h"

namespace game {

bool UIResourceBar::Initialize() {
    engine::GameObject* root = SelfObject();
    _ingameContent = screens::Find(root, "Ingame");
    _normalContent = screens::Find(root, "Normal");
    _ingameDiamondText = screens::FindComponent<engine::ui::Text>(_ingameContent.Get(), "diamondvalue");
    _normalDiamondText = screens::FindComponent<engine::ui::Text>(_normalContent.Get(), "diamondvalue");
    _ingameUnlockSongsCount = screens::FindComponent<engine::ui::Text>(_ingameContent.Get(), "unlcokSongsCount");
    _normalUnlockSongsCount = screens::FindComponent<engine::ui::Text>(_normalContent.Get(), "unlcokSongsCount");
    // The handler sits on the text's parent object; a copy without the text or the parent gets
    // none.
    for (auto* text : {_ingameDiamondText.Get(), _normalDiamondText.Get()})
        if (text)
            if (auto* parent = text->GetGameObject()->GetTransform()->Parent())
                screens::SetClick(parent->GetGameObject(), [this](auto&) { OnCheatClick(engine::Time::GameTime()); });
    return UIItem::Initialize();
}

bool UIResourceBar::OnShow() {
    UpdateLevel();
    UpdateDiamond(false);
    screens::SetActive(_ingameContent.Get(), true);
    return UIItem::OnShow();
}

// The flag is ignored: both texts jump straight to the stored balance.
void UIResourceBar::UpdateDiamond(bool) {
    const std::string text = GlobalFunc::MoneyToString(MyDataManager::DiamondCount());
    screens::SetText(_ingameDiamondText.Get(), text);
    screens::SetText(_normalDiamondText.Get(), text);
}

// The number shown as the songs count is PlayerLevel().
void UIResourceBar::UpdateLevel() {
    const std::string count = std::to_string(MyDataManager::PlayerLevel());
    screens::SetText(_ingameUnlockSongsCount.Get(), count);
    screens::SetText(_normalUnlockSongsCount.Get(), count);
}

// Searches the "Normal" copy only and returns null when its icon is not found, so callers must
// check.
engine::Transform* UIResourceBar::GetDiamondTF() const {
    engine::GameObject* counter = screens::Find(_normalContent.Get(), "DiamondCount");
    engine::GameObject* icon = screens::Find(counter, "icon");
    return icon ? icon->GetTransform() : nullptr;
}

bool UIResourceBar::OnCheatClick(float now) {
    bool opened = false;
    // The gap is measured from the previous tap, not the first, and a gap of exactly one second
    // still counts. Eight taps half a second apart bring cheatNum from 1 to 8, and 8 > 7 opens the
    // console and sets it back to 0. A longer pause starts again at 1.
    if (std::abs(now - lastCheatClickTime) > 1.f) {
        cheatNum = 1;
    } else if (++cheatNum > 7) {
        RunScreens::Instance().OpenWnd("CheatWnd2");
        cheatNum = 0;
        opened = true;
    }
    lastCheatClickTime = now;
    return opened;
}

}  // namespace game
