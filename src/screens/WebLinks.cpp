/*
 * Builds the app record from the built-in resource and then the override file, keeps it in one
 * cached value, and opens web pages from its fields. Info() fills the cache on first use,
 * SetInfo() replaces it and Reload() empties it, so that the next read loads the files again. The
 * link helpers all end in Open(), where an empty field means that nothing happens.
 */
#include "screens/WebLinks.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "data/MyDataManager.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "foundation/GameLog.h"
#include "platform/SystemBrowser.h"

namespace game {

namespace {

std::optional<AppInfo>& Cached() {
    static std::optional<AppInfo> info;
    return info;
}

// Percent-encodes everything but the unreserved characters, for a query value.
std::string QueryEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so both hex indexes stay within 0 to 15. A
    // slash, 0x2F, becomes "%2F", and a two-byte UTF-8 letter becomes two such groups.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool AppInfo::ApplyJson(std::string_view text, std::string_view origin) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        GameLog::Error("AppInfo: " + std::string(origin) + " is not a JSON object; kept the earlier values");
        return false;
    }
    // Edits go to a copy, so a bad field also undoes the good ones before it: a valid "version"
    // followed by a numeric "storeUrl" changes neither.
    AppInfo updated = *this;
    struct FieldRef {
        const char* name;
        std::string* value;
    };
    for (const FieldRef& f : {FieldRef{"version", &updated.version}, FieldRef{"packageId", &updated.packageId},
                              FieldRef{"storeUrl", &updated.storeUrl}, FieldRef{"privacyUrl", &updated.privacyUrl},
                              FieldRef{"contactUrl", &updated.contactUrl}, FieldRef{"termsUrl", &updated.termsUrl}}) {
        auto it = json.find(f.name);
        // An absent field keeps its value, which lets an override file name only the fields it
        // changes.
        if (it == json.end()) continue;
        if (!it->is_string()) {
            GameLog::Error("AppInfo: " + std::string(origin) + ": \"" + f.name + "\" is not a text; kept the earlier values");
            return false;
        }
        *f.value = it->get<std::string>();
    }
    *this = std::move(updated);
    return true;
}

AppInfo AppInfo::Load() {
    AppInfo info;
    if (auto text = engine::Resources::LoadText(kResourcePath)) info.ApplyJson(*text, kResourcePath);
    else GameLog::Error("AppInfo: built-in record \"" + std::string(kResourcePath) + "\" missing; links stay empty");
    const auto overrideFile = engine::Resources::PersistentDataRoot() / kOverrideFile;
    // Applied second, so its fields win over the built-in ones. Having no such file is normal and
    // is not logged.
    if (std::ifstream in{overrideFile}) {
        std::stringstream text;
        text << in.rdbuf();
        info.ApplyJson(text.str(), overrideFile.string());
    }
    return info;
}

// The reference points into the cache: Reload() ends its life and SetInfo() changes what it shows,
// so don't keep it across either call.
const AppInfo& WebLinks::Info() {
    if (!Cached()) Cached() = AppInfo::Load();
    return *Cached();
}

void WebLinks::SetInfo(AppInfo info) { Cached() = std::move(info); }

void WebLinks::Reload() { Cached().reset(); }

std::string WebLinks::GetAppUrl() {
    const AppInfo& info = Info();
    if (info.storeUrl.empty() || info.packageId.empty()) return {};
    // Trailing slashes are dropped so that exactly one stands before "store".
    std::string base = info.storeUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/store/apps/details?id=" + QueryEscape(info.packageId);
}

void WebLinks::RateUs() {
    // Set before the page opens and whatever comes of it, even when the address is empty.
    MyDataManager::SetRateUsIsAlready(true);
    Open(GetAppUrl());
}

void WebLinks::Privacy() { Open(Info().privacyUrl); }

void WebLinks::TermOfService() { Open(Info().termsUrl); }

void WebLinks::ContactUs() { Open(Info().contactUrl); }

void WebLinks::Open(const std::string& url) {
    if (url.empty()) return;
    if (!platform::SystemBrowser::Instance().OpenUrl(url)) GameLog::Warn("WebLinks: the page could not be opened");
}

}  // namespace game
