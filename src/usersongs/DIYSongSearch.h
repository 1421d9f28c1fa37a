#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// The search of the user-song window: the typed text (cut to SearchWords::kMaxCharacters),
// trimmed of spaces at both ends and lower-cased, with tabs and spaces turned into "|",
// gives the words; a name matches when it contains one of them as plain text. An empty
// word (two separators in a row, or an empty text) matches every name.
class DIYSongSearch {
public:
    explicit DIYSongSearch(const std::string& text);

    bool Matches(const std::string& name) const;
    // The full paths of the entries (name, path) whose name matches, in list order.
    std::vector<std::string> Filter(const std::vector<std::pair<std::string, std::string>>& entries) const;

    // The words joined by "|".
    const std::string& Pattern() const { return pattern_; }

private:
    std::string pattern_;
    bool matchesAll_ = false;
    std::vector<std::string> words_;
};

}  // namespace game
