#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Names from version lists, server lists and tables are outside input: they must never
// reach a file outside the root they are meant for.
class ResPath {
public:
    // "\" becomes "/"; nullopt for an empty path or segment, a leading "/", ".", "..",
    // a NUL or a drive letter ("C:").
    static std::optional<std::string> Normalize(std::string_view path);
    // A single safe segment (a group name, a file name).
    static bool IsSafeSegment(std::string_view segment);
    // One path component of a player's own file name: anything but empty, ".", "..", and
    // names holding "/", "\" or a NUL. Titles with ":" or ".." ("Live: Take 1",
    // "Wait... What") are file names; joined to a folder they stay in it.
    static bool IsFileName(std::string_view name);
    // root / path, when the path is safe and the result (symbolic links resolved as far as
    // they exist) stays under root; nullopt otherwise, with a logged error.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view path);
    // The path split at "/" after turning "\" into "/" (empty segments kept).
    static std::vector<std::string> Split(std::string_view path);
    // "file://" address of an absolute path, with unsafe characters percent-encoded.
    static std::string FileUrl(const std::filesystem::path& absolute);
    // The local path of a "file://" address (percent escapes decoded); nullopt for any
    // other address or a malformed escape.
    static std::optional<std::filesystem::path> FromFileUrl(std::string_view url);
    // Percent-encodes everything but unreserved characters and "/".
    static std::string EncodePath(std::string_view path);
};

}  // namespace game
