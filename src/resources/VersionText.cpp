/*
 * Reads version lists into records and writes their header and group lines back as text. Both
 * parsers strip a byte order mark, cut the text into lines, treat "Ver:" lines as headers and
 * split the others into fields, whose names and paths are checked through ResPath. The line and
 * field helpers return views into the caller's text, while the finished records own copies.
 */
#include "resources/VersionText.h"

#include <charconv>

#include "resources/ResPath.h"

namespace game::VersionText {

namespace {

// Empty fields are kept so that positions hold: "a||5" gives "a", "" and "5". The loop runs one
// step past the end to emit the last field, so even an empty line yields one field.
std::vector<std::string_view> SplitFields(std::string_view line, bool allowAt) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '|' || (allowAt && line[i] == '@')) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// One trailing separator is removed before the check, so "a/b/" is tested as "a/b". The empty path
// is accepted as it stands.
bool IsSafeGroupPath(std::string_view path) {
    if (path.empty()) return true;
    std::string trimmed(path);
    if (trimmed.back() == '/' || trimmed.back() == '\\') trimmed.pop_back();
    return ResPath::Normalize(trimmed).has_value();
}

// State given to packaged and server records, whose lines carry none.
constexpr int32_t ResStateLocal = 1;

// Limits what a bad line adds to an error message to 120 bytes; shorter lines are kept whole.
std::string Clip(std::string_view line) { return std::string(line.substr(0, 120)); }

}  // namespace

std::string_view StripBom(std::string_view text) {
    // Left in place, the mark would hide a "Ver:" header on the first line from the prefix test.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return text;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            // For "a\r\nb" the "\n" finds nothing since the "\r", so the pair acts as a single
            // break.
            if (i > start) lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Blanks around the number are dropped, then all the rest must be one: " 42 " gives 42, while
// "42x", "+5" and 2147483648 give nullopt. Negative values pass, so callers check the range.
std::optional<int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

AllGroups ParseAllGroups(std::string_view text, std::vector<std::string>& errors) {
    AllGroups result;
    for (std::string_view line : Lines(StripBom(text))) {
        if (line.starts_with("Ver:")) {
            result.ver = ParseInt(line.substr(4));
            if (!result.ver) errors.push_back("bad version header: " + Clip(line));
            continue;
        }
        std::vector<std::string_view> fields = SplitFields(line, false);
        std::optional<int32_t> count = fields.size() >= 4 ? ParseInt(fields[3]) : std::nullopt;
        // The count is tested first: it is empty when there are fewer than four fields, so the
        // later tests do not index past the end.
        if (!count || !ResPath::IsSafeSegment(fields[0]) || !IsSafeGroupPath(fields[1]) || *count < 0) {
            errors.push_back("bad group line: " + Clip(line));
            continue;
        }
        result.groups.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), *count});
    }
    return result;
}

std::optional<GroupFile> ParseGroupFile(std::string_view text, Form form, std::vector<std::string>& errors) {
    GroupFile result;
    const bool cache = form == Form::Cache;
    for (std::string_view line : Lines(StripBom(text))) {
        if (line.starts_with("Ver:")) {
            std::string_view rest = line.substr(4);
            size_t split = rest.find("|FileCount:");
            // For "Ver:7|FileCount:120" the split is at 1, giving version 7, and the count starts
            // 11 characters later. Without a count part, the whole rest is the version.
            result.ver = ParseInt(rest.substr(0, split));
            if (split != std::string_view::npos) result.count = ParseInt(rest.substr(split + 11));
            if (!result.ver || (split != std::string_view::npos && !result.count)) {
                errors.push_back("bad group header: " + Clip(line));
                if (cache) return std::nullopt;
            }
            continue;
        }
        std::vector<std::string_view> fields = SplitFields(line, !cache);
        const size_t need = cache ? 4 : 3;
        int32_t size = -1;
        int32_t state = ResStateLocal;
        bool good = fields.size() >= need;
        if (good) {
            std::optional<int32_t> parsedSize = ParseInt(fields[2]);
            good = parsedSize.has_value();
            size = parsedSize.value_or(-1);
        }
        if (good && cache) {
            std::optional<int32_t> parsedState = ParseInt(fields[3]);
            good = parsedState.has_value();
            state = parsedState.value_or(-1);
        }
        std::optional<std::string> name = fields.empty() ? std::nullopt : ResPath::Normalize(fields[0]);
        // Size and state must be present and not negative. One bad line discards a whole cache
        // list, while the other form loses just that line.
        if (!good || size < 0 || state < 0 || !name) {
            errors.push_back("bad file line: " + Clip(line));
            if (cache) return std::nullopt;
            continue;
        }
        FileLine file;
        file.name = *name;
        file.hash = std::string(fields[1]);
        file.size = size;
        file.storedState = state;
        if (cache && fields.size() >= 6) {
            std::optional<int32_t> listSize = ParseInt(fields[5]);
            // The pair is taken together or not at all; a bad size here leaves both unset without
            // failing the record.
            if (listSize && *listSize >= 0) {
                file.listHash = std::string(fields[4]);
                file.listSize = listSize;
            }
        }
        result.files.push_back(std::move(file));
    }
    return result;
}

std::string FormatGroupHeader(int32_t ver, int32_t count) {
    // For 7 and 120 this gives "Ver:7|FileCount:120", the form ParseGroupFile reads. No line break
    // is added.
    return "Ver:" + std::to_string(ver) + "|FileCount:" + std::to_string(count);
}

std::string FormatAllGroupsLine(const GroupLine& line) {
    // Field order matches ParseAllGroups, so the text fields must not contain "|" themselves.
    return line.name + "|" + line.path + "|" + line.hash + "|" + std::to_string(line.fileCount);
}

}  // namespace game::VersionText
