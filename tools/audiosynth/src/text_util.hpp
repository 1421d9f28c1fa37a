#pragma once
// Small helpers shared by the line-based text formats (scores, recipes, chart patterns).
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace audiosynth {

// A parse error that knows where it happened.
class FormatError : public std::runtime_error {
public:
    FormatError(const std::string& file, int line, const std::string& what);
};

std::vector<std::string> SplitWords(std::string_view line);
std::vector<std::string> Split(std::string_view text, char sep);
std::string Trim(std::string_view text);
// Drops a comment: '#' at the start of the line or after a blank.
std::string StripComment(std::string_view line);
std::string ReadFile(const std::string& path);
std::string DirName(const std::string& path);
double ParseNumber(const std::string& text);

// key=value words, e.g. "a=0.01 cut=800 wave=saw".
class Params {
public:
    Params() = default;
    explicit Params(const std::vector<std::string>& words, size_t first = 0);
    bool Has(const std::string& key) const { return values_.contains(key); }
    double Num(const std::string& key, double fallback) const;
    std::string Str(const std::string& key, const std::string& fallback) const;
    std::vector<double> List(const std::string& key) const;  // "1,2,3"
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    // Fields of other on top of ours.
    void Merge(const Params& other);

private:
    std::map<std::string, std::string> values_;
};

// Reads a file line by line with comments stripped and blank lines skipped.
class LineReader {
public:
    explicit LineReader(std::string path);
    bool Next();  // false at the end
    const std::vector<std::string>& Words() const { return words_; }
    const std::string& Text() const { return text_; }
    int LineNumber() const { return lineNumber_; }
    [[noreturn]] void Fail(const std::string& what) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
    size_t index_ = 0;
    int lineNumber_ = 0;
    std::string text_;
    std::vector<std::string> words_;
};

}  // namespace audiosynth
