#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The three separate roots: built-in resources (read-only, shipped with the game), the
// packaged streaming-assets folder, and the persistent data folder (writable).
struct ResourceRoots {
    std::filesystem::path assets;
    std::filesystem::path streamingAssets;
    std::filesystem::path persistentData;

    static ResourceRoots Defaults();  // the source tree's folders, XDG data home
    static std::filesystem::path DefaultPersistentData();
};

// Built-in resources addressed by path without extension ("tables/Global",
// "UI/Window/HomeWnd"). A path that tries to leave the root finds nothing.
class Resources {
public:
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    static std::optional<std::filesystem::path> Locate(std::string_view path, const std::vector<std::string>& extensions);
    static bool Exists(std::string_view path) { return Locate(path).has_value(); }
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);

    static const std::filesystem::path& AssetsRoot();
    static const std::filesystem::path& StreamingAssetsRoot();
    static const std::filesystem::path& PersistentDataRoot();

    // A relative resource path is safe when no segment is empty, "." or "..", and it
    // has no backslash, NUL, drive letter or leading slash.
    static bool IsSafeRelativePath(std::string_view path);
};

std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::filesystem::path& file);
// Writes to a temporary file beside the target and renames it over, so a crash mid-write
// never leaves a half-written file.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
