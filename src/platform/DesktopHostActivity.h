#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HostActivity.h"
#include "platform/RecordingVibrator.h"

namespace platform {

// What the desktop stands in for the phone's answers.
struct DesktopHostSettings {
    std::filesystem::path persistentFolder;  // free disk space is measured on its file system
    std::string simCountry;
    bool storagePermission = true;
    bool grantPermissionOnRequest = true;    // the player's answer to the permission dialog
    std::filesystem::path musicFolder;       // the device's music files
    std::optional<int> systemMemoryMegabytes;  // overrides the OS figure (to run the low-end paths)
    std::optional<std::string> localeCountry;  // overrides LC_ALL / LANG

    // GAME_SIM_COUNTRY, GAME_STORAGE_PERMISSION (0 or 1), GAME_PERMISSION_ON_REQUEST (0 or
    // 1), GAME_MUSIC_DIR (else the XDG music folder), GAME_SYSTEM_MEMORY_MB and
    // GAME_LOCALE_COUNTRY, each optional.
    static DesktopHostSettings FromEnvironment(std::filesystem::path persistentFolder);
    // The user's music folder: XDG_MUSIC_DIR, else its line in
    // $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else ~/Music; empty without HOME.
    static std::filesystem::path XdgMusicFolder();
};

// The host activity of the desktop build.
class DesktopHostActivity final : public HostActivity {
public:
    explicit DesktopHostActivity(DesktopHostSettings settings);

    HostValue Call(std::string_view method, std::span<const HostValue> args) override;
    HostValue CallStatic(std::string_view method, std::span<const HostValue> args) override;
    std::string LocaleCountry() const override;
    int SystemMemoryMegabytes() const override;
    std::string DeviceModel() const override;
    std::string ToString() const override { return "DesktopHostActivity"; }

    const std::shared_ptr<RecordingVibrator>& Vibrator() const { return vibrator_; }
    const std::filesystem::path& MusicFolder() const { return settings_.musicFolder; }
    void SetMusicFolder(std::filesystem::path folder) { settings_.musicFolder = std::move(folder); }

    // The desktop's song export: a file dropped on the window. Answers the game object
    // "SongImportBehaviour" with "onSongExportFinish" and the file's full path, or
    // "not_mp3" for anything that is not an existing music file.
    void ExportSong(const std::filesystem::path& file);

    static bool IsMusicFile(const std::filesystem::path& path);
    // The host's own app-open hold, in seconds, as last set by the game.
    int OpenAdWaitSeconds() const { return openAdWaitSeconds_; }

private:
    int64_t FreeDiskMegabytes() const;
    void ListMusic();

    DesktopHostSettings settings_;
    std::shared_ptr<RecordingVibrator> vibrator_ = std::make_shared<RecordingVibrator>();
    std::vector<std::string> music_;
    int openAdWaitSeconds_ = 0;
};

}  // namespace platform
