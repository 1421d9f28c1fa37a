/*
 * Builds the server record by laying sources over one another and keeping the last usable value.
 * Each JSON source is applied as a whole or not at all, so one bad field also discards the good
 * ones beside it. The command line's choice sits in a shared static and has to be set before Load
 * to have an effect.
 */
#include "run/ServerAddresses.h"

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "foundation/EngineLog.h"

namespace game {

namespace {

// Built on first use and shared by the setter and Load, so it does not depend on the order in
// which statics are initialised.
std::optional<std::string>& CommandLine() {
    static std::optional<std::string> address;
    return address;
}

}  // namespace

bool ServerAddresses::IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string ServerAddresses::AddressForm(std::string address) {
    // An empty address stays empty, since adding the placeholder would turn "no server" into an
    // address. Otherwise "a//" becomes "a/{0}".
    if (address.empty() || address.find("{0}") != std::string::npos) return address;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + "/{0}";
}

bool ServerAddresses::ApplyJson(std::string_view text, std::string_view origin) {
    // With exceptions turned off, a malformed text comes back as a discarded value, which is
    // tested next.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        EngineLog::Error("Servers: " + std::string(origin) + " is not a JSON object; kept the earlier addresses");
        return false;
    }
    // Fields are written to a copy, so a bad second field cannot leave the first one half applied.
    ServerAddresses updated = *this;
    for (auto [name, value] : {std::pair{"contentServer", &updated.contentServer},
                               std::pair{"countryLookup", &updated.countryLookup}}) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        // An empty text is accepted, which lets a later source switch a server off.
        if (!it->is_string() || (!it->get<std::string>().empty() && !IsWebAddress(it->get<std::string>()))) {
            EngineLog::Error("Servers: " + std::string(origin) + ": \"" + name +
                             "\" is not an http(s) address; kept the earlier addresses");
            return false;
        }
        *value = it->get<std::string>();
    }
    *this = std::move(updated);
    return true;
}

ServerAddresses ServerAddresses::Load() {
    ServerAddresses addresses;
    if (auto text = engine::Resources::LoadText(kResourcePath)) addresses.ApplyJson(*text, kResourcePath);
    const auto overrideFile = engine::Resources::PersistentDataRoot() / kOverrideFile;
    if (auto text = engine::ReadTextFile(overrideFile)) addresses.ApplyJson(*text, overrideFile.string());
    if (CommandLine()) addresses.contentServer = *CommandLine();
    // The placeholder is added once the winning source is known. The country address is kept as
    // given.
    addresses.contentServer = AddressForm(addresses.contentServer);
    return addresses;
}

void ServerAddresses::SetCommandLineContentServer(std::optional<std::string> address) {
    CommandLine() = std::move(address);
}

}  // namespace game
