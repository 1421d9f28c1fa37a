#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UIEvent.h"
#include "foundation/Singleton.h"
#include "foundation/TextFormat.h"

namespace game {

// How Arabic texts reach the screen. The game's text renderer shapes and orders
// right-to-left text itself, so texts stay in logical order by default; pre-shaping
// (joined forms in display order) is for a renderer that draws code points as given.
enum class ArabicShaping { AtDraw, PreShaped };

// The texts of one language from the "Languages" grid: line 2 names the languages,
// line 3 their display names, later lines one key each.
class LanguagesManager : public Singleton<LanguagesManager> {
public:
    LanguagesManager();

    void InitLanguage() { Initialize("Languages", ""); }
    // Loads the texts of `language` (empty: the stored or device language).
    void Initialize(const std::string& tableName, const std::string& language);

    std::string Name(const std::string& key) const;
    // The text with its {n} placeholders filled; a placeholder past the arguments, or a
    // malformed brace, is left as written. Never throws.
    std::string Name(const std::string& key, std::span<const std::string> args) const;
    template <class... Args>
    std::string NameWith(const std::string& key, const Args&... args) const {
        const std::string texts[] = {ToText(args)...};
        return Name(key, texts);
    }
    std::string GetItem(const std::string& key) const { return Name(key); }
    const std::unordered_map<std::string, std::string>& GetAllItem() const { return localizedText; }
    bool IsLoaded() const { return loaded_; }
    const std::string& CurrentLanguage() const { return currentLanguage_; }

    const std::vector<std::string>& SupportedList() const { return supportedList; }
    const std::vector<std::string>& SupportedListShow() const { return supportedListShow; }

    // Raised after each load; texts that follow the language subscribe to it.
    engine::ui::UIEvent<> OnLanguageChange;

    void SetArabicShaping(ArabicShaping shaping) { arabicShaping_ = shaping; }
    ArabicShaping GetArabicShaping() const { return arabicShaping_; }

    const std::string defaultLanguage = "English";
    const std::string defaultKey = "Key";

    // Fills placeholders of an already looked-up text; the rules of Name(key, args).
    static std::string FillPlaceholders(std::string_view text, std::span<const std::string> args);

private:
    std::unordered_map<std::string, std::string> localizedText;
    std::vector<std::string> supportedList;
    std::vector<std::string> supportedListShow;
    bool loaded_ = false;
    std::string currentLanguage_;
    ArabicShaping arabicShaping_ = ArabicShaping::AtDraw;
};

// The shortcut most callers use.
class UILocalization {
public:
    static std::string Name(const std::string& key) { return LanguagesManager::Instance().Name(key); }
    static std::string Name(const std::string& key, std::span<const std::string> args) {
        return LanguagesManager::Instance().Name(key, args);
    }
};

}  // namespace game
