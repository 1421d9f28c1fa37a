#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The search of the user-song window: the typed text, trimmed of spaces at both ends and
// lower-cased, with tabs and spaces turned into "|", is a pattern of alternatives; an empty
// alternative matches every name. A text that is not a valid pattern matches each of its
// words literally instead.
class DIYSongSearch {
public:
    explicit DIYSongSearch(const std::string& text);

    bool Matches(const std::string& name) const;
    // The full paths of the entries (name, path) whose name matches, in list order.
    std::vector<std::string> Filter(const std::vector<std::pair<std::string, std::string>>& entries) const;

    const std::string& Pattern() const { return pattern_; }
    bool IsLiteral() const { return literal_; }

private:
    std::string pattern_;
    bool literal_ = false;
    bool matchesAll_ = false;
    std::vector<std::string> words_;
    struct Compiled;
    std::shared_ptr<const Compiled> regex_;
};

}  // namespace game
