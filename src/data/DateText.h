#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/LocalDateTime.h"

namespace game {

// Dates the data layer stores: always written as the en-US short date ("M/d/yyyy", no
// leading zeros), whatever the process locale, and read back tolerantly.
class DateText {
public:
    static std::string ShortDate(const LocalDateTime& date);
    // "M/d/yyyy" with an optional time after a blank, or "yyyy-MM-dd[...]". Anything else,
    // or an impossible date, gives nullopt.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    static LocalDateTime Epoch() { return LocalDateTime{1970, 1, 1}; }
};

}  // namespace game
