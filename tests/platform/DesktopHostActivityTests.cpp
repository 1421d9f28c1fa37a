/*
 * Exercises the desktop host by calling its methods by name with a span of HostValue arguments and
 * unpacking the variant that comes back. std::get throws on the wrong alternative, so an unpacking
 * also checks the answer's type. Some results travel through HostMessages instead, a shared queue
 * that the tests using it clear first and read with Take. The last test covers the recording host,
 * which answers only what was scripted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DesktopHostActivity.h"
#include "platform/HostMessages.h"
#include "platform/RecordingHostActivity.h"

namespace {

namespace fs = std::filesystem;
using platform::HostValue;

class TempFolder {
public:
    TempFolder() {
        // The process id separates parallel runs, and the counter separates folders within one
        // run.
        path_ = fs::temp_directory_path() / ("host-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }
    void Touch(const fs::path& relative) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative) << "x";
    }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

TEST(DesktopHost, AnswersFromItsSettings) {
    platform::DesktopHostSettings settings;
    settings.simCountry = "BR";
    settings.storagePermission = false;
    settings.systemMemoryMegabytes = 1999;
    settings.localeCountry = "DE";
    platform::DesktopHostActivity host(settings);

    EXPECT_EQ(std::get<std::string>(host.Call("GetSimCountryCode", {})), "BR");
    EXPECT_FALSE(std::get<bool>(host.Call("GetPermission1", {})));
    EXPECT_FALSE(std::get<bool>(host.Call("HasNotch", {})));
    EXPECT_EQ(host.SystemMemoryMegabytes(), 1999);
    EXPECT_EQ(host.LocaleCountry(), "DE");
}

TEST(DesktopHost, MeasuresFreeDiskOnThePersistentFolderEvenBeforeItExists) {
    TempFolder folder;
    platform::DesktopHostSettings settings;
    // Neither subfolder exists, so the figure has to come from the volume of a parent that does;
    // it is in whole mebibytes, rounded down.
    settings.persistentFolder = folder.Path() / "not" / "yet";
    platform::DesktopHostActivity host(settings);
    int64_t megabytes = std::get<int64_t>(host.Call("GetFreeDiskSpace", {}));
    EXPECT_EQ(megabytes, static_cast<int64_t>(fs::space(folder.Path()).available / (1024 * 1024)));
}

TEST(DesktopHost, ListsMusicFilesOfTheMusicFolderSorted) {
    TempFolder folder;
    folder.Touch("b.mp3");
    folder.Touch("sub/a.OGG");
    folder.Touch("c.wav");
    folder.Touch("notes.txt");
    platform::DesktopHostSettings settings;
    settings.musicFolder = folder.Path();
    platform::DesktopHostActivity host(settings);

    // listcount is a static call yet reports what the instance call newclip found, so newclip has
    // to run first.
    EXPECT_EQ(std::get<int32_t>(host.CallStatic("listcount", {})), 0) << "nothing listed before newclip";
    host.Call("newclip", {});
    ASSERT_EQ(std::get<int32_t>(host.CallStatic("listcount", {})), 3);
    std::vector<std::string> paths;
    for (int32_t i = 0; i < 3; ++i) {
        HostValue index = i;
        paths.push_back(std::get<std::string>(host.CallStatic("getMusic", std::span(&index, 1))));
    }
    // Order goes by full path, not file name: a.OGG comes last because its folder sub sorts after
    // c.wav. Subfolders are searched, an upper-case extension matches too, and notes.txt is left
    // out.
    EXPECT_EQ(paths, (std::vector<std::string>{(folder.Path() / "b.mp3").string(), (folder.Path() / "c.wav").string(),
                                               (folder.Path() / "sub/a.OGG").string()}));
    HostValue outOfRange = int32_t{3};
    EXPECT_THROW(host.CallStatic("getMusic", std::span(&outOfRange, 1)), platform::HostCallError);
}

TEST(DesktopHost, PermissionRequestAnswersAsConfiguredAndOpensTheSearch) {
    platform::HostMessages::Instance().Clear();
    for (bool grant : {false, true}) {
        platform::DesktopHostSettings settings;
        settings.storagePermission = false;
        settings.grantPermissionOnRequest = grant;
        platform::DesktopHostActivity host(settings);
        EXPECT_EQ(std::get<int32_t>(host.Call("GetPermission", {})), 0);
        // Methods are found by name and an unknown one throws, so this spelling has to match the
        // host's.
        host.Call("myRequestPersmission", {});
        EXPECT_EQ(std::get<int32_t>(host.Call("GetPermission", {})), grant ? 1 : 0);
        EXPECT_EQ(std::get<bool>(host.Call("GetPermission1", {})), grant);
        // Take gives an empty optional when nothing is queued, which is the expected outcome of a
        // refused request.
        auto message = platform::HostMessages::Instance().Take();
        EXPECT_EQ(message.has_value(), grant);
        if (message) { EXPECT_EQ(*message, (platform::HostMessage{"UIRoot", "OpenDIYSearchWndDirect", ""})); }
    }
}

TEST(DesktopHost, ADroppedFileIsTheSongExport) {
    TempFolder folder;
    folder.Touch("My Song.mp3");
    folder.Touch("notes.txt");
    platform::HostMessages::Instance().Clear();
    platform::DesktopHostActivity host({});
    host.ExportSong(folder.Path() / "My Song.mp3");
    host.ExportSong(folder.Path() / "notes.txt");
    // The extension alone is not enough: a missing .mp3 gets the same answer as a text file or a
    // folder.
    host.ExportSong(folder.Path() / "gone.mp3");
    host.ExportSong(folder.Path());
    std::vector<std::string> answers;
    while (auto message = platform::HostMessages::Instance().Take()) {
        EXPECT_EQ(message->objectName, "SongImportBehaviour");
        EXPECT_EQ(message->methodName, "onSongExportFinish");
        answers.push_back(message->argument);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{(folder.Path() / "My Song.mp3").string(), "not_mp3", "not_mp3", "not_mp3"}));
}

TEST(DesktopHost, MusicFolderFollowsTheXdgUserDirs) {
    TempFolder home;
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    ::unsetenv("XDG_MUSIC_DIR");
    ::setenv("XDG_CONFIG_HOME", (home.Path() / "cfg").c_str(), 1);
    EXPECT_EQ(platform::DesktopHostSettings::XdgMusicFolder(), home.Path() / "Music");
    fs::create_directories(home.Path() / "cfg");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(home.Path() / "cfg" / "user-dirs.dirs") << "# comment\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n";
    EXPECT_EQ(platform::DesktopHostSettings::XdgMusicFolder(), home.Path() / "Musik");
    // An entry naming the home folder itself means there is no music folder, so the result is
    // empty rather than all of $HOME.
    std::ofstream(home.Path() / "cfg" / "user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/\"\n";
    EXPECT_EQ(platform::DesktopHostSettings::XdgMusicFolder(), fs::path());
    ::setenv("XDG_MUSIC_DIR", "/srv/tunes", 1);
    // The environment variable wins over user-dirs.dirs, which still holds the $HOME/ entry.
    EXPECT_EQ(platform::DesktopHostSettings::XdgMusicFolder(), fs::path("/srv/tunes"));
    ::unsetenv("XDG_MUSIC_DIR");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", previousHome.c_str(), 1);
}

TEST(DesktopHost, UnknownMethodsAndWrongArgumentsAreHostErrors) {
    platform::DesktopHostActivity host({});
    HostValue extra = int32_t{1};
    EXPECT_THROW(host.Call("NoSuchMethod", {}), platform::HostCallError);
    EXPECT_THROW(host.Call("GetSimCountryCode", std::span(&extra, 1)), platform::HostCallError);
    // Static and instance calls are told apart: newclip works only as an instance call, where its
    // lack of a result shows as monostate.
    EXPECT_THROW(host.CallStatic("newclip", {}), platform::HostCallError);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host.Call("newclip", {})));
}

TEST(DesktopHost, VibratorServiceRecordsPulses) {
    platform::DesktopHostActivity host({});
    HostValue name = std::string("vibrator");
    auto vibrator = std::get<std::shared_ptr<platform::HostObject>>(host.Call("getSystemService", std::span(&name, 1)));
    ASSERT_EQ(vibrator, host.Vibrator());
    HostValue ms = int64_t{45};
    vibrator->Call("vibrate", std::span(&ms, 1));
    vibrator->Call("cancel", {});
    // A cancel is recorded as a request but does not count as a pulse, hence one against two.
    EXPECT_EQ(host.Vibrator()->PulseCount(), 1);
    ASSERT_EQ(host.Vibrator()->Requests().size(), 2u);
    EXPECT_EQ(host.Vibrator()->Requests()[0].milliseconds, 45);
    // An unknown service is answered with a null object, unlike an unknown method, which throws.
    HostValue other = std::string("camera");
    EXPECT_EQ(std::get<std::shared_ptr<platform::HostObject>>(host.Call("getSystemService", std::span(&other, 1))),
              nullptr);
}

TEST(RecordingHost, RecordsCallsAndFailsUnscriptedOnes) {
    platform::RecordingHostActivity host;
    host.SetAnswer("GetFreeDiskSpace", HostValue(int64_t{11}));
    EXPECT_EQ(std::get<int64_t>(host.Call("GetFreeDiskSpace", {})), 11);
    EXPECT_THROW(host.Call("GetSimCountryCode", {}), platform::HostCallError);
    EXPECT_THROW(host.CallStatic("listcount", {}), platform::HostCallError);
    // Unscripted calls throw but are still recorded, in call order, so index 2 is the static one.
    EXPECT_EQ(host.CallCount("GetFreeDiskSpace"), 1);
    EXPECT_EQ(host.CallCount("GetSimCountryCode"), 1);
    ASSERT_EQ(host.Calls().size(), 3u);
    EXPECT_TRUE(host.Calls()[2].isStatic);
}

}  // namespace
