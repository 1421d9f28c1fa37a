/*
 * Shows the supported languages as rows and applies the one that is tapped. LanguageWnd joins code
 * and shown name into one string per row; UILanguageItem splits it for display and hands the whole
 * string back on a tap, from which CodeOf recovers the code. The window then stores the code,
 * reinitialises the language data and closes. Since both sides cut at the first underscore, a code
 * must not contain one.
 */
#include "screens/LanguageWnd.h"

#include <vector>

#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/text/ArabicFixer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "foundation/GameLog.h"
#include "screens/ScreenBinding.h"

namespace game {

namespace {

constexpr const char* kArabicName = "العربية";

// Returns at least one part, so callers may read parts[0] even for empty text. "en_English" gives
// "en" and "English"; "a__b" gives "a", an empty part and "b".
std::vector<std::string> SplitAtUnderscore(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find('_'); at != std::string::npos; at = text.find('_', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

bool UILanguageItem::Initialize() {
    engine::GameObject* self = SelfObject();
    mLanguageName = screens::FindComponent<engine::ui::Text>(self, "NameText");
    mToggle = screens::FindComponent<engine::ui::Toggle>(self, "Toggle");
    // The handler captures this, so the subscription is stored in the row itself and not left to
    // the toggle.
    if (engine::ui::Toggle* toggle = mToggle.Get())
        m_toggleSubscription =
            engine::ui::UIEventSubscription(toggle->onValueChanged, [this](bool on) { OnClickItem(on); });
    _selectedTxt = screens::FindComponent<engine::ui::Text>(self, "Text");
    bInitialized = true;
    return true;
}

int UILanguageItem::FontSizeFor(const std::string& shownName) {
    // The table writes Traditional Chinese in its own script; both spellings count.
    if (shownName == "日本語" || shownName == "简体中文" || shownName == "繁体中文" || shownName == "繁體中文") return 46;
    if (shownName == kArabicName) return 60;
    return 48;
}

std::string UILanguageItem::DisplayName(const std::string& shownName) {
    // The renderer shapes Arabic itself unless the texts are pre-shaped for a plain one.
    if (shownName == kArabicName && LanguagesManager::Instance().GetArabicShaping() == ArabicShaping::PreShaped)
        return engine::ArabicFixer::Fix(shownName);
    return shownName;
}

// Data of another type is logged and leaves the row as it was, still reporting success.
bool UILanguageItem::OnUpdate() {
    const std::string* data = std::get_if<std::string>(&Data());
    if (!data) {
        GameLog::Warn("UILanguageItem: the row's data is not a language text");
        return true;
    }
    const std::vector<std::string> parts = SplitAtUnderscore(*data);
    const std::string& code = parts[0];
    const std::string shown = parts.size() > 1 ? parts[1] : std::string();
    // Measured on the name before shaping: the shaped Arabic text may no longer equal kArabicName
    // and would then get 48 instead of 60.
    const int size = FontSizeFor(shown);
    const std::string display = DisplayName(shown);
    // The normal and the selected label carry the same text and size, so the row does not change
    // its look in size when the selected one is enabled.
    for (engine::ui::Text* text : {mLanguageName.Get(), _selectedTxt.Get()}) {
        if (!text) continue;
        text->EditStyle().fontSize = size;
        text->SetText(display);
    }
    const bool current = MyDataManager::Language() == code;
    if (engine::ui::Toggle* toggle = mToggle.Get()) toggle->SetIsOn(current);
    if (engine::ui::Text* selected = _selectedTxt.Get()) selected->SetEnabled(current);
    return true;
}

// The toggle's new state is ignored: switching off reports a choice just as switching on does.
void UILanguageItem::OnClickItem(bool) {
    if (onClickAction) onClickAction(Data());
}

// Without an underscore find gives npos and substr returns the whole text, so "en_English" and
// "en" both give "en".
std::string LanguageWnd::CodeOf(const std::string& data) { return data.substr(0, data.find('_')); }

bool LanguageWnd::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::Background + WindowStyle::HideResources);
    engine::GameObject* wnd = WndObject();
    screens::SetClick(screens::Find(wnd, "CloseBtn"), [this](auto& e) { OnClickClose(e); });
    screens::SetClick(screens::Find(wnd, "BackBtn"), [this](auto& e) { OnClickClose(e); });
    engine::GameObject* content = screens::Find(wnd, "Content");
    const LanguagesManager& languages = LanguagesManager::Instance();
    const auto& codes = languages.SupportedList();
    const auto& shown = languages.SupportedListShow();
    // The two lists are matched by index. If the shown names run out, the code stands in, giving
    // for example "en_en". A missing content object leaves the window open without rows.
    for (size_t i = 0; i < codes.size() && content; ++i) {
        // Each row is named after its language, so a row can be found (and tapped) by name.
        auto item = UIItem::Create<UILanguageItem>(content->GetTransform(), codes[i]);
        if (!item->SelfObject()) continue;
        item->SetData(codes[i] + "_" + (i < shown.size() ? shown[i] : codes[i]));
        // Set after the data: binding switches the toggle, which must not count as a choice.
        item->onClickAction = [this](const UIItemValue& data) { OnClickItem(data); };
        // The list takes ownership; a row skipped above for lack of an object is destroyed at the
        // end of its pass.
        itemList.push_back(std::move(item));
    }
    return WindowBase::OnOpen();
}

void LanguageWnd::OnClickItem(const UIItemValue& data) {
    const std::string* text = std::get_if<std::string>(&data);
    if (!text) return;
    // InitLanguage takes no argument, so the choice has to be stored before it is called.
    MyDataManager::SetLanguage(CodeOf(*text));
    LanguagesManager::Instance().InitLanguage();
    Close();
}

}  // namespace game
