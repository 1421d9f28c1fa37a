/*
 * Turns the typed text into lower-case words once, in the constructor, and afterwards only reads
 * them: Filter asks Matches about each entry, and Matches looks for the stored words in the
 * lowered name.
 */
#include "usersongs/DIYSongSearch.h"

#include <algorithm>

#include "foundation/SearchWords.h"

namespace game {

DIYSongSearch::DIYSongSearch(const std::string& text) {
    const std::string clipped = SearchWords::Clip(text);
    size_t first = clipped.find_first_not_of(' ');
    size_t last = clipped.find_last_not_of(' ');
    std::string trimmed = first == std::string::npos ? std::string() : clipped.substr(first, last - first + 1);
    pattern_ = SearchWords::Lower(trimmed);
    std::replace(pattern_.begin(), pattern_.end(), '\t', '|');
    std::replace(pattern_.begin(), pattern_.end(), ' ', '|');

    // The words between separators; an empty one (or an empty text) lets every name through.
    size_t start = 0;
    // Two separators in a row leave an empty word between them: "Rock  me" with two spaces becomes
    // "rock||me" and gives "rock", "" and "me", which sets matchesAll_. The last word has no bar
    // after it, so the loop ends only after storing it.
    while (true) {
        size_t bar = pattern_.find('|', start);
        std::string word = pattern_.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (word.empty()) matchesAll_ = true;
        words_.push_back(std::move(word));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

bool DIYSongSearch::Matches(const std::string& name) const {
    if (matchesAll_) return true;
    const std::string lower = SearchWords::Lower(name);
    return std::any_of(words_.begin(), words_.end(), [&lower](const std::string& w) { return lower.find(w) != std::string::npos; });
}

std::vector<std::string> DIYSongSearch::Filter(const std::vector<std::pair<std::string, std::string>>& entries) const {
    std::vector<std::string> paths;
    for (const auto& [name, path] : entries)
        if (Matches(name)) paths.push_back(path);
    return paths;
}

}  // namespace game
