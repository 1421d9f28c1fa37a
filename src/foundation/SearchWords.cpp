/*
 * Prepares and matches search text: clipping counts UTF-8 characters, while lowering and matching
 * work byte by byte.
 */
#include "foundation/SearchWords.h"

#include <algorithm>
#include <cctype>

namespace game {

// With a limit of 2, "aéb" is cut after both bytes of é, never between them.
std::string SearchWords::Clip(std::string_view text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kMaxCharacters)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::string SearchWords::Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// lowerWord must be lower case already, as only text is lowered here; an empty word matches every
// text.
bool SearchWords::Contains(std::string_view text, std::string_view lowerWord) {
    return Lower(text).find(lowerWord) != std::string::npos;
}

}  // namespace game
