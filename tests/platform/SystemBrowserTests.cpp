/*
 * Checks which addresses the browser class accepts and how it hands them on, first with a launcher
 * that records the argument list, then by starting a real script found through PATH. The browser
 * is one shared instance, so the test that replaces its launcher puts the desktop opener back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemBrowser.h"

using platform::SystemBrowser;

TEST(SystemBrowserTest, OnlyWebAndMailAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme matches in either letter case and needs something after it. A leading dash would
    // read as an option to the opener, and a blank, a line break or the control character 0x7f is
    // refused even behind a valid start.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com", true},
        {"https://example.com/a?x=1&y=$(touch%20/tmp/x);z", true},  // one argument, no shell to read it
        {"", false},
        {"https://", false},
        {"-h", false},
        {"--help https://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"https://example.com/\x7f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemBrowser::IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(SystemBrowserTest, TheAddressReachesTheOpenerAsOneArgument) {
    std::vector<std::vector<std::string>> calls;
    SystemBrowser& browser = SystemBrowser::Instance();
    browser.SetLauncher([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    EXPECT_TRUE(browser.OpenUrl("https://example.com/?q=a;b|c"));
    EXPECT_FALSE(browser.OpenUrl("-x"));
    EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
    // The launcher captures calls by reference, so it has to be replaced before this function
    // returns.
    browser.UseDesktopOpener();
    // One call for three addresses: the two refused ones did not get as far as the launcher.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/?q=a;b|c"}));
}

// The real opener start: a stand-in "xdg-open" on PATH writes the arguments it got, one a
// line, so shell characters in the address arrive untouched and run nothing.
TEST(SystemBrowserTest, SpawnsTheDesktopOpenerWithoutAShell) {
    const auto dir = std::filesystem::temp_directory_path() / ("browser-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "args.txt";
    const auto marker = dir / "ran";
    {
        // The inner block closes the script before it is started, as Linux refuses to execute a
        // file still open for writing. The script itself writes to a .tmp file and renames it, so
        // args.txt appears only once complete.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    ::chmod((dir / "xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    SystemBrowser& browser = SystemBrowser::Instance();
    browser.UseDesktopOpener();
    const std::string url = "https://example.com/?a=1&b=$(touch%20" + marker.string() + ")";
    const bool started = browser.OpenUrl(url);
    ::setenv("PATH", saved.c_str(), 1);
    // Checked only after PATH is restored, because a failed ASSERT leaves the function at once.
    ASSERT_TRUE(started);
    // Waits up to 200 * 10 ms = 2 seconds, as the script may still be running when OpenUrl
    // returns.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(marker));
    std::filesystem::remove_all(dir);
}
