/*
 * Checks the command line, the script language, the report and the log, first by calling their
 * functions directly and then through the real program. The GameProcess tests start a process,
 * wait for its exit code and read what it left behind: terminal output, report, prefs.db, log and
 * analytics. The exit codes are part of what is checked: 2 for bad options or a script file that
 * cannot be taken, 3 for a bad line or a failed step, 4 for an unusable data folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/LogFile.h"
#include "app/Options.h"
#include "app/Report.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "../engine/core/TestEngine.h"
#include "GameProcess.h"

using namespace app;

namespace {

TEST(Options, ContentServerIsAWebAddressOrEmpty) {
    // No option and an empty one are kept apart: without a value the address may come from
    // elsewhere, while an empty string is an answer in itself.
    EXPECT_FALSE(ParseOptions({}).options->contentServer.has_value());
    EXPECT_EQ(ParseOptions({"--content-server", "http://127.0.0.1:8000/"}).options->contentServer, "http://127.0.0.1:8000/");
    EXPECT_EQ(ParseOptions({"--content-server", ""}).options->contentServer, "");
    // The vector type is spelled out for each entry because a range-for cannot deduce an element
    // type from nested braces.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--content-server"},
                                         std::vector<std::string>{"--content-server", "file:///etc/"},
                                         std::vector<std::string>{"--content-server", "127.0.0.1:8000"}}) {
        ParseResult parsed = ParseOptions(bad);
        EXPECT_FALSE(parsed.options);
        EXPECT_NE(parsed.error.find("--content-server needs"), std::string::npos) << parsed.error;
    }
}

TEST(Options, ParsesTheHeadlessOptionsAndRejectsBadOnes) {
    auto ok = ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--report", "r.json", "--seconds", "2.5",
                            "--script", "s.txt", "--autoplay", "--seed", "7", "--size", "720x1280"});
    // An ASSERT, since the lines below dereference the optional; on failure it stops the test and
    // prints the parser's message.
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->frames, 120);
    EXPECT_DOUBLE_EQ(ok.options->seconds, 2.5);
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    EXPECT_TRUE(ok.options->autoplay);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_EQ(ok.options->width, 720);

    struct Case {
        // The error is a piece of text the message must contain, so a refusal has to name the
        // option at fault and not merely fail.
        std::vector<std::string> args;
        const char* error;
    };
    const Case bad[] = {
        {{"--frames"}, "--frames"},        {{"--frames", "-3"}, "--frames"}, {{"--frames", "ten"}, "--frames"},
        {{"--seconds", "0"}, "--seconds"}, {{"--size", "540"}, "--size"},     {{"--what"}, "unknown option \"--what\""},
        {{"--data-dir"}, "--data-dir"},    {{"--seed", "0"}, "--seed"},
    };
    for (const auto& c : bad) {
        auto r = ParseOptions(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(Options, WinsNeedsAPositiveCount) {
    auto ok = ParseOptions({"--headless", "--autoplay", "--wins", "6"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_EQ(ok.options->wins, 6);
    // Without --wins the count is 0, and 0 cannot be given by hand, so a count of 0 always means
    // that the option was absent.
    EXPECT_EQ(ParseOptions({"--headless"}).options->wins, 0);
    for (const char* bad : {"0", "-1", "six"}) {
        auto r = ParseOptions({"--wins", bad});
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find("--wins"), std::string::npos) << r.error;
    }
}

TEST(Script, ParsesEveryCommandAndNamesTheBadLine) {
    auto s = ParseScript("# boot\nwait 1.5\nwait 30 frames\n\ntap HomeWnd/StartBtn\ndrag 200 -10 0.5\n"
                         "drag 1 2 0 from 10 20\nkey space\npref string Name Ann Lee\npref int CurrentSongData_Id 3\nquit\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 9u);
    EXPECT_EQ(s.steps[0].kind, ScriptStep::Kind::WaitSeconds);
    EXPECT_EQ(s.steps[1].frames, 30);
    EXPECT_EQ(s.steps[2].target, "HomeWnd/StartBtn");
    EXPECT_EQ(s.steps[2].line, 5);
    EXPECT_EQ(s.steps[3].delta, engine::Vec2(200, -10));
    // The start point is optional; the drag before this one has no "from" part.
    ASSERT_TRUE(s.steps[4].from);
    EXPECT_EQ(s.steps[5].key, engine::KeyCode::Space);
    // A string value runs to the end of the line, so its blanks need no quotes.
    EXPECT_EQ(s.steps[6].prefValue, "Ann Lee");

    struct Case {
        const char* text;
        const char* error;
    };
    const Case bad[] = {
        {"wait\n", "line 1:"},
        {"wait 1\nwait x\n", "line 2: wait needs"},
        {"tap\n", "line 1: expected \"tap"},
        {"\n\njump 3\n", "line 3: unknown command \"jump\""},
        {"key nosuchkey\n", "unknown key"},
        {"pref int K one\n", "whole number"},
        {"pref bool K 1\n", "int, float or string"},
        {"drag 1 2\n", "expected \"drag"},
        {"ad skip\n", "expected \"ad complete|close|fail\""},
        {"waitfor ReviveWnd\n", "expected \"waitfor WINDOW SECONDS\""},
        {"autoplay maybe\n", "expected \"autoplay on|off\""},
        {"drop   # nothing to drop\n", "expected \"drop FILE\""},
    };
    for (const auto& c : bad) {
        auto r = ParseScript(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
    }
}

TEST(Script, DropPathsKeepEveryCharacterOfTheLine) {
    // Inside a path a # is an ordinary character, even after a blank. Blanks around an unquoted
    // path are dropped, so "/m/a#b  " loses its last two; quotes keep them, which is the only form
    // here for a name that ends in one.
    const std::pair<const char*, const char*> cases[] = {
        {"drop /music/Track #1.mp3\n", "/music/Track #1.mp3"},
        {"drop   /m/a#b  \n", "/m/a#b"},
        {"drop \"/m/#intro.ogg\"\n", "/m/#intro.ogg"},
        {"drop \"/m/ends in a blank \"\n", "/m/ends in a blank "},
        {"drop /m/Live: Take 1.mp3\n", "/m/Live: Take 1.mp3"},
    };
    for (auto [text, path] : cases) {
        auto s = ParseScript(text);
        ASSERT_TRUE(s.ok()) << text << " -> " << s.error;
        ASSERT_EQ(s.steps.size(), 1u) << text;
        EXPECT_EQ(s.steps[0].kind, ScriptStep::Kind::Drop);
        EXPECT_EQ(s.steps[0].target, path) << text;
    }
}

// A NaN or infinite wait never ends, and a NaN drag reaches the runner.
TEST(Script, NonFiniteNumbersAreRefusedNamingTheLine) {
    for (const char* number : {"nan", "inf", "-inf", "NaN", "infinity"}) {
        const std::string n = number;
        const std::string lines[] = {"wait " + n, "waitfor ReviveWnd " + n, "drag 10 0 " + n, "drag " + n + " 0 0.5",
                                     "drag 0 " + n + " 0.5", "drag 1 1 0.5 from " + n + " 20", "pref float K " + n};
        for (const std::string& line : lines) {
            auto r = ParseScript("wait 1\n" + line + "\n");
            EXPECT_FALSE(r.ok()) << line;
            EXPECT_NE(r.error.find("line 2:"), std::string::npos) << line << " -> " << r.error;
        }
    }
    for (const char* seconds : {"inf", "nan", "-inf"}) {
        auto r = ParseOptions({"--headless", "--seconds", seconds});
        EXPECT_FALSE(r.options) << seconds;
        EXPECT_NE(r.error.find("--seconds"), std::string::npos) << r.error;
    }
}

// A function key with a long number overflowed while it was read (found by the script fuzzer).
TEST(Script, FunctionKeysAreF1ToF12) {
    // at(0) throws when the line was refused and there are no steps, which fails the test instead
    // of reading past the end. The letter may be small or capital.
    EXPECT_EQ(ParseScript("key f1\n").steps.at(0).key, engine::KeyCode::F1);
    EXPECT_EQ(ParseScript("key F12\n").steps.at(0).key, engine::KeyCode::F12);
    // One below and one above the range, a number too long for an integer, and a valid key with a
    // letter left over.
    for (const char* name : {"f0", "f13", "f99999999999999999999999999999", "f1x"}) {
        auto r = ParseScript(std::string("key ") + name + "\n");
        EXPECT_FALSE(r.ok()) << name;
        EXPECT_NE(r.error.find("unknown key"), std::string::npos) << name << " -> " << r.error;
    }
}

// Follows the runner through eight frames of 0.05 s. The preference and the key press share the
// first frame, because setting a preference takes no time. The key is released in the second, the
// drag takes frames three to six, and the tap goes down in the seventh and up in the eighth.
TEST(Script, RunnerFeedsInputAndPrefsFrameByFrame) {
    enginetest::TestEngine env;
    auto parsed = ParseScript("pref int Coins 5\nkey space\ndrag 100 0 0.1 from 10 10\ntap Thing\n");
    ASSERT_TRUE(parsed.ok());
    // Stands for the search through the windows: it turns a tap's target into a screen position,
    // or returns nothing and puts the reason into why.
    ScriptRunner runner(parsed.steps, [](std::string_view target, std::string& why) -> std::optional<engine::Vec2> {
        if (target == "Thing") return engine::Vec2(50, 60);
        why = "not found";
        return std::nullopt;
    });
    auto& input = env.engine->GetInput();
    const float step = 0.05f;
    auto frame = [&] {
        // The runner goes first, so the input it feeds is what the following Step shows to the
        // game. A failed ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(runner.BeforeFrame(*env.engine, step)) << runner.Error();
        env.engine->Step(step);
    };
    frame();
    EXPECT_EQ(env.engine->Preferences().GetInt("Coins"), 5);
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Space));
    frame();
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::Space));
    frame();  // drag begins
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    frame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
    // The drag moves 100 units in 0.1 s, so one step of 0.05 s covers half: 10 + 50 = 60. The next
    // frame reaches 110, and the release takes a frame of its own.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 60.f);
    frame();
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 110.f);
    frame();  // released at the end
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    frame();  // tap down
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), engine::Vec2(50, 60));
    frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Nothing is left after the tap's release, so the runner is done without an extra frame.
    EXPECT_TRUE(runner.Finished());

    ScriptRunner failing(ParseScript("wait 1 frames\ntap Nothing\n").steps, nullptr);
    EXPECT_TRUE(failing.BeforeFrame(*env.engine, step));
    EXPECT_FALSE(failing.BeforeFrame(*env.engine, step));
    EXPECT_NE(failing.Error().find("script line 2: cannot tap \"Nothing\""), std::string::npos) << failing.Error();
}

TEST(Report, HasTheKeysToolsRead) {
    // The report asks callbacks for what only the running game knows, so the test can answer with
    // fixed values in place of a game.
    ReportSources sources;
    sources.windows = [] { return std::vector<std::string>{"SettlementWnd", "UIMain"}; };
    sources.run = [] { return RunReport{3, "win", 120, 3, 45, 7}; };
    sources.diamondBalance = [] { return int64_t{2500}; };
    engine::Json r = BuildReport(600, 10.0, sources);
    EXPECT_EQ(r["frames"], 600);
    EXPECT_DOUBLE_EQ(r["seconds"].get<double>(), 10.0);
    EXPECT_EQ(r["windows"][0], "SettlementWnd");
    EXPECT_EQ(r["run"]["result"], "win");
    EXPECT_EQ(r["run"]["multiplier"], 7);
    EXPECT_EQ(r["diamond_balance"], 2500);
    // Without any callbacks the keys must still be there with neutral values, so that a reader
    // need not test for them.
    engine::Json empty = BuildReport(0, 0.0, {});
    EXPECT_EQ(empty["run"]["result"], "none");
    EXPECT_TRUE(empty["windows"].is_array());
}

// The report replaces only a regular file; a pipe or a device at the path is written
// directly, and a device that refuses the bytes is a failure.
TEST(Report, PipeOrDeviceAtThePathIsWrittenNotReplaced) {
    enginetest::TempDir dir;
    const std::filesystem::path pipe = dir.Path() / "report.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened for reading and writing, the pipe has a reader from the start and WriteReport does
    // not block waiting for one. O_NONBLOCK makes the read below return at once if nothing was
    // written, where it would otherwise hang the test.
    const int reader = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    const bool written = WriteReport(pipe, BuildReport(3, 0.05, {}), error);
    char buffer[4096] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer - 1);
    ::close(reader);
    // Checked only after the descriptor is closed, so a failed assertion cannot leave it open.
    EXPECT_TRUE(written) << error;
    ASSERT_TRUE(std::filesystem::is_fifo(pipe)) << "the pipe was replaced by a file";
    ASSERT_GT(got, 0);
    EXPECT_EQ(engine::Json::parse(std::string(buffer, static_cast<size_t>(got)))["frames"], 3);

    // On Linux /dev/full accepts an open but fails every write for lack of space, which gives a
    // write error on demand. Where the device does not exist this part is skipped.
    if (std::filesystem::is_character_file("/dev/full")) {
        EXPECT_FALSE(WriteReport("/dev/full", BuildReport(3, 0.05, {}), error));
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

using apptest::GameProcess;

TEST_F(GameProcess, HeadlessRunWritesReportAndKeepsPreferencesAcrossRuns) {
    auto data = dir.Path() / "data";
    auto script = dir.Write("set.txt", "pref int CurrentSongData_Id 4\npref string Nick Runner One\nwait 5 frames\n");
    auto report = dir.Path() / "r.json";
    ASSERT_EQ(Run("--headless --data-dir " + data.string() + " --script " + script.string() + " --report " + report.string()), 0)
        << Output();
    auto text = engine::ReadTextFile(report);
    ASSERT_TRUE(text);
    auto json = engine::Json::parse(*text);
    // The two preference lines take no frames, and the run ends with its script, so the five
    // waited frames are all there are.
    EXPECT_EQ(json["frames"], 5);
    for (const char* key : {"frames", "seconds", "windows", "run", "diamond_balance"}) EXPECT_TRUE(json.contains(key)) << key;

    // A second process reads what the first stored.
    engine::PreferenceStore prefs;
    ASSERT_TRUE(prefs.Open(data / "prefs.db").ok);
    EXPECT_EQ(prefs.GetInt("CurrentSongData_Id"), 4);
    EXPECT_EQ(prefs.GetString("Nick"), "Runner One");
}

// The log goes to the data folder; the terminal stays quiet unless asked, and a data
// folder that cannot be used stops a headless run.
TEST_F(GameProcess, LogLinesGoToTheLogFileAndTheTerminalOnlyWithVerbose) {
    ASSERT_EQ(Run("--headless --seconds 12 --data-dir " + Data().string()), 0) << Output();
    EXPECT_EQ(Output(), "");
    const std::string log = engine::ReadTextFile(Data() / "logs/game.log").value_or("");
    // The same message has two forms: the log file marks the level with a letter, the terminal in
    // the verbose run below with the word "error:".
    EXPECT_NE(log.find(" E OnOpen PrepareWnd"), std::string::npos) << log.substr(0, 2000);

    ASSERT_EQ(Run("--headless --seconds 12 --verbose --data-dir " + Data().string()), 0);
    EXPECT_NE(Output().find("error: OnOpen PrepareWnd"), std::string::npos);

    // A regular file where a folder is needed cannot hold the preferences or the log, whatever
    // rights the user running the test has.
    auto notAFolder = dir.Write("plain-file", "x");
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + notAFolder.string()), 4);
    EXPECT_NE(Output().find("the data folder " + notAFolder.string() + " cannot be used"), std::string::npos) << Output();
}

TEST(LogFile, KeepsAFewFilesOfBoundedSize) {
    enginetest::TempDir dir;
    std::string error;
    auto file = LogFile::Prepare(dir.Path(), error);
    ASSERT_TRUE(file) << error;
    {
        // At most 1000 bytes a file and two older files beside the current one. The 200 lines come
        // to more than 3600 characters, over the 3000 the three files may hold, so the oldest have
        // to go. The block closes the log before the files are measured.
        LogFile log(*file, 1000, 2);
        for (int i = 0; i < 200; ++i) log.Write(engine::LogChannel::Info, "line " + std::to_string(i) + " of the log");
    }
    EXPECT_TRUE(std::filesystem::exists(*file));
    EXPECT_TRUE(std::filesystem::exists(file->string() + ".2"));
    EXPECT_FALSE(std::filesystem::exists(file->string() + ".3"));
    for (const std::string name : {file->string(), file->string() + ".1", file->string() + ".2"})
        EXPECT_LE(std::filesystem::file_size(name), 1000u) << name;
    // The file without a number is the newest, so the last line written must be in it.
    EXPECT_NE(engine::ReadTextFile(*file).value_or("").find("line 199 of the log"), std::string::npos);
}

TEST_F(GameProcess, BadOptionsAndFailedScriptStepsExitNonZeroWithAMessage) {
    EXPECT_EQ(Run("--headless --frames nope"), 2);
    EXPECT_NE(Output().find("--frames needs"), std::string::npos);
    // This script fails while it is read, the two after it only when their step runs. Both end
    // with code 3, but a failed step's message begins with "script line".
    auto bad = dir.Write("bad.txt", "wait 1 frames\nfly away\n");
    EXPECT_EQ(Run("--headless --data-dir " + (dir.Path() / "d").string() + " --script " + bad.string()), 3);
    EXPECT_NE(Output().find("line 2: unknown command \"fly\""), std::string::npos) << Output();
    // The line is well formed; it fails because no advertisement is open when the step runs.
    auto ad = dir.Write("ad.txt", "ad complete\n");
    EXPECT_EQ(Run("--headless --data-dir " + (dir.Path() / "d").string() + " --script " + ad.string()), 3);
    EXPECT_NE(Output().find("script line 1: ad complete: no advertisement is on screen"), std::string::npos) << Output();
    auto tap = dir.Write("tap.txt", "tap NoSuchButton\n");
    EXPECT_EQ(Run("--headless --data-dir " + (dir.Path() / "d").string() + " --script " + tap.string()), 3);
    EXPECT_NE(Output().find("script line 1: cannot tap \"NoSuchButton\""), std::string::npos) << Output();
}

// A folder or a device as the script exited 0 after no frames (or read 2 GB of /dev/zero first).
TEST_F(GameProcess, ScriptsThatAreNoReadableFileOrTooLargeAreRefusedNamingTheFile) {
    const auto folder = dir.Path() / "a folder";
    std::filesystem::create_directories(folder);
    // 2 MiB of # is one long comment, a valid script that does nothing. Only its size can get it
    // refused.
    const auto big = dir.Write("big.txt", std::string(2 << 20, '#'));
    const std::string data = " --data-dir " + (dir.Path() / "d").string();
    // The folder's path is quoted for the shell because it contains a blank; the others need no
    // quotes.
    const struct {
        std::string file;
        const char* why;
    } cases[] = {
        {"'" + folder.string() + "'", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {(dir.Path() / "missing.txt").string(), "does not exist"},
        {big.string(), "is larger than"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run("--headless" + data + " --script " + c.file), 2) << c.file;
        EXPECT_NE(Output().find(c.why), std::string::npos) << c.file << ": " << Output();
    }
    // This file can be read, so the fault is in its line and the code is 3. The same infinite time
    // given as an option below ends with 2.
    const auto endless = dir.Write("endless.txt", "wait 1\nwait inf\n");
    EXPECT_EQ(Run("--headless" + data + " --script " + endless.string()), 3);
    EXPECT_NE(Output().find("line 2: wait needs a finite number"), std::string::npos) << Output();
    EXPECT_EQ(Run("--headless --seconds inf" + data), 2);
    EXPECT_NE(Output().find("--seconds needs"), std::string::npos) << Output();
}

}  // namespace

namespace {

// The whole road from the command line: boot, the first song, the autopilot, the end ladder,
// the win, the settlement paying the diamonds, the next song unlocked and loaded.
TEST_F(GameProcess, AutoplayPlaysTheFirstSongToTheWinAndStoresTheProgress) {
    auto data = dir.Path() / "data";
    auto report = dir.Path() / "r.json";
    ASSERT_EQ(Run("--headless --autoplay --seed 3 --data-dir " + data.string() + " --report " + report.string()), 0)
        << Output();
    // A missing report becomes an empty object, so the checks below fail on absent values rather
    // than on a parse error.
    auto json = engine::Json::parse(engine::ReadTextFile(report).value_or("{}"));
    EXPECT_EQ(json["run"]["song_id"], 101);
    EXPECT_EQ(json["run"]["result"], "win");
    EXPECT_GE(json["run"]["stars"].get<int>(), 1);
    EXPECT_GE(json["run"]["multiplier"].get<int>(), 1);
    EXPECT_GT(json["diamond_balance"].get<int64_t>(), 0);
    // The run begins with an empty purse, so the balance must equal this one payment; a second
    // payment would double it.
    EXPECT_EQ(json["diamond_balance"], json["run"]["diamonds"]) << "taking the diamonds pays the run's diamonds once";

    engine::PreferenceStore prefs;
    // Read after the process has ended, so these values were really stored and are not just what
    // the game held in memory.
    ASSERT_TRUE(prefs.Open(data / "prefs.db").ok);
    EXPECT_EQ(prefs.GetInt("DiamondCount"), json["diamond_balance"].get<int>());
    EXPECT_EQ(prefs.GetInt("101_StarNum"), json["run"]["stars"].get<int>());
    EXPECT_EQ(prefs.GetInt("102_IsUnLock"), 1) << "the next song is unlocked";
    EXPECT_EQ(prefs.GetInt("CurrentSongData_Id"), 102) << "and loaded";

    // What the analytics outlet would have sent, in order.
    auto lines = engine::ReadTextFile(data / "analytics" / "thinkingdata.jsonl").value_or("");
    size_t play = lines.find("\"name\":\"game_play\""), finish = lines.find("\"name\":\"game_finish\"");
    // Both positions are checked first because npos is the largest value: a missing game_finish
    // would otherwise pass the order check.
    ASSERT_NE(play, std::string::npos);
    ASSERT_NE(finish, std::string::npos);
    EXPECT_LT(play, finish);
}

}  // namespace

namespace {

// A player's run through the real windows: start, steer into trouble until the runner dies,
// take the revive advertisement, let the autopilot finish, and the settlement; the analytics
// outlet records the funnel in order. The steering is deterministic under a fixed seed and
// step (see SteerIntoTheFirstDeath).
TEST_F(GameProcess, ScriptedDeathReviveAdvertisementAndWinWriteTheFunnelInOrder) {
    // The pauses matter: the half second after the tap gives the advertisement time to open, since
    // "ad complete" fails with none on screen. The autopilot takes over only after the revive, or
    // it would steer clear of the death this test needs. The last six seconds let the settlement
    // pay before the run ends and the report is written.
    std::string script = apptest::SteerIntoTheFirstDeath() +
                         "waitfor ReviveWnd 30\nwait 2\ntap Continue2\nwait 0.5\nad complete\nwait 1\nautoplay on\n"
                         "waitfor SettlementWnd 300\nwait 6\n";
    auto file = dir.Write("revive.txt", script);
    auto data = dir.Path() / "data";
    auto report = dir.Path() / "r.json";
    ASSERT_EQ(Run("--headless --seed 7 --data-dir " + data.string() + " --script " + file.string() + " --report " +
                  report.string()),
              0)
        << Output();

    auto lines = engine::ReadTextFile(data / "analytics" / "thinkingdata.jsonl").value_or("");
    const char* funnel[] = {"\"name\":\"game_play\"", "\"page\":\"revive\"", "\"name\":\"click_revive\"",
                            "\"name\":\"click_revive_success\"", "\"name\":\"adv_show_success\"", "\"name\":\"game_finish\"",
                            "\"name\":\"unlock_song\""};
    size_t at = 0;
    for (const char* event : funnel) {
        // The search goes on from behind the previous hit, so an event counts only if it follows
        // the one before it in the list. Other events may lie between, and an earlier copy of the
        // same event is passed over.
        size_t found = lines.find(event, at);
        ASSERT_NE(found, std::string::npos) << event << " missing or out of order";
        at = found + 1;
    }
    auto json = engine::Json::parse(engine::ReadTextFile(report).value_or("{}"));
    EXPECT_GT(json["diamond_balance"].get<int64_t>(), 0) << "the settlement paid";
}

}  // namespace
