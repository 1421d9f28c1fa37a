#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// "|" lists inside table cells. Empty parts are kept, so "3||7" has three entries.
class TableUtil {
public:
    // Each part as a decimal integer; 0 for a part that is not one.
    static std::vector<int> IntArray(std::string_view text);
    static std::vector<std::string> StringArray(std::string_view text);
};

}  // namespace game
