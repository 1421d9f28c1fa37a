#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The words of a song search, matched as plain text: case-insensitive (ASCII), never as a
// pattern, so no typed text can make a search slow. Both song searches cut the typed text
// to the same length, the longer search box's limit.
class SearchWords {
public:
    static constexpr size_t kMaxCharacters = 40;

    // The first kMaxCharacters characters (UTF-8) of the typed text.
    static std::string Clip(std::string_view text);
    static std::string Lower(std::string_view text);
    // Whether `word`, already lower-cased, occurs in `text`, compared lower-cased.
    static bool Contains(std::string_view text, std::string_view lowerWord);
};

}  // namespace game
