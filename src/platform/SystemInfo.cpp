/*
 * Finds the country, memory size and model of the machine from the environment, /proc/meminfo, the
 * firmware tables and uname. The parsing sits in functions that take plain text, and the reading
 * functions fetch the text and pass it to them. A source that cannot be read gives an empty or
 * absent value, or leads to the next fallback.
 */
#include "platform/SystemInfo.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/utsname.h>

namespace platform {

std::string CountryOfLocaleName(std::string_view localeName) {
    // language[_TERRITORY][.codeset][@modifier]
    size_t end = localeName.find_first_of(".@");
    // "en_US.UTF-8" is cut at index 5 to "en_US" and then gives "US"; with neither mark present,
    // end is npos and the whole name is kept.
    std::string_view base = localeName.substr(0, end);
    size_t underscore = base.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string country(base.substr(underscore + 1));
    for (char& c : country) {
        if (!std::isalpha(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
            return {};
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return country;
}

std::string EnvironmentLocaleCountry() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides: LC_ALL=C gives no country even
        // when LANG is de_DE.UTF-8.
        if (value && *value) return CountryOfLocaleName(value);
    }
    return {};
}

std::optional<int> ParseMemTotalMegabytes(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = meminfo.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = meminfo.substr(at + kKey.size());
    size_t digits = rest.find_first_not_of(" \t");
    if (digits == std::string_view::npos) return std::nullopt;
    rest = rest.substr(digits);
    long long kilobytes = 0;
    // from_chars does not skip blanks, hence the step over them above, and it stops by itself
    // before the " kB" unit. A number too large for long long sets ec and gives nullopt.
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    if (ec != std::errc() || kilobytes <= 0) return std::nullopt;
    // Rounds down: 8388607 kB gives 8191.
    return static_cast<int>(kilobytes / 1024);
}

std::optional<int> ReadSystemMemoryMegabytes() {
    std::ifstream file("/proc/meminfo");
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return ParseMemTotalMegabytes(text.str());
}

namespace {
std::string ReadFirmwareField(const char* file) {
    std::ifstream in(std::string("/sys/class/dmi/id/") + file);
    if (!in) return {};
    std::string line;
    std::getline(in, line);
    return FirmwareField(line);
}
}  // namespace

std::string FirmwareField(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    // The match is on the whole trimmed text and is case-sensitive, so a longer name that merely
    // contains one of these is kept.
    for (std::string_view placeholder : {"To Be Filled By O.E.M.", "Default string", "System Product Name", "None"})
        if (text == placeholder) return {};
    return std::string(text);
}

std::string ReadDeviceModel() {
    std::string vendor = ReadFirmwareField("sys_vendor");
    std::string product = ReadFirmwareField("product_name");
    // The product name decides: a vendor without a product is not used, and uname answers instead.
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.machine;
    return "desktop";
}

}  // namespace platform
