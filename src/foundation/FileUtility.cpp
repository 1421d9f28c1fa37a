/*
 * Resolves, lists, loads, deletes and renames files, either under one process-wide persistent
 * folder or at paths given by the caller. LoadFile sends relative paths through GetWritablePath,
 * which gives up on whatever SafeJoin refuses. The file system calls take an error_code, so their
 * failures become return values. SafeRenameFile uses SafeDeleteFile to clear the destination
 * first.
 */
#include "foundation/FileUtility.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "foundation/EngineLog.h"
#include "foundation/TextFormat.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The environment variable is read once, on first use. SetPersistentDataPath overwrites the stored
// path afterwards.
fs::path& PersistentPathStorage() {
    static fs::path path = [] {
        const char* configured = std::getenv("GAME_PERSISTENT_DIR");
        if (configured && *configured) return fs::path(configured);
        return fs::path("persistent");
    }();
    return path;
}

void LogFileError(std::string_view format, std::string_view path, std::string_view message) {
    const std::string args[] = {std::string(path), std::string(message)};
    EngineLog::Error(FormatComposite(format, args).value_or(std::string(format)));
}

}  // namespace

const fs::path& FileUtility::PersistentDataPath() { return PersistentPathStorage(); }

void FileUtility::SetPersistentDataPath(fs::path path) { PersistentPathStorage() = std::move(path); }

std::optional<fs::path> FileUtility::SafeJoin(const fs::path& base, std::string_view relative) {
    // A backslash separates folders on Windows but is an ordinary name character on POSIX systems,
    // so it is refused everywhere.
    if (relative.empty() || relative.find('\\') != std::string_view::npos) return std::nullopt;
    fs::path part(relative);
    // Appending a rooted path with operator/ would discard all or part of base.
    if (part.is_absolute() || part.has_root_name() || part.has_root_directory()) return std::nullopt;
    // Whole elements are compared, so "a/../b" is refused while "a..b" passes.
    for (const fs::path& element : part) {
        if (element == "..") return std::nullopt;
    }
    return base / part;
}

// A missing folder gives an empty list and a walk that fails midway gives the files found so far,
// with the error logged in both cases.
std::optional<std::vector<std::string>> FileUtility::GetAllFilesInFolder(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(path), fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        // A separate error code lets an entry whose type cannot be read be skipped without ending
        // the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    if (error) EngineLog::Error("GetAllFilesInFolder failed! path = " + std::string(path) + " with err: " + error.message());
    return files;
}

std::optional<std::string> FileUtility::GetWritablePath(std::string_view relativeFilePath) {
    std::optional<fs::path> joined = SafeJoin(PersistentDataPath(), relativeFilePath);
    if (!joined) {
        EngineLog::Error("GetWritablePath refused path: " + std::string(relativeFilePath));
        return std::nullopt;
    }
    return joined->string();
}

std::optional<std::vector<uint8_t>> FileUtility::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    std::string path(filePath);
    if (!isAbsolutePath) {
        std::optional<std::string> writable = GetWritablePath(filePath);
        if (!writable) return std::nullopt;
        path = *writable;
    }
    std::error_code error;
    // A missing file or a folder ends quietly here; a regular file that will not open is logged
    // below.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        EngineLog::Error("LoadFile failed! path = " + path);
        return std::nullopt;
    }
    // An empty file yields an empty vector, not nullopt.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool FileUtility::SafeDeleteFile(std::string_view filePath) {
    if (filePath.empty()) return true;
    std::error_code error;
    fs::path path(filePath);
    // exists() reports a missing file without setting error, so a set error means the lookup
    // itself failed and falls through to the log.
    if (!fs::exists(path, error) && !error) return true;
    // Windows refuses to delete a read-only file, so write permission is added first.
    if (!error) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (!error) fs::remove(path, error);
    if (error) {
        LogFileError("SafeDeleteFile failed! path = {0} with err: {1}", filePath, error.message());
        return false;
    }
    return true;
}

bool FileUtility::SafeRenameFile(std::string_view sourceFileName, std::string_view destFileName) {
    if (sourceFileName.empty()) return false;
    std::error_code error;
    fs::path source(sourceFileName);
    // Nothing was moved, so the caller must not go on as if the destination were in place.
    if (!fs::exists(source, error)) return false;
    if (destFileName.empty()) {
        LogFileError("SafeRenameFile failed! path = {0} with err: {1}", sourceFileName, "empty destination");
        return false;
    }
    // The source was found above, before anything is deleted, so a missing source does not cost
    // the caller the old destination. SafeDeleteFile has already logged its own failure.
    if (!SafeDeleteFile(destFileName)) return false;
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (!error) fs::rename(source, fs::path(destFileName), error);
    if (error) {
        LogFileError("SafeRenameFile failed! path = {0} with err: {1}", sourceFileName, error.message());
        return false;
    }
    return true;
}

}  // namespace game
