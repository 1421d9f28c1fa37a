#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The device's language as a system-language name ("English", "ChineseSimplified",
// "Arabic", ..., "Unknown"). On the desktop it comes from LC_ALL, LC_MESSAGES or LANG.
class DeviceLanguage {
public:
    static std::string Current();
    // Maps a POSIX locale ("es_ES.UTF-8", "zh_TW", "C") to a system-language name.
    static std::string FromLocale(std::string_view locale);
    // Replaces the source (tests, a host that knows better); empty restores the default.
    static void SetSource(std::function<std::string()> source);

private:
    static std::function<std::string()>& Source();
};

}  // namespace game
