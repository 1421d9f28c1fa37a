#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/AutoplayTapper.h"
#include "app/GameSetup.h"
#include "app/LogFile.h"
#include "app/Options.h"
#include "app/ProcessMemory.h"
#include "app/Report.h"
#include "app/Script.h"
#include "engine/backend/null/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/SystemBrowser.h"
#include "resources/ResmgrNative.h"
#include "run/ServerAddresses.h"

namespace app {

namespace {


// The fixed step runs far ahead of the clock on the wall, but the network does not: while
// the resource queue has requests out, simulated time may lead real time by at most 1 s, so
// the server waits and stall times of downloads keep their meaning. Local file reads end
// long before that lead is used up, so they cost no waiting.
class NetworkPacer {
public:
    void AfterFrame(double simulated) {
        using Clock = std::chrono::steady_clock;
        if (game::ResmgrNative::Instance().Queue().Http().ActiveCount() == 0) {
            pacing_ = false;
            return;
        }
        if (!pacing_) {
            pacing_ = true;
            wallStart_ = Clock::now();
            simulatedStart_ = simulated;
            return;
        }
        const double ahead = (simulated - simulatedStart_) - std::chrono::duration<double>(Clock::now() - wallStart_).count();
        if (ahead > kMaxLeadSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(ahead - kMaxLeadSeconds));
    }

private:
    static constexpr double kMaxLeadSeconds = 1.0;
    bool pacing_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    double simulatedStart_ = 0.0;
};

int RunHeadless(const Options& o) {
    int scriptStatus = kExitOk;
    std::optional<ScriptParse> script = LoadScript(o, scriptStatus);
    if (scriptStatus != kExitOk) return scriptStatus;

    engine::Engine engine(MakeEngineConfig(o), std::make_unique<engine::ManualClock>());
    // A headless run never starts a browser; the log says a page would have opened.
    platform::SystemBrowser::Instance().SetLauncher([](const std::vector<std::string>&) {
        engine::Log::Info("headless: a web page would open in the browser");
        return true;
    });
    GameHooks hooks = InstallGame(engine, o.autoplay);
    engine::HeadlessRunner runner(engine);
    std::optional<ScriptRunner> scriptRunner;
    if (script) scriptRunner.emplace(std::move(script->steps), hooks.locator, hooks.adAction, hooks.script);

    std::optional<AutoplayTapper> tapper;
    tapper.emplace(hooks.windowButton, hooks.report.windows);

    int64_t frames = 0;
    double seconds = 0.0;
    int status = kExitOk;
    bool unlimited = o.frames <= 0 && o.seconds <= 0.0;
    if (unlimited && !scriptRunner && !o.autoplay) {
        std::cerr << "game: a headless run needs --frames, --seconds, --script or --autoplay\n";
        return kExitUsage;
    }
    // An unattended autoplay run ends a few seconds after its first win (or its --wins-th).
    const bool untilWin = unlimited && !scriptRunner && o.autoplay;
    const int winsWanted = std::max(1, o.wins);
    const double autoplayLimitSeconds = 900.0 * winsWanted;
    int wins = 0;
    std::vector<double> rssAfterWins;
    double wonAt = -1.0;
    const auto wallStart = std::chrono::steady_clock::now();
    // The last run won: once the next song waits on its home window the run reads "none",
    // so the report names this one instead.
    std::optional<RunReport> wonRun;
    bool wasWon = false;
    NetworkPacer pacer;
    while (!engine.QuitRequested()) {
        if (o.frames > 0 && frames >= o.frames) break;
        if (o.seconds > 0.0 && seconds >= o.seconds - 1e-9) break;
        float step = runner.StepSeconds();
        if (scriptRunner) {
            if (!scriptRunner->BeforeFrame(engine, step)) {
                std::cerr << "game: " << scriptRunner->Error() << "\n";
                status = kExitScript;
                break;
            }
            if (unlimited && scriptRunner->Finished()) break;
        }
        if (tapper && hooks.autoplayOn && hooks.autoplayOn()) tapper->BeforeFrame(engine, step);
        engine.Step(step);
        ++frames;
        seconds += step;
        pacer.AfterFrame(seconds);
        std::optional<RunReport> run = hooks.report.run ? hooks.report.run() : std::nullopt;
        const bool won = run && run->result == "win";
        if (won && !wasWon) {
            wonRun = run;
            ++wins;
            rssAfterWins.push_back(ResidentMb());
            if (wonAt < 0 && wins >= winsWanted) wonAt = seconds;
        }
        wasWon = won;
        if (untilWin) {
            // After the win: the settlement pays, then the next song's home window opens.
            if (wonAt >= 0) {
                std::vector<std::string> open = hooks.report.windows ? hooks.report.windows() : std::vector<std::string>{};
                bool home = std::find(open.begin(), open.end(), "PrepareWnd") != open.end();
                if ((home && seconds - wonAt >= 3.0) || seconds - wonAt >= 60.0) break;
            }
            if (seconds >= autoplayLimitSeconds) {
                std::cerr << "game: the autoplay run did not win " << winsWanted << " time(s) within "
                          << autoplayLimitSeconds << " s\n";
                status = kExitFailure;
                break;
            }
        }
    }

    if (!o.report.empty()) {
        // A run that won reports that run, not the next song waiting on its home window.
        ReportSources sources = hooks.report;
        if (wonRun) {
            auto current = sources.run;
            sources.run = [current, wonRun]() -> std::optional<RunReport> {
                std::optional<RunReport> now = current ? current() : std::nullopt;
                return (now && now->result != "none") ? now : wonRun;
            };
        }
        engine::Json report = BuildReport(frames, seconds, sources);
        // What a long autoplay run costs: memory across songs and speed against real time.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        report["wins"] = wins;
        report["rss_after_wins_mb"] = rssAfterWins;
        report["peak_rss_mb"] = PeakResidentMb();
        report["final_rss_mb"] = ResidentMb();
        report["wall_seconds"] = wall;
        report["realtime_factor"] = wall > 0 ? seconds / wall : 0.0;
        std::string error;
        if (!WriteReport(o.report, report, error)) {
            std::cerr << "game: " << error << "\n";
            if (status == kExitOk) status = kExitFailure;
        }
    }
    return status;
}

int RunWindowed(const Options& o) {
#ifdef GAME_HAS_WINDOW
    return RunWindowedGame(o);
#else
    (void)o;
    std::cerr << "game: this build has no window backend; run with --headless\n";
    return kExitUsage;
#endif
}

}  // namespace

int RunGame(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "game: " << parsed.error << "\n" << UsageText();
        return kExitUsage;
    }
    const Options& o = *parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    // Every log line goes to the data folder's log file; the terminal shows them only with
    // --verbose, and otherwise only the notices a person must act on.
    const std::filesystem::path dataDir = o.dataDir.empty() ? engine::ResourceRoots::Defaults().persistentData : o.dataDir;
    std::string logError;
    std::optional<std::filesystem::path> logFile = LogFile::Prepare(dataDir, logError);
    if (!logFile) {
        std::cerr << "game: the data folder " << dataDir.string() << " cannot be used (" << logError << ")\n";
        if (o.headless) return kExitFailure;
    }
    std::optional<LogRouting> routing;
    if (logFile) routing.emplace(*logFile, o.verbose);
    else if (!o.verbose) engine::Log::SetSink([](engine::LogChannel, std::string_view) {});
    game::ServerAddresses::SetCommandLineContentServer(o.contentServer);
    try {
        return o.headless ? RunHeadless(o) : RunWindowed(o);
    } catch (const std::exception& e) {
        std::cerr << "game: fatal error: " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace app
