/*
 * Finds the device's language name from an installed source or, without one, from the locale
 * variables of the environment. FromLocale reduces a locale to its language code and looks that up
 * in a fixed table, with Chinese handled apart.
 */
#include "data/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace game {

namespace {

struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

constexpr LanguageCode kLanguages[] = {
    {"en", "English"},   {"es", "Spanish"},   {"ru", "Russian"},     {"ar", "Arabic"},    {"ja", "Japanese"},
    {"de", "German"},    {"fr", "French"},    {"pt", "Portuguese"},  {"it", "Italian"},   {"ko", "Korean"},
    {"tr", "Turkish"},   {"th", "Thai"},      {"vi", "Vietnamese"},  {"id", "Indonesian"}, {"nl", "Dutch"},
    {"pl", "Polish"},    {"uk", "Ukrainian"}, {"sv", "Swedish"},     {"he", "Hebrew"},
};

}  // namespace

// Handed out by reference so that SetSource can replace the one static function.
std::function<std::string()>& DeviceLanguage::Source() {
    static std::function<std::string()> source;
    return source;
}

void DeviceLanguage::SetSource(std::function<std::string()> source) { Source() = std::move(source); }

std::string DeviceLanguage::Current() {
    if (Source()) return Source()();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is not empty decides: LC_ALL set to "C" gives "Unknown" even
        // when LANG names a language.
        if (value && *value) return FromLocale(value);
    }
    return "Unknown";
}

std::string DeviceLanguage::FromLocale(std::string_view locale) {
    std::string lower;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "es_ES.UTF-8" is cut to "es" and becomes "Spanish". The view points into lower, which must
    // stay unchanged while code is used.
    std::string_view code = std::string_view(lower).substr(0, lower.find_first_of("_.@-"));
    if (code == "zh") {
        // The region or script picks the variant: "zh_TW" is traditional, "zh_CN" simplified.
        bool traditional = lower.find("tw") != std::string::npos || lower.find("hk") != std::string::npos ||
                           lower.find("hant") != std::string::npos || lower.find("mo") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const LanguageCode& language : kLanguages) {
        if (language.code == code) return std::string(language.name);
    }
    return "Unknown";
}

}  // namespace game
