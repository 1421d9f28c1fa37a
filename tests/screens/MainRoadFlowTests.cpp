// The main road through the real windows: the game binary run headless with a script, read
// back through its report, its preferences file and its analytics files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "../engine/core/TestEngine.h"
#include "../support/AnalyticsLines.h"

namespace {

struct Outcome {
    int status = -1;
    engine::Json report;
};

class MainRoadFlow : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return dir.Path() / "data"; }

    // A fixed seed keeps the road and the advertisement stand-in the same on every run.
    Outcome Play(const std::string& script) {
        const auto steps = dir.Write("steps.txt", script);
        const auto report = dir.Path() / "report.json";
        std::filesystem::remove(report);
        const std::string command = std::string(GAME_BINARY_DIR) + "/bin/game --headless --seed 7 --data-dir " +
                                    Data().string() + " --script " + steps.string() + " --report " + report.string() +
                                    " > " + (dir.Path() / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (auto text = engine::ReadTextFile(report)) o.report = engine::Json::parse(*text);
        return o;
    }
    std::string Output() const { return engine::ReadTextFile(dir.Path() / "out.txt").value_or(""); }

    static std::vector<std::string> Windows(const Outcome& o) {
        std::vector<std::string> names;
        if (o.report.contains("windows"))
            for (const auto& w : o.report["windows"]) names.push_back(w.get<std::string>());
        return names;
    }

    // The analytics events one service received, in the order they were sent.
    std::vector<engine::Json> Events(const std::string& service) const {
        return testsupport::AnalyticsEvents(Data() / "analytics" / (service + ".jsonl"));
    }

    enginetest::TempDir dir;
};

constexpr const char* kStart = "wait 3\ntap StartBtn\nwait 2\n";

// Each step of the road, from a fresh data folder: the open windows (top first) and the run.
TEST_F(MainRoadFlow, EachStepOpensItsWindows) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> windows;
        const char* result;
    };
    const Case cases[] = {
        {"boot shows the start-up bar", "wait 5 frames\n", {"StartUpWnd"}, "none"},
        {"a first start opens the guide over the home window", "wait 3\n", {"GuideWnd", "PrepareWnd"}, "none"},
        {"Start begins the run under the in-run display", kStart, {"IngameWnd"}, "playing"},
        {"the pause button pauses", std::string(kStart) + "tap PauseBtn\nwait 1\n", {"PauseWnd", "IngameWnd"}, "playing"},
        {"the pause window's Start resumes", std::string(kStart) + "tap PauseBtn\nwait 1\ntap StartBtn\nwait 1\n",
         {"IngameWnd"},
         "playing"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Data());
        const Outcome o = Play(c.script);
        ASSERT_EQ(o.status, 0) << c.what << "\n" << Output();
        EXPECT_EQ(Windows(o), c.windows) << c.what;
        EXPECT_EQ(o.report["run"]["result"], c.result) << c.what;
        EXPECT_EQ(o.report["run"]["song_id"], 101) << c.what << ": the current song";
    }
}

TEST_F(MainRoadFlow, StartedRunIsStoredAndReported) {
    const Outcome o = Play(kStart);
    ASSERT_EQ(o.status, 0) << Output();

    engine::PreferenceStore prefs;
    ASSERT_TRUE(prefs.Open(Data() / "prefs.db").ok);
    EXPECT_EQ(prefs.GetInt("CurrentSongData_Id"), 101);
    EXPECT_EQ(prefs.GetInt("LastSongData_Id"), 101);
    EXPECT_EQ(prefs.GetInt("IsEntered_101"), 1);
    EXPECT_EQ(prefs.GetInt("total_game_play"), 1);

    // Load, the home page, the run page and the play, in that order.
    std::vector<std::string> names;
    for (const auto& e : Events("thinkingdata")) {
        std::string name = e["name"].get<std::string>();
        if (name == "page_show") name += ":" + e["params"]["page"].get<std::string>();
        names.push_back(name);
    }
    const std::vector<std::string> expected = {"song_load_request", "song_load_success", "page_show:ready",
                                               "page_show:game", "game_play"};
    EXPECT_EQ(names, expected);
    const auto events = Events("thinkingdata");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["params"]["song_id"], 101);
    EXPECT_EQ(events.back()["params"]["song_name"], "Sunny Start");
}

// The guide stays until its Start is pressed; after a played run the next start skips it.
TEST_F(MainRoadFlow, SecondStartGoesStraightToTheHomeWindow) {
    ASSERT_EQ(Play("wait 3\n").status, 0) << Output();
    EXPECT_EQ(Windows(Play("wait 3\n")), (std::vector<std::string>{"GuideWnd", "PrepareWnd"})) << "not pressed yet";
    ASSERT_EQ(Play(kStart).status, 0) << Output();
    const Outcome again = Play("wait 3\n");
    ASSERT_EQ(again.status, 0) << Output();
    EXPECT_EQ(Windows(again), std::vector<std::string>{"PrepareWnd"}) << "no guide once seen";
    EXPECT_EQ(again.report["run"]["song_id"], 101);
}

}  // namespace
