/*
 * Keeps labels showing their key's text in the current language. Awake() subscribes Refresh() to
 * the language event and then calls it once for the first display; later calls come from language
 * loads and ChangeKey(). Refresh() looks the key up each time and caches no text.
 * RegisterDataComponents() makes the classes and selected fields available under their template
 * names.
 */
#include "data/LocalizationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "data/TextTargets.h"

namespace game {

namespace {

// Removes each "{0}", not just the first: "a{0}b{0}" becomes "ab".
std::string WithoutFirstPlaceholder(std::string text) {
    size_t at = 0;
    while ((at = text.find("{0}", at)) != std::string::npos) text.erase(at, 3);
    return text;
}

}  // namespace

void LocalizationText::Awake() {
    const engine::GameObject& object = *GetGameObject();
    text = text_targets::HasUiText(object);
    mtext = text_targets::HasTextMesh(object);
    if (text) oriFont = text_targets::UiTextFont(object);
    if (mtext) oriFont = text_targets::TextMeshFont(object);
    m_languageSubscription =
        engine::ui::UIEventSubscription(LanguagesManager::Instance().OnLanguageChange, [this] { Refresh(); });
    Refresh();
}

// The callback captures a raw this, so it has to be released before the component is gone.
void LocalizationText::OnDestroy() {
    m_languageSubscription.Reset();
}

// Before Awake() both target flags are false and nothing is drawn; Awake() then shows the new key.
void LocalizationText::ChangeKey(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizationText::Refresh() {
    std::string shown = LanguagesManager::Instance().Name(key);
    if (isHideSpecail) shown = WithoutFirstPlaceholder(std::move(shown));
    if (text) text_targets::SetUiText(*GetGameObject(), shown, oriFont);
    if (mtext) text_targets::SetTextMesh(*GetGameObject(), shown, oriFont);
}

void LocalizationTextMesh::Awake() {
    m_languageSubscription =
        engine::ui::UIEventSubscription(LanguagesManager::Instance().OnLanguageChange, [this] { Refresh(); });
    Refresh();
}

void LocalizationTextMesh::OnDestroy() {
    m_languageSubscription.Reset();
}

void LocalizationTextMesh::ChangeKey(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizationTextMesh::Refresh() {
    text_targets::SetTextMesh(*GetGameObject(), LanguagesManager::Instance().Name(key), {});
}

void LocalizationFont::Awake() {
    oriSize = text_targets::UiTextFontSize(*GetGameObject());
}

void RegisterDataComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<LocalizationText>("LocalizationText")
        .Field("key", &LocalizationText::key)
        .Field("Size", &LocalizationText::Size)
        .Field("isHideSpecail", &LocalizationText::isHideSpecail);
    registry.Register<LocalizationTextMesh>("LocalizationTextMesh").Field("key", &LocalizationTextMesh::key);
    // The two language lists are not registered and stay empty unless code fills them.
    registry.Register<LocalizationFont>("LocalizationFont").Field("FontType", &LocalizationFont::FontType);
}

}  // namespace game
