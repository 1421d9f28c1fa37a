/*
 * Turns a relative resource name into a file under the assets root and reads it whole, and holds
 * the helpers that read, sync and replace files. LoadText and LoadBytes go through Locate, which
 * checks the name and then tries extensions in order. The roots come from the Engine instance, so
 * it must hold them before a lookup. A missing file or a failed open comes back as nullopt or
 * false, and nothing here logs it.
 */
#include "engine/core/Resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/FileSync.h"

namespace engine {

namespace fs = std::filesystem;

ResourceRoots ResourceRoots::Defaults() {
    ResourceRoots roots;
#ifdef GAME_ASSETS_DIR
    // Without the macro the root stays an empty path, and a lookup then resolves against the
    // working directory.
    roots.assets = GAME_ASSETS_DIR;
#endif
#ifdef GAME_STREAMING_ASSETS_DIR
    roots.streamingAssets = GAME_STREAMING_ASSETS_DIR;
#endif
    roots.persistentData = DefaultPersistentData();
    return roots;
}

fs::path ResourceRoots::DefaultPersistentData() {
    // A variable that is set but empty counts as unset, hence the test of the first character.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "money-beat-runner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "money-beat-runner";
    return fs::temp_directory_path() / "money-beat-runner";
}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: "a/" has size 2, the second pass starts
    // at 2 and finds an empty segment. For "tables/Global" (size 13) start ends at 14 and the loop
    // stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (segment.size() >= 2 && segment[1] == ':') return false;
        start = end + 1;
    }
    return true;
}

namespace {
const std::vector<std::string>& DefaultExtensions() {
    static const std::vector<std::string> extensions = {"",     ".json", ".txt", ".bytes", ".tsv", ".csv",
                                                        ".png", ".jpg",  ".wav", ".ogg",   ".mp3"};
    return extensions;
}
}  // namespace

std::optional<fs::path> Resources::Locate(std::string_view path) { return Locate(path, DefaultExtensions()); }

// The first extension that matches wins, so the order of the list is a priority. With the default
// list a file with exactly the given name comes first, and Global.json hides Global.txt.
std::optional<fs::path> Resources::Locate(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    const fs::path& root = AssetsRoot();
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path candidate = root / (std::string(path) + ext);
        // With the error_code overload a candidate that can't be examined counts as no match and
        // the search goes on.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadTextFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadBinaryFile(*file);
}

const fs::path& Resources::AssetsRoot() { return Engine::Instance().Roots().assets; }
const fs::path& Resources::StreamingAssetsRoot() { return Engine::Instance().Roots().streamingAssets; }
const fs::path& Resources::PersistentDataRoot() { return Engine::Instance().Roots().persistentData; }

std::optional<std::string> ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    std::string text = buffer.str();
    // Tolerate a UTF-8 byte-order mark.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

std::optional<std::vector<uint8_t>> ReadBinaryFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators skip no whitespace, and each char becomes its unsigned value: byte
    // 0xFF arrives as 255.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// fsync acts on the file, not on the descriptor that wrote it, so reopening by path after the
// writer has closed is enough.
bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

namespace {
// A device, pipe or socket is written as it is; renaming over it would replace it.
bool WriteInPlace(const fs::path& file, std::string_view contents) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Flushing here brings a late write error into the stream state; left to the destructor it
    // would be lost.
    out.flush();
    return static_cast<bool>(out);
}
}  // namespace

// Syncs the temporary file before the rename; only a regular file (or a missing one) is
// replaced: a device or pipe at the path is written directly, a write error is false.
bool WriteFileAtomically(const fs::path& given, std::string_view contents) {
    std::error_code ec;
    // Through a link the file it names is replaced, not the link.
    fs::path file = given;
    if (fs::is_symlink(given, ec)) {
        fs::path resolved = fs::weakly_canonical(given, ec);
        // If the link can't be resolved, the given path is used as it is.
        if (!ec) file = resolved;
    }
    const fs::file_status status = fs::status(file, ec);
    // A missing target fails the exists test and takes the temporary-file route below.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return !fs::is_directory(status) && WriteInPlace(file, contents);
    }
    // The error is not checked: if the folder is still missing, opening the temporary file fails
    // and returns false.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    // Appends to the whole name, so save.json gives save.json.tmp in the same folder. A rename
    // replaces the target in one step only within one file system.
    temp += ".tmp";
    {
        // The enclosing block closes the stream before SyncFile opens the file again.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.flush();
        if (!out) return false;
    }
    // The bytes reach the disk before the name does, so a crash leaves the old file.
    if (!SyncFile(temp)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
