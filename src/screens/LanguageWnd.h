#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIEvent.h"
#include "ui/UIItem.h"
#include "ui/Window.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

// One row of the language list. Its data is "<code>_<shown name>".
class UILanguageItem : public UIScrollViewItem {
public:
    std::string PrefabName() const override { return "UI/Item/UILanguageItem"; }
    bool Initialize() override;
    bool OnUpdate() override;
    void OnClickItem(bool isOn);

    // Font size of a language's own name: CJK names are drawn smaller, Arabic larger.
    static int FontSizeFor(const std::string& shownName);
    // The shown name as the row draws it (Arabic shaped when the texts are pre-shaped).
    static std::string DisplayName(const std::string& shownName);

    std::function<void(const UIItemValue& data)> onClickAction;

    engine::ui::Text* NameText() const { return mLanguageName.Get(); }
    engine::ui::Toggle* Toggle() const { return mToggle.Get(); }
    engine::ui::Text* SelectedText() const { return _selectedTxt.Get(); }

private:
    engine::Ref<engine::ui::Text> mLanguageName;
    engine::Ref<engine::ui::Toggle> mToggle;
    engine::Ref<engine::ui::Text> _selectedTxt;
    engine::ui::UIEventSubscription m_toggleSubscription;
};

// Lists every language of the language table; picking one switches the whole interface.
class LanguageWnd : public Window<LanguageWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"LanguageWnd"};

    bool OnOpen() override;
    bool OnClose() override { return WindowBase::OnClose(); }
    void OnClickItem(const UIItemValue& data);
    void OnClickClose(engine::ui::PointerEventData&) { Close(); }

    // The language code of a row's data: the part before the first "_".
    static std::string CodeOf(const std::string& data);
};

}  // namespace game
