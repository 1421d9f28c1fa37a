#include "app/KeepLoadedLibraries.h"
// Gives the test binary a display: when DISPLAY is unset and Xvfb is installed, starts one
// on a free display number for the run and stops it at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

class XvfbEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return;
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        for (int n = 90; n < 190; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
            std::string name = ":" + std::to_string(n);
            pid_t pid = fork();
            if (pid == 0) {
                execl(xvfb, "Xvfb", name.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", "-noreset",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid < 0) return;
            // Ready once the socket exists; a lost race for the number makes it exit.
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) {
                    pid_ = pid;
                    setenv("DISPLAY", name.c_str(), 1);
                    return;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

    void TearDown() override {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

[[maybe_unused]] ::testing::Environment* const kXvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace
