#include "app/KeepLoadedLibraries.h"
// Gives the test binary a display: when DISPLAY is unset and Xvfb is installed, starts one
// on a display number the server picks itself (no race between parallel runs). The server
// lives until this process has fully exited, so nothing in the exit path (the GL driver's
// teardown, the leak check) ever finds it gone.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class XvfbEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return;
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        int ready[2];
        if (pipe(ready) != 0) return;
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            // Stopped by the kernel when the test process ends, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(0);
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        if (pid > 0) {
            std::string number = ReadLine(ready[0]);
            if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
            else {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        close(ready[0]);
    }

private:
    // The display number Xvfb writes once it accepts connections; empty after 20 s or on exit.
    static std::string ReadLine(int fd) {
        std::string line;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return {};
            char c = 0;
            if (read(fd, &c, 1) != 1) return {};
            if (c == '\n') return line;
            line.push_back(c);
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kXvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace
