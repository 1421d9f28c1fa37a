#pragma once

#include <string>
#include <vector>

#include "data/LanguagesManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Keeps the UI text and/or the 3-D text mesh of its object showing a key's text in the
// current language, refreshed on every language load.
class LocalizationText : public engine::Component {
public:
    std::string key;
    engine::Vec2 Size{0, 0};     // box the text mesh is meant to fit
    bool isHideSpecail = false;  // drop "{0}" from the shown text

    void Awake() override;
    void OnDestroy() override;
    void ChangeKey(const std::string& newKey);
    void Refresh();

private:
    bool text = false;   // the object has a UI text
    bool mtext = false;  // the object has a text mesh
    std::string oriFont;
    engine::ui::UIEventSubscription m_languageSubscription;
};

// The same for a 3-D text mesh only.
class LocalizationTextMesh : public engine::Component {
public:
    std::string key;

    void Awake() override;
    void OnDestroy() override;
    void ChangeKey(const std::string& newKey);
    void Refresh();

private:
    engine::ui::UIEventSubscription m_languageSubscription;
};

// Remembers a UI text's font size; per-language sizes are configured but not applied.
class LocalizationFont : public engine::Component {
public:
    int FontType = 0;
    std::vector<std::string> targetLanguage;
    std::vector<int> languageFontSize;

    void Awake() override;
    int OriSize() const { return oriSize; }

private:
    int oriSize = 0;
};

// Template type names "LocalizationText", "LocalizationTextMesh", "LocalizationFont".
void RegisterDataComponents();

}  // namespace game
