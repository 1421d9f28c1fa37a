#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The text forms of the version lists: "Ver:" headers, group lines and file records.
// Parsing never throws; a bad line is reported in `errors` and skipped (packaged and
// server lists) or fails the whole list (cache lists, which are all-or-nothing).
namespace VersionText {

std::string_view StripBom(std::string_view text);
// Splits at every "\n" and "\r" and drops empty lines.
std::vector<std::string_view> Lines(std::string_view text);
std::optional<int32_t> ParseInt(std::string_view text);

struct GroupLine {
    std::string name;
    std::string path;
    std::string hash;
    int32_t fileCount = 0;
};
struct AllGroups {
    std::optional<int32_t> ver;
    std::vector<GroupLine> groups;
};
// Group names must be single safe segments and group paths safe prefixes ("" or "a/b/").
AllGroups ParseAllGroups(std::string_view text, std::vector<std::string>& errors);

struct FileLine {
    std::string name;
    std::string hash;
    int32_t size = 0;
    int32_t storedState = 1;  // cache form only
    // Cache form only: what the server's list says the file must be, while an update is
    // pending (fields five and six; older readers ignore them).
    std::optional<std::string> listHash;
    std::optional<int32_t> listSize;
};
struct GroupFile {
    std::optional<int32_t> ver;
    std::optional<int32_t> count;
    std::vector<FileLine> files;
};
enum class Form { Packaged, Cache };
// Packaged and server lists separate fields by "|" or "@"; cache lists by "|" only and
// carry a fourth field, the stored state. Cache lists return nullopt on any bad line.
std::optional<GroupFile> ParseGroupFile(std::string_view text, Form form, std::vector<std::string>& errors);

std::string FormatGroupHeader(int32_t ver, int32_t count);
std::string FormatAllGroupsLine(const GroupLine& line);

}  // namespace VersionText

}  // namespace game
