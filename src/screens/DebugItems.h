#pragma once

#include "engine/core/Object.h"
#include "ui/UIItem.h"

namespace engine::ui {
class Text;
}

namespace game {

// Force-win buttons for testers: each moves the run close to its end at a ladder level.
class UIWIN : public UIItem {
public:
    std::string PrefabName() const override { return "UI/Item/UIWIN"; }
    bool Initialize() override;
    static void SetWin(int Level);
};

// Language stepper for testers.
class UIKesh : public UIItem {
public:
    std::string PrefabName() const override { return "UI/Item/UIKesh"; }
    bool Initialize() override;
    void clickLangUp();
    void clickLangDown();
    void ClickMask() {}
    // The stepped position in a list of `count` from position `index` (-1 when not listed).
    static int Step(int index, int count, bool up);

private:
    void Apply(int index);
    engine::Ref<engine::ui::Text> text;
};

// Frame-rate readout.
class UIFps : public UIItem {
public:
    std::string PrefabName() const override { return "UI/Item/UIFps"; }
    bool Initialize() override;
    void EnableMask(bool turn);
    engine::ui::Text* FpsText() const { return fpsText.Get(); }

private:
    engine::Ref<engine::ui::Text> fpsText;
};

}  // namespace game
