/*
 * Answers the game's host calls by method name, using settings that come from environment
 * variables, the user's folders and the operating system. Call serves instance methods and
 * CallStatic the class's static ones; both check the argument count and throw HostCallError for a
 * name they don't know. The two share the music list: "newclip" fills it, then "listcount" and
 * "getMusic" read it. Results that the phone's host would send later go out through HostMessages.
 */
#include "platform/DesktopHostActivity.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include <fstream>

#include "platform/HostMessages.h"
#include "platform/SystemInfo.h"

namespace platform {

namespace {

// A variable set to empty text counts as unset, so the caller's default or fallback applies.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// The whole text must be a number that fits an int: "4096" gives 4096, while "4096MB", " 4096" and
// an overflowing value give nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Runs before any args[0] is read, so a call with too few arguments throws instead of reading past
// the span.
void ExpectArguments(std::string_view method, std::span<const HostValue> args, size_t count) {
    if (args.size() != count)
        throw HostCallError("host method " + std::string(method) + " takes " + std::to_string(count) +
                            " arguments, got " + std::to_string(args.size()));
}

}  // namespace

DesktopHostSettings DesktopHostSettings::FromEnvironment(std::filesystem::path persistentFolder) {
    DesktopHostSettings settings;
    settings.persistentFolder = std::move(persistentFolder);
    if (auto sim = Environment("GAME_SIM_COUNTRY")) settings.simCountry = *sim;
    // Just the exact text "0" switches a flag off; other non-empty text switches it on.
    if (auto permission = Environment("GAME_STORAGE_PERMISSION")) settings.storagePermission = *permission != "0";
    if (auto onRequest = Environment("GAME_PERMISSION_ON_REQUEST")) settings.grantPermissionOnRequest = *onRequest != "0";
    if (auto music = Environment("GAME_MUSIC_DIR")) settings.musicFolder = *music;
    else settings.musicFolder = XdgMusicFolder();
    // Text that is not a number leaves this empty, and SystemMemoryMegabytes then asks the
    // operating system.
    if (auto memory = Environment("GAME_SYSTEM_MEMORY_MB")) settings.systemMemoryMegabytes = ParseInt(*memory);
    if (auto country = Environment("GAME_LOCALE_COUNTRY")) settings.localeCountry = *country;
    return settings;
}

std::filesystem::path DesktopHostSettings::XdgMusicFolder() {
    if (auto music = Environment("XDG_MUSIC_DIR")) return *music;
    auto home = Environment("HOME");
    if (!home) return {};
    std::filesystem::path config = Environment("XDG_CONFIG_HOME").value_or(*home + "/.config");
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_MUSIC_DIR=";
    // The first line that starts with the key decides. With HOME at /home/user, the value
    // "$HOME/Songs/" loses its quotes, becomes /home/user/Songs/ and then /home/user/Songs. A
    // commented-out line starts with # and is passed over.
    while (std::getline(dirs, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // 5 is the length of "$HOME"; the rest of the value, slash included, is kept.
        if (value.rfind("$HOME", 0) == 0) value = *home + value.substr(5);
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A folder set to the home folder itself means "no music folder" to the XDG tools.
        if (value.empty() || std::filesystem::path(value).lexically_normal() == std::filesystem::path(*home).lexically_normal()) return {};
        return value;
    }
    // Reached when user-dirs.dirs cannot be opened or has no line for the music folder.
    return std::filesystem::path(*home) / "Music";
}

DesktopHostActivity::DesktopHostActivity(DesktopHostSettings settings) : settings_(std::move(settings)) {}

void DesktopHostActivity::ExportSong(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path count as "not music" instead of
    // throwing. The .wav and .ogg files that IsMusicFile accepts pass here too, despite the name
    // of the refusal text.
    const bool music = IsMusicFile(file) && std::filesystem::is_regular_file(file, error);
    std::filesystem::path full = music ? std::filesystem::absolute(file, error) : file;
    HostMessages::Instance().Post({"SongImportBehaviour", "onSongExportFinish", music ? full.string() : "not_mp3"});
}

// Names are compared exactly, including case and odd spellings, so they must match what the game
// sends. Methods without a result return an empty HostValue.
HostValue DesktopHostActivity::Call(std::string_view method, std::span<const HostValue> args) {
    if (method == "SetOpenAdWaitTime") {
        ExpectArguments(method, args, 1);
        openAdWaitSeconds_ = HostResultAs<int32_t>(args[0], method);
        return {};
    }
    if (method == "GetFreeDiskSpace") {
        ExpectArguments(method, args, 0);
        return FreeDiskMegabytes();
    }
    if (method == "GetSimCountryCode") {
        ExpectArguments(method, args, 0);
        return settings_.simCountry;
    }
    if (method == "GetPermission") {
        ExpectArguments(method, args, 0);
        return int32_t{settings_.storagePermission ? 1 : 0};
    }
    if (method == "myRequestPersmission") {
        ExpectArguments(method, args, 0);
        // The desktop's permission dialog: the configured answer, and on a grant the search
        // window opens as the phone's host opens it.
        if (settings_.grantPermissionOnRequest) {
            // The flag is set before the message is posted, so GetPermission already answers 1
            // when the window opens. A refusal posts nothing and leaves the flag unchanged.
            settings_.storagePermission = true;
            HostMessages::Instance().Post({"UIRoot", "OpenDIYSearchWndDirect", ""});
        }
        return {};
    }
    // The same flag as GetPermission, but returned as a bool rather than an int32_t, so the two
    // results are different HostValue types.
    if (method == "GetPermission1") {
        ExpectArguments(method, args, 0);
        return settings_.storagePermission;
    }
    // Rescans the folder on each call. Indexes handed out earlier may then point to other songs,
    // so the game has to read "listcount" again.
    if (method == "newclip") {
        ExpectArguments(method, args, 0);
        ListMusic();
        return {};
    }
    if (method == "HasNotch") {
        ExpectArguments(method, args, 0);
        return false;
    }
    // A service other than the vibrator gives a null HostObject pointer, not an exception. The
    // vibrator is cast to the HostObject base so that both answers have the same type.
    if (method == "getSystemService") {
        ExpectArguments(method, args, 1);
        if (HostResultAs<std::string>(args[0], method) == "vibrator")
            return std::static_pointer_cast<HostObject>(vibrator_);
        return std::shared_ptr<HostObject>();
    }
    throw HostCallError("desktop host has no method " + std::string(method));
}

HostValue DesktopHostActivity::CallStatic(std::string_view method, std::span<const HostValue> args) {
    if (method == "listcount") {
        ExpectArguments(method, args, 0);
        return static_cast<int32_t>(music_.size());
    }
    if (method == "getMusic") {
        ExpectArguments(method, args, 1);
        int32_t index = HostResultAs<int32_t>(args[0], method);
        // With three songs, indexes 0 to 2 are valid; -1 and 3 throw. Before the first "newclip"
        // the list is empty and every index throws.
        if (index < 0 || static_cast<size_t>(index) >= music_.size())
            throw HostCallError("getMusic index " + std::to_string(index) + " out of range");
        return music_[static_cast<size_t>(index)];
    }
    throw HostCallError("desktop host class has no static method " + std::string(method));
}

std::string DesktopHostActivity::LocaleCountry() const {
    return settings_.localeCountry ? *settings_.localeCountry : EnvironmentLocaleCountry();
}

int DesktopHostActivity::SystemMemoryMegabytes() const {
    if (settings_.systemMemoryMegabytes) return *settings_.systemMemoryMegabytes;
    // 0 means the operating system gave no figure.
    return ReadSystemMemoryMegabytes().value_or(0);
}

std::string DesktopHostActivity::DeviceModel() const { return ReadDeviceModel(); }

int64_t DesktopHostActivity::FreeDiskMegabytes() const {
    std::error_code error;
    std::filesystem::path folder = settings_.persistentFolder.empty() ? std::filesystem::current_path(error)
                                                                      : settings_.persistentFolder;
    // The folder may not exist yet on a first start; measure the nearest existing parent.
    while (!folder.empty() && !std::filesystem::exists(folder, error) && folder.has_parent_path() &&
           folder.parent_path() != folder)
        folder = folder.parent_path();
    // This call sets or clears error itself, so failures left over from the parent search above do
    // not count.
    std::filesystem::space_info space = std::filesystem::space(folder, error);
    if (error) throw HostCallError("free disk space unknown for " + folder.string() + ": " + error.message());
    // Whole megabytes, rounded down: 1,572,864 bytes give 1.
    return static_cast<int64_t>(space.available / (1024 * 1024));
}

bool DesktopHostActivity::IsMusicFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Lower-casing lets "Song.MP3" count as music. The unsigned char parameter matters because
    // std::tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3" || extension == ".wav" || extension == ".ogg";
}

void DesktopHostActivity::ListMusic() {
    // Clearing first means that a folder that is unset or cannot be opened gives an empty list,
    // not the previous one.
    music_.clear();
    if (settings_.musicFolder.empty()) return;
    std::error_code error;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    // Walks subfolders as well. Errors are collected rather than thrown, and a failed step ends
    // the walk with the songs found so far.
    for (std::filesystem::recursive_directory_iterator it(settings_.musicFolder, options, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsMusicFile(it->path())) music_.push_back(it->path().string());
    }
    // Listing order of a directory is arbitrary; sorted keeps the song list stable.
    std::sort(music_.begin(), music_.end());
}

}  // namespace platform
