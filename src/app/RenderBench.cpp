/*
 * Measures rendering speed, either over a real game played by the autopilot or over a generated
 * sample scene. Both paths open a window, step the engine, present, and collect one BenchFrame per
 * measured frame; SummariseRoad turns these into the figures that are printed and, with --report,
 * written as JSON. The game path installs the whole game and measures from the first playing frame
 * to the win, using real time steps. The sample path runs a set number of frames at a fixed step
 * after a short warm-up.
 */
#include "app/RenderBench.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayTapper.h"
#include "app/BenchFigures.h"
#include "app/GameSetup.h"
#include "app/Report.h"
#include "app/WindowedGame.h"
#include "engine/backend/sdl/SampleScenes.h"
#include "engine/backend/sdl/WindowHost.h"
#include "engine/core/Engine.h"

namespace app {

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int kSampleFrames = 300;
constexpr int kSampleWarmupFrames = 10;
// Wall seconds the game may take to boot and play its first song to the win.
constexpr double kGameBenchLimitSeconds = 900.0;

engine::sdl::HostOptions BenchHostOptions(const Options& o, bool audio) {
    engine::sdl::HostOptions host = MakeHostOptions(o);
    host.audio = audio;
    return host;
}

double MsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// A fresh data folder for the length of the bench, so the first default song plays; removed after.
class ScratchDataFolder {
public:
    // Only picks a name; InstallGame creates the folder as the engine's persistent path.
    ScratchDataFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(random()));
    }
    ~ScratchDataFolder() {
        // With an error_code a file system failure is not thrown, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void PrintStretch(const char* name, const BenchStretch& s) {
    // shareOver16_7Ms is a fraction: 0.25 prints as 25.0%.
    std::printf("  %-6s %6d frames  draw calls p50 %5d p90 %5d max %5d  frame ms p50 %6.2f p99 %6.2f mean %6.2f"
                " (present p50 %6.2f)  over 16.7 ms %5.1f%%\n",
                name, s.frames, s.drawCallsP50, s.drawCallsP90, s.drawCallsMax, s.frameMsP50, s.frameMsP99,
                s.frameMsMean, s.presentMsP50, s.shareOver16_7Ms * 100.0);
}

bool WriteBenchReport(const Options& o, const engine::Json& json) {
    // No report asked for counts as success.
    if (o.report.empty()) return true;
    std::string error;
    if (WriteReport(o.report, json, error)) return true;
    std::cerr << "game: " << error << "\n";
    return false;
}

int RunGameBench(const Options& o) {
    // Declared before the engine and the window so that it is destroyed after them, and the folder
    // is removed only once they are gone. It stays empty when --data-dir is given, so a folder the
    // user names is not deleted.
    std::optional<ScratchDataFolder> scratch;
    Options run = o;
    if (run.dataDir.empty()) run.dataDir = scratch.emplace().Path();
    engine::Engine engine(MakeEngineConfig(run), std::make_unique<engine::SteadyClock>());
    auto host = engine::sdl::WindowHost::Open(engine, BenchHostOptions(o, true));
    if (!host) {
        std::cerr << "game: cannot open the window (see the log above)\n";
        return kExitFailure;
    }
    GameHooks hooks = InstallGame(engine, true);
    AutoplayTapper tapper(hooks.windowButton, hooks.report.windows);

    // The frames from the first one the run plays in to the one it is won in.
    std::vector<BenchFrame> road;
    // Room for 18000 frames, five minutes at 60 per second, so that shorter runs do not reallocate
    // inside the timed loop.
    road.reserve(60 * 60 * 5);
    int songId = 0, deaths = 0;
    bool started = false, won = false;
    double cpuAtStart = 0.0;
    std::string lastResult = "none";
    auto begin = BenchClock::now();
    auto last = begin;
    while (!engine.QuitRequested() && host->PumpEvents()) {
        // Taken after PumpEvents, so event handling is left out of the frame's measured time but
        // still counts in step, which spans from one frame start to the next.
        auto frameStart = BenchClock::now();
        float step = static_cast<float>(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        tapper.BeforeFrame(engine, step);
        engine.Step(step);
        auto presentStart = BenchClock::now();
        host->Present();
        double presentMs = MsSince(presentStart);
        std::optional<RunReport> now = hooks.report.run ? hooks.report.run() : std::nullopt;
        std::string result = now ? now->result : "none";
        if (result == "playing" && !started) {
            started = true;
            songId = now->songId;
            cpuAtStart = ProcessCpuMs();
        }
        // Counts the change into dead, not the frames spent there: playing, dead, dead, playing,
        // dead makes 2.
        if (result == "dead" && lastResult != "dead") ++deaths;
        lastResult = result;
        // Recorded before the win test so that the winning frame is part of the road.
        if (started) road.push_back({MsSince(frameStart), host->Renderer().Stats().drawCalls, presentMs});
        if (started && result == "win") {
            won = true;
            break;
        }
        if (MsSince(begin) > kGameBenchLimitSeconds * 1000.0) break;
    }
    // Any end of the loop other than a win fails the bench, and no figures or report are produced.
    if (!won) {
        std::cerr << "game: the bench run did not " << (started ? "win" : "start") << " within "
                  << kGameBenchLimitSeconds << " s\n";
        return kExitFailure;
    }

    BenchFigures figures = SummariseRoad(road, PeakResidentMb());
    // The road cannot be empty here, since a win needs started and each started frame is recorded
    // before the win test.
    figures.cpuMsPerFrame = (ProcessCpuMs() - cpuAtStart) / static_cast<double>(road.size());
    int w = host->Rendering().LastWidth(), h = host->Rendering().LastHeight();
    std::printf("bench: song %d at %dx%d, %zu frames from the start of the run to the end of the ladder, %d deaths\n",
                songId, w, h, road.size(), deaths);
    PrintStretch("whole", figures.whole);
    PrintStretch("start", figures.start);
    PrintStretch("end", figures.end);
    std::printf("  end vs start %.3f, peak RSS %.1f MB, CPU %.2f ms per frame (all threads)\n", figures.endVsStart,
                figures.peakRssMb, figures.cpuMsPerFrame);

    engine::Json json = BenchJson(figures);
    json["case"] = "game";
    json["song_id"] = songId;
    json["width"] = w;
    json["height"] = h;
    json["deaths"] = deaths;
    int status = WriteBenchReport(o, json) ? kExitOk : kExitFailure;
    // The report has been dealt with by now, so GL errors change the exit code but do not hold
    // back the figures.
    if (host->Rendering().GlErrors() > 0) {
        std::cerr << "game: " << host->Rendering().GlErrors() << " GL errors\n";
        status = kExitFailure;
    }
    return status;
}

// The sample scene (300 meshes, 200 UI graphics) rendered as fast as it goes.
int RunSampleBench(const Options& o) {
    engine::Engine engine(MakeEngineConfig(o), std::make_unique<engine::SteadyClock>());
    auto host = engine::sdl::WindowHost::Open(engine, BenchHostOptions(o, false));
    if (!host) return kExitFailure;
    engine::samples::BuildBenchWorld(300);
    engine::samples::BuildBenchCanvas(200);
    int frames = o.frames > 0 ? o.frames : kSampleFrames;
    // These frames are rendered but not recorded, which keeps first-use costs out of the figures.
    for (int i = 0; i < kSampleWarmupFrames; ++i) {
        host->PumpEvents();
        engine.Step(1.f / 60.f);
        host->Present();
    }
    std::vector<BenchFrame> measured;
    double cpuAtStart = ProcessCpuMs();
    // A false PumpEvents ends the loop early, so fewer frames than asked for may be summarised, or
    // none.
    for (int i = 0; i < frames && host->PumpEvents(); ++i) {
        auto frameStart = BenchClock::now();
        engine.Step(1.f / 60.f);
        auto presentStart = BenchClock::now();
        host->Present();
        double presentMs = MsSince(presentStart);
        measured.push_back({MsSince(frameStart), host->Renderer().Stats().drawCalls, presentMs});
    }
    const auto& stats = host->Renderer().Stats();
    BenchFigures figures = SummariseRoad(measured, PeakResidentMb());
    // Skips the division when no frame was measured.
    if (!measured.empty()) figures.cpuMsPerFrame = (ProcessCpuMs() - cpuAtStart) / static_cast<double>(measured.size());
    int w = host->Rendering().LastWidth(), h = host->Rendering().LastHeight();
    // A mean of 5 ms gives 200 fps; a mean of 0 gives 0 instead of dividing by zero.
    double fps = figures.whole.frameMsMean > 0 ? 1000.0 / figures.whole.frameMsMean : 0.0;
    std::printf("bench: sample scene, %d frames at %dx%d: %.1f fps, %d draw calls per frame (%d meshes instanced)\n",
                figures.whole.frames, w, h, fps, stats.drawCalls, stats.meshInstances);
    PrintStretch("whole", figures.whole);
    // A failed screenshot returns before the JSON report is written.
    if (!o.screenshot.empty() && !host->SaveScreenshot(o.screenshot)) return kExitFailure;
    engine::Json json = BenchJson(figures);
    json["case"] = "sample";
    return WriteBenchReport(o, json) ? kExitOk : kExitFailure;
}

}  // namespace

int RunRenderBench(const Options& o) { return o.benchSample ? RunSampleBench(o) : RunGameBench(o); }

}  // namespace app
