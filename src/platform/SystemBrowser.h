#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace platform {

// Opens web pages in the desktop's browser through its opener program ("xdg-open"). The
// address goes to the opener as one argument of a directly started process, never through
// a shell, and only web and mail addresses are accepted, so a stored or templated address
// can neither run a command nor pass the opener an option or a local file.
class SystemBrowser {
public:
    // What actually starts the opener: the program and its arguments. Tests and the
    // headless driver replace it; the default spawns the process.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static SystemBrowser& Instance();

    // True when the opener was started for `url`. A refused address or a failed start is
    // logged to stderr and gives false.
    bool OpenUrl(std::string_view url);

    // "http://", "https://" or "mailto:" followed by at least one character, without
    // blanks or control characters.
    static bool IsOpenableUrl(std::string_view url);

    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // Back to spawning the desktop opener.
    void UseDesktopOpener();

    ~SystemBrowser();

private:
    SystemBrowser();
    bool Spawn(const std::vector<std::string>& argv);
    // Collects openers that have exited, so none lingers as a zombie.
    void ReapFinished();

    Launcher launcher_;
    std::vector<pid_t> running_;
};

}  // namespace platform
