/*
 * Splits the bar-separated lists of table cells into strings or integers, the integer form being
 * built on the string form.
 */
#include "data/TableUtil.h"

#include "engine/core/Number.h"

namespace game {

// There is always one part more than there are bars, so empty text gives one empty part.
std::vector<std::string> TableUtil::StringArray(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        parts.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

std::vector<int> TableUtil::IntArray(std::string_view text) {
    std::vector<int> values;
    for (const std::string& part : StringArray(text)) {
        int32_t value = 0;
        // A bad part still fills its slot, so positions hold: "4|x|6" gives 4, 0, 6.
        if (!engine::ParseInt(part, value)) value = 0;
        values.push_back(value);
    }
    return values;
}

}  // namespace game
