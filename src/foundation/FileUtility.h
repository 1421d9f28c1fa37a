#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// File helpers of the download queue and the user-song catalogue. Failures are logged
// and reported in the result; nothing throws.
class FileUtility {
public:
    // The persistent data folder. Set by the app at start-up; until then GAME_PERSISTENT_DIR
    // or "persistent" under the working folder.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Joins outside input under a base folder; nullopt for an absolute path, a ".." part,
    // a backslash or an empty relative path, so input can never leave the folder.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base,
                                                         std::string_view relative);

    // Every file under the folder and its subfolders; nullopt for an empty path.
    static std::optional<std::vector<std::string>> GetAllFilesInFolder(std::string_view path);
    // The persistent data folder, "/" and the relative path; nullopt when the path is unsafe.
    static std::optional<std::string> GetWritablePath(std::string_view relativeFilePath);
    // The whole file, or nullopt for an empty or unsafe path or a missing file.
    static std::optional<std::vector<uint8_t>> LoadFile(std::string_view filePath, bool isAbsolutePath);
    // True for an empty path, a missing file or a deleted one.
    static bool SafeDeleteFile(std::string_view filePath);
    // True when the source was moved into place; false for an empty or missing source.
    static bool SafeRenameFile(std::string_view sourceFileName, std::string_view destFileName);
};

}  // namespace game
