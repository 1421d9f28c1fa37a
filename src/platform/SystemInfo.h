#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The country of a POSIX locale name such as "en_US.UTF-8" ("US"); empty when the
// name carries none ("C", "POSIX", "en").
std::string CountryOfLocaleName(std::string_view localeName);

// The default locale's country from the environment (LC_ALL, then LANG).
std::string EnvironmentLocaleCountry();

// Total system memory in megabytes from /proc/meminfo; nullopt when unreadable.
std::optional<int> ReadSystemMemoryMegabytes();

// Parses the "MemTotal:" line of a /proc/meminfo text into megabytes.
std::optional<int> ParseMemTotalMegabytes(std::string_view meminfo);

}  // namespace platform
