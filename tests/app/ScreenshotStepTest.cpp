/*
 * Checks the script's screenshot step at three levels: the parser alone, a ScriptRunner stepped by
 * hand over a test engine, and the game binary run as a child process. Parsed steps carry their
 * source line, which the runner puts into its warnings and errors. The runner reaches a window
 * only through the screenshot hook, so a test chooses the outcome by leaving the hook out,
 * accepting the file or refusing it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "../engine/core/TestEngine.h"

using namespace app;

namespace {

TEST(ScreenshotStep, ParsesTheFileAndNamesTheBadLine) {
    auto s = ParseScript("wait 1 frames\nscreenshot docs/screenshots/PauseWnd.png  # the pause window\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[1].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ(s.steps[1].target, "docs/screenshots/PauseWnd.png");
    EXPECT_EQ(s.steps[1].line, 2);

    for (const char* bad : {"wait 1\nscreenshot\n", "wait 1\nscreenshot a.png b.png\n"}) {
        auto r = ParseScript(bad);
        EXPECT_FALSE(r.ok()) << bad;
        EXPECT_TRUE(r.steps.empty()) << bad;
        EXPECT_NE(r.error.find("line 2: expected \"screenshot FILE\""), std::string::npos) << bad << " -> " << r.error;
    }
}

class ScreenshotRunner : public ::testing::Test {
protected:
    // Runs one frame of the script; false when a step failed.
    bool Frame(ScriptRunner& runner) {
        // The result is kept until the engine has stepped, so a frame with a failed step is still
        // completed.
        bool ok = runner.BeforeFrame(*env.engine, kStep);
        env.engine->Step(kStep);
        return ok;
    }
    static constexpr float kStep = 1.f / 60.f;
    enginetest::TestEngine env;
};

// Without a window the step says it is skipped and the script goes on in the same frame.
TEST_F(ScreenshotRunner, WithoutAWindowTheStepIsLoggedAsSkippedAndTheScriptGoesOn) {
    engine::LogCapture log;
    ScriptRunner runner(ParseScript("screenshot shot.png\npref int AfterShot 7\nwait 1 frames\n").steps, nullptr);
    ASSERT_TRUE(Frame(runner)) << runner.Error();
    EXPECT_EQ(env.engine->Preferences().GetInt("AfterShot"), 7);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "script line 1: screenshot shot.png skipped"));
    // Contains would also pass on a repeated warning; summing the matches over all channels shows
    // the file is mentioned once.
    size_t mentions = 0;
    for (const auto& [channel, text] : log.Lines()) mentions += text.find("shot.png") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
    ASSERT_TRUE(Frame(runner)) << runner.Error();
    EXPECT_TRUE(runner.Finished());
}

// With a window the step hands each file over before the frame it shows is drawn.
TEST_F(ScreenshotRunner, WithAWindowEachFileIsAskedForInTheFrameOfItsStep) {
    std::vector<std::string> asked;
    ScriptHooks hooks;
    hooks.screenshot = [&](const std::string& file, std::string&) {
        asked.push_back(file);
        return true;
    };
    engine::LogCapture log;
    // The first frame asks for a.png and enters the wait, so the second adds nothing. The list is
    // next read after the fourth frame, which fixes the order of b.png and c.png but not the exact
    // frame of each.
    ScriptRunner runner(ParseScript("screenshot a.png\nwait 2 frames\nscreenshot b.png\nscreenshot c.png\n").steps,
                        nullptr, {}, hooks);
    ASSERT_TRUE(Frame(runner));
    EXPECT_EQ(asked, std::vector<std::string>{"a.png"});
    ASSERT_TRUE(Frame(runner));
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_TRUE(Frame(runner));
    ASSERT_TRUE(Frame(runner));
    EXPECT_EQ(asked, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(log.Contains("skipped"));

    // A hook that returns false fails the step, and the reason it wrote ends up behind the line
    // number and step text in Error().
    hooks.screenshot = [](const std::string&, std::string& why) {
        why = "the window is gone";
        return false;
    };
    ScriptRunner failing(ParseScript("wait 1 frames\nscreenshot x.png\n").steps, nullptr, {}, hooks);
    ASSERT_TRUE(Frame(failing));
    EXPECT_FALSE(Frame(failing));
    EXPECT_EQ(failing.Error(), "script line 2: screenshot x.png: the window is gone");
}

// The real program without a window: the same script runs to its end and writes no file.
TEST(ScreenshotStepGame, HeadlessRunSkipsTheShotAndExitsCleanly) {
    enginetest::TempDir dir;
    auto shot = dir.Path() / "shot.png";
    auto script = dir.Write("s.txt", "wait 3 frames\nscreenshot " + shot.string() + "\nwait 3 frames\nquit\n");
    auto out = dir.Path() / "out.txt";
    // Standard error joins the same file, so the skip message is found whichever stream carries
    // it.
    std::string command = std::string(GAME_BINARY_DIR) + "/bin/game --headless --data-dir " + (dir.Path() / "d").string() +
                          " --script " + script.string() + " > " + out.string() + " 2>&1";
    int status = std::system(command.c_str());
    std::string output = engine::ReadTextFile(out).value_or("");
    // The exit code is only meaningful after a normal exit, so a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("script line 2: screenshot " + shot.string() + " skipped"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
