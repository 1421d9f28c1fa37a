#pragma once

// The real game program, run as tools run it, and what it leaves in its data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "../engine/core/TestEngine.h"
#include "../support/AnalyticsLines.h"

namespace apptest {

class GameProcess : public ::testing::Test {
protected:
    // Exit status of `game ARGS`; what it printed is in Output().
    int Run(const std::string& args) {
        std::string command = std::string(GAME_BINARY_DIR) + "/bin/game " + args + " > " + (dir.Path() / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() { return engine::ReadTextFile(dir.Path() / "out.txt").value_or(""); }

    std::filesystem::path Data() const { return dir.Path() / "data"; }
    std::filesystem::path ReportFile() const { return dir.Path() / "r.json"; }
    engine::Json Report() const { return engine::Json::parse(engine::ReadTextFile(ReportFile()).value_or("{}")); }

    // The events one analytics service received, in the order they were sent.
    std::vector<engine::Json> Events(const std::string& service) const {
        return testsupport::AnalyticsEvents(Data() / "analytics" / (service + ".jsonl"));
    }

    // `game --headless --seed 7 OPTIONS` on this test's data folder playing `script`, with a report.
    int PlayScript(const std::string& script, const std::string& options = "") {
        auto file = dir.Write("steps.txt", script);
        return Run("--headless --seed 7 " + options + (options.empty() ? "" : " ") + "--data-dir " + Data().string() +
                   " --script " + file.string() + " --report " + ReportFile().string());
    }
    // An integer the program stored in its preferences.
    int StoredInt(const std::string& key) const {
        engine::PreferenceStore prefs;
        EXPECT_TRUE(prefs.Open(Data() / "prefs.db").ok);
        return prefs.GetInt(key);
    }

    enginetest::TempDir dir;
};

// Starts the first song and steers the runner into its first death; under --seed 7 the
// last drag ends just before the runner dies, so a following `waitfor ReviveWnd` sees the
// revive window the frame it opens. A change of the first chart may move the death.
inline std::string SteerIntoTheFirstDeath() {
    std::string script = "wait 6\ntap StartBtn\nwait 2\n";
    for (int i = 0; i < 18; ++i) {
        if (i > 0) script += "wait 1\n";
        script += "drag 120 0 0.15\nwait 1\ndrag -240 0 0.15\nwait 1\ndrag 120 0 0.15\n";
    }
    return script;
}

}  // namespace apptest
