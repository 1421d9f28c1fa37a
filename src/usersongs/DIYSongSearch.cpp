#include "usersongs/DIYSongSearch.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "foundation/EngineLog.h"

namespace game {

struct DIYSongSearch::Compiled {
    std::regex regex;
};

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

DIYSongSearch::DIYSongSearch(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    std::string trimmed = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    pattern_ = Lower(std::move(trimmed));
    std::replace(pattern_.begin(), pattern_.end(), '\t', '|');
    std::replace(pattern_.begin(), pattern_.end(), ' ', '|');

    // The words between separators; an empty one (or an empty text) lets every name through.
    size_t start = 0;
    while (true) {
        size_t bar = pattern_.find('|', start);
        std::string word = pattern_.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (word.empty()) matchesAll_ = true;
        words_.push_back(std::move(word));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (matchesAll_) return;
    try {
        auto compiled = std::make_shared<Compiled>();
        compiled->regex = std::regex(pattern_, std::regex::ECMAScript | std::regex::optimize);
        regex_ = std::move(compiled);
    } catch (const std::regex_error& error) {
        // A half-typed pattern ("(", "[a") must not break the list: its words match as text.
        EngineLog::Warning("DIYSearchWnd: \"" + pattern_ + "\" is not a pattern (" + error.what() + "), matching words");
        literal_ = true;
    }
}

bool DIYSongSearch::Matches(const std::string& name) const {
    if (matchesAll_) return true;
    const std::string lower = Lower(name);
    if (!literal_ && regex_) {
        try {
            return std::regex_search(lower, regex_->regex);
        } catch (const std::regex_error&) {
            // Too complex for this name; fall through to the words.
        }
    }
    return std::any_of(words_.begin(), words_.end(), [&lower](const std::string& w) { return lower.find(w) != std::string::npos; });
}

std::vector<std::string> DIYSongSearch::Filter(const std::vector<std::pair<std::string, std::string>>& entries) const {
    std::vector<std::string> paths;
    for (const auto& [name, path] : entries)
        if (Matches(name)) paths.push_back(path);
    return paths;
}

}  // namespace game
