#pragma once

#include <string>
#include <string_view>

namespace game {

// What the about window shows and where the game's web links lead. The built-in record
// is "Config/AppInfo"; a build or a tester overrides fields with "AppInfo.json" in the
// persistent data folder (the terms address carries its access token there, so it is
// never written to the log).
struct AppInfo {
    static constexpr std::string_view kResourcePath = "Config/AppInfo";
    static constexpr std::string_view kOverrideFile = "AppInfo.json";

    std::string version;
    std::string packageId;
    std::string storeUrl;    // the store's web site, without a path
    std::string privacyUrl;
    std::string contactUrl;
    std::string termsUrl;

    // Applies the string fields present in a JSON object; a malformed text or a field of
    // another type is logged (by name, never its value) and leaves the record as it was.
    bool ApplyJson(std::string_view text, std::string_view origin);
    // The built-in record, then the override file when there is one.
    static AppInfo Load();
};

// The static web-link helpers of the screens.
class WebLinks {
public:
    // Loaded on first use.
    static const AppInfo& Info();
    // Replaces the record (tests); Reload() reads the files again.
    static void SetInfo(AppInfo info);
    static void Reload();

    // "<store>/store/apps/details?id=<package>"; empty without a store or a package.
    static std::string GetAppUrl();
    // Remembers that the player went to rate, then opens the store page.
    static void RateUs();
    static void Privacy();
    static void TermOfService();
    static void ContactUs();
    // Opens an address in the system browser; nothing for an empty one.
    static void Open(const std::string& url);
};

}  // namespace game
