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

// The machine's vendor and product name from the firmware tables ("LENOVO 20XW"), else
// the kernel's machine name ("Linux x86_64"), else "desktop".
std::string ReadDeviceModel();
// The first line of a firmware-table text without surrounding blanks; empty for a
// placeholder such as "To Be Filled By O.E.M.".
std::string FirmwareField(std::string_view text);

// Parses the "MemTotal:" line of a /proc/meminfo text into megabytes.
std::optional<int> ParseMemTotalMegabytes(std::string_view meminfo);

}  // namespace platform
