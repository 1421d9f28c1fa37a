#include "resources/ResPath.h"

#include <cctype>

#include "foundation/EngineLog.h"

namespace game {

namespace {

// The cast matters: std::isalpha is undefined for negative values, which a plain char holding a
// UTF-8 byte can be.
bool IsDriveLetter(std::string_view segment) {
    return segment.size() >= 2 && std::isalpha(static_cast<unsigned char>(segment[0])) && segment[1] == ':';
}

// Compares whole components rather than characters, so "/data/res2" does not count as lying under
// "/data/res".
bool IsUnder(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        // Iterating "/a/b/" ends with an empty component; it has to be accepted before the
        // comparison, or "/a/b/c" would fail on "" against "c".
        if (r->empty() && std::next(r) == root.end()) return true;  // trailing separator
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

}  // namespace

bool ResPath::IsSafeSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (segment.find('\0') != std::string_view::npos) return false;
    if (segment.find('/') != std::string_view::npos || segment.find('\\') != std::string_view::npos) return false;
    return !IsDriveLetter(segment) && segment.find(':') == std::string_view::npos;
}

bool ResPath::IsFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
    // would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> ResPath::Normalize(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string normal(path);
    for (char& c : normal) {
        if (c == '\\') c = '/';
    }
    // Tested after the replacement, so a leading "\" is refused as well.
    if (normal.front() == '/') return std::nullopt;
    // Split keeps empty segments, which is why "a//b" and "a/" are refused here.
    for (const std::string& segment : Split(normal)) {
        if (!IsSafeSegment(segment)) return std::nullopt;
    }
    return normal;
}

std::vector<std::string> ResPath::Split(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // Pushed even when empty: "a/" gives "a" and "", and an empty path gives one empty part.
    parts.push_back(std::move(current));
    return parts;
}

std::optional<std::filesystem::path> ResPath::Resolve(const std::filesystem::path& root, std::string_view path) {
    std::optional<std::string> normal = Normalize(path);
    if (!normal) {
        EngineLog::Error("(Res) refused path outside its root: \"" + std::string(path.substr(0, 200)) + "\"");
        return std::nullopt;
    }
    std::filesystem::path joined = root / *normal;
    std::error_code error;
    // A symbolic link inside the root could still point out of it.
    std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, error);
    // When canonicalising fails, "." and ".." are still folded by text, so the comparison below
    // has a usable path.
    if (error) canonicalRoot = root.lexically_normal();
    std::filesystem::path canonical = std::filesystem::weakly_canonical(joined, error);
    if (error) canonical = joined.lexically_normal();
    if (!IsUnder(canonicalRoot, canonical)) {
        EngineLog::Error("(Res) refused path leaving its root: \"" + *normal + "\"");
        return std::nullopt;
    }
    return joined;
}

std::string ResPath::EncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    // Unsigned bytes keep c >> 4 within 0..15: byte 0xE4 becomes "%E4", where a negative char
    // would index outside kHex.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string ResPath::FileUrl(const std::filesystem::path& absolute) {
    return "file://" + EncodePath(absolute.generic_string());
}

std::optional<std::filesystem::path> ResPath::FromFileUrl(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (!url.starts_with(kScheme)) return std::nullopt;
    url.remove_prefix(kScheme.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string path;
    path.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') {
            path.push_back(url[i]);
            continue;
        }
        // Both digits must lie inside the text, so a trailing "%4" is malformed. For "%2F" the sum
        // is 2 * 16 + 15 = 47, which is "/".
        if (i + 2 >= url.size() || hex(url[i + 1]) < 0 || hex(url[i + 2]) < 0) return std::nullopt;
        const char c = static_cast<char>(hex(url[i + 1]) * 16 + hex(url[i + 2]));
        if (c == '\0') return std::nullopt;
        path.push_back(c);
        i += 2;
    }
    if (path.empty()) return std::nullopt;
    return std::filesystem::path(path);
}

}  // namespace game
