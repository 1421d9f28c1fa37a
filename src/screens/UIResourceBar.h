#pragma once

#include "engine/core/Object.h"
#include "ui/UIItem.h"

namespace engine::ui {
class Text;
}

namespace game {

// The diamond balance and unlocked-songs bar shared by every window; eight quick taps on a
// diamond counter open the developer console.
class UIResourceBar : public UIItem {
public:
    std::string PrefabName() const override { return "UI/Item/UIResourceBar"; }
    bool Initialize() override;
    bool OnShow() override;

    void UpdateDiamond(bool isDoT);
    void UpdateLevel();
    engine::Transform* GetDiamondTF() const;
    // Returns true when this tap opens the console.
    bool OnCheatClick(float now);

    int cheatNum = 0;
    float lastCheatClickTime = 0.f;

private:
    engine::Ref<engine::GameObject> _ingameContent, _normalContent;
    engine::Ref<engine::ui::Text> _ingameDiamondText, _normalDiamondText, _ingameUnlockSongsCount, _normalUnlockSongsCount;
};

}  // namespace game
