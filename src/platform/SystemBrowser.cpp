/*
 * Checks an address, hands it to a replaceable launcher and cleans up after the child processes
 * this starts. OpenUrl first collects exited openers, then applies IsOpenableUrl and calls
 * launcher_, which by default runs Spawn. Spawn does not wait for the child: it records the pid in
 * running_, and ReapFinished takes it out on a later OpenUrl or in the destructor.
 */
#include "platform/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

SystemBrowser& SystemBrowser::Instance() {
    static SystemBrowser browser;
    return browser;
}

SystemBrowser::SystemBrowser() { UseDesktopOpener(); }

SystemBrowser::~SystemBrowser() { ReapFinished(); }

void SystemBrowser::UseDesktopOpener() {
    launcher_ = [this](const std::vector<std::string>& argv) { return Spawn(argv); };
}

bool SystemBrowser::IsOpenableUrl(std::string_view url) {
    size_t schemeLength = 0;
    for (std::string_view scheme : {"https://", "http://", "mailto:"})
        if (StartsWith(url, scheme)) {
            schemeLength = scheme.size();
            break;
        }
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // The cast keeps bytes of 0x80 and above from turning negative where char is signed; such
        // bytes, as in UTF-8 text, pass.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool SystemBrowser::OpenUrl(std::string_view url) {
    ReapFinished();
    if (!IsOpenableUrl(url)) {
        // The address may carry an access token: only its length is written.
        engine::Log::Error("SystemBrowser: refused an address that is not a web or mail address (" +
                           std::to_string(url.size()) + " characters)");
        return false;
    }
    return launcher_ && launcher_({"xdg-open", std::string(url)});
}

bool SystemBrowser::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn call
    // returns; the null added below ends the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        engine::Log::Error("SystemBrowser: could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void SystemBrowser::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 for an opener still running, which stays listed. ECHILD means there is
        // no such child left to wait for, so that pid is dropped as well.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace platform
