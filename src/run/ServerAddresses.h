#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Where the start-up asks for content and for the country: the built-in record
// "Config/Servers", then "Servers.json" in the persistent data folder, then the command
// line's --content-server, each later one winning. An empty address means no server.
struct ServerAddresses {
    static constexpr std::string_view kResourcePath = "Config/Servers";
    static constexpr std::string_view kOverrideFile = "Servers.json";

    // The content server's address form, with one "{0}" for the path.
    std::string contentServer;
    // The geolocation endpoint.
    std::string countryLookup;

    // Applies the fields present in a JSON object; a malformed text, a field that is not a
    // text or an address that is not http(s) is logged and leaves the record as it was.
    bool ApplyJson(std::string_view text, std::string_view origin);
    static ServerAddresses Load();

    // An address without "{0}" names the folder the content is served from.
    static std::string AddressForm(std::string address);
    static bool IsWebAddress(std::string_view address);

    // The command line's choice; nullopt: not given.
    static void SetCommandLineContentServer(std::optional<std::string> address);
};

}  // namespace game
