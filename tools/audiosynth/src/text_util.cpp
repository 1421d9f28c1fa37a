/*
 * Turns text files into words and typed key=value settings, and reports bad input with its place
 * in the file. LineReader loads the whole file at once, then cleans and splits one line per call
 * to Next. The number and parameter helpers know nothing of lines and throw plain runtime_errors,
 * which a caller can pass to LineReader::Fail to add path and line.
 */
#include "text_util.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace audiosynth {

FormatError::FormatError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// Unlike SplitWords this keeps empty parts: "a,,b" gives three parts and an empty text gives one.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final part is emitted; the size test must
    // come first to keep text[i] in range.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
    return std::string(text.substr(b, e - b));
}

std::string StripComment(std::string_view line) {
    // '#' after a letter is a sharp (F#3), not a comment.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return Trim(line.substr(0, i));
    return Trim(line);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DirName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

double ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12ms" is rejected, as are an empty text and a leading
    // blank or plus sign.
    if (ec != std::errc() || ptr != end) throw std::runtime_error("not a number: '" + text + "'");
    return value;
}

Params::Params(const std::vector<std::string>& words, size_t first) {
    for (size_t i = first; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        if (eq == std::string::npos) throw std::runtime_error("expected key=value, got '" + words[i] + "'");
        // Splits at the first '=', so a value may contain more of them. A repeated key keeps its
        // last value.
        values_[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
}

// The fallback covers a missing key only; a value that is present but malformed throws, with the
// key named.
double Params::Num(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return ParseNumber(it->second);
    } catch (const std::exception&) {
        throw std::runtime_error("value of " + key + " is not a number: '" + it->second + "'");
    }
}

std::string Params::Str(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// A missing key gives an empty list, but an empty element, as in "1,,2", throws.
std::vector<double> Params::List(const std::string& key) const {
    std::vector<double> out;
    auto it = values_.find(key);
    if (it == values_.end()) return out;
    for (const auto& part : Split(it->second, ',')) out.push_back(ParseNumber(part));
    return out;
}

void Params::Merge(const Params& other) {
    for (const auto& [k, v] : other.values_) values_[k] = v;
}

LineReader::LineReader(std::string path) : path_(std::move(path)) {
    lines_ = Split(ReadFile(path_), '\n');
}

bool LineReader::Next() {
    while (index_ < lines_.size()) {
        // Counted before blank lines are skipped, so the number matches the file, starting at 1.
        lineNumber_ = static_cast<int>(index_) + 1;
        text_ = StripComment(lines_[index_++]);
        if (text_.empty()) continue;
        // Replaces the previous words, so references obtained from Words() change with each
        // successful call.
        words_ = SplitWords(text_);
        return true;
    }
    return false;
}

// Reports the line last read by Next, so call it before advancing.
void LineReader::Fail(const std::string& what) const { throw FormatError(path_, lineNumber_, what); }

}  // namespace audiosynth
