/*
 * Runs the game in a window from start-up to exit status. RunWindowedGame loads the script first,
 * then opens the engine and window, installs the game and joins the script runner and autoplay
 * tapper to its hooks. Each pass of the loop picks a time step, lets script and tapper give their
 * input, steps the engine, saves the screenshots asked for, presents and waits for the pacer.
 * Script steps and the loop share pendingShots: a step adds a file name, and the loop empties the
 * list after the frame.
 */
#include "app/WindowedGame.h"

#include "app/AutoplayTapper.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "app/GameSetup.h"
#include "app/RenderBench.h"
#include "app/Script.h"
#include "engine/backend/null/HeadlessRunner.h"
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/WindowHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace app {

engine::sdl::HostOptions MakeHostOptions(const Options& o) {
    engine::sdl::HostOptions host;
    host.window.title = "Money Beat Runner";
    host.window.width = o.width;
    host.window.height = o.height;
    host.window.fullscreen = o.fullscreen;
    return host;
}

namespace {

// Writes the frames script steps asked for; false (and says which) when one cannot be written.
bool SavePendingShots(const engine::sdl::WindowHost& host, std::vector<std::filesystem::path>& files) {
    // One failed file does not stop the others from being tried, and the list is emptied either
    // way, so a failure is not tried again on the next frame.
    bool ok = true;
    for (const auto& file : files) {
        if (!host.SaveScreenshot(file)) {
            std::cerr << "game: the script's screenshot " << file.string() << " could not be written\n";
            ok = false;
        }
    }
    files.clear();
    return ok;
}

}  // namespace

int RunWindowedGame(const Options& o) {
    if (o.bench) return RunRenderBench(o);

    int scriptStatus = kExitOk;
    std::optional<ScriptParse> script = LoadScript(o, scriptStatus);
    // A bad script ends the run here, before an engine or window is made.
    if (scriptStatus != kExitOk) return scriptStatus;

    // A fixed step runs on game time alone, so the same script shows the same frames.
    std::unique_ptr<engine::Clock> clock;
    if (o.fixedStep) clock = std::make_unique<engine::ManualClock>();
    else clock = std::make_unique<engine::SteadyClock>();
    engine::Engine engine(MakeEngineConfig(o), std::move(clock));
    auto host = engine::sdl::WindowHost::Open(engine, MakeHostOptions(o));
    if (!host) {
        std::cerr << "game: cannot open the window (see the log above)\n";
        return kExitFailure;
    }
    GameHooks hooks = InstallGame(engine, o.autoplay);
    // Screenshot steps run before the frame is drawn, so their files are written once it is.
    std::vector<std::filesystem::path> pendingShots;
    // Must be set before the runner is built, since the runner keeps its own copy of the hooks. It
    // always answers true; a file that cannot be written shows up later, in SavePendingShots.
    hooks.script.screenshot = [&pendingShots](const std::string& file, std::string&) {
        pendingShots.emplace_back(file);
        return true;
    };
    std::optional<ScriptRunner> scriptRunner;
    if (script) scriptRunner.emplace(std::move(script->steps), hooks.locator, hooks.adAction, hooks.script);
    std::optional<AutoplayTapper> tapper;
    tapper.emplace(hooks.windowButton, hooks.report.windows);

    engine::sdl::FramePacer pacer;
    int64_t frames = 0;
    double seconds = 0.0;
    int status = kExitOk;
    // Taken after the set-up, so the loading time does not end up in the first step.
    auto last = std::chrono::steady_clock::now();
    while (!engine.QuitRequested() && host->PumpEvents()) {
        // Zero or less means no limit. Both limits are tested before a frame: 1 second at steps of
        // 0.25 gives four frames. seconds adds up the steps, so under a fixed step it is game
        // time, not time on the wall.
        if (o.frames > 0 && frames >= o.frames) break;
        if (o.seconds > 0.0 && seconds >= o.seconds) break;
        auto now = std::chrono::steady_clock::now();
        float step = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        if (o.fixedStep) step = engine::HeadlessRunner(engine).StepSeconds();
        if (scriptRunner) {
            if (!scriptRunner->BeforeFrame(engine, step)) {
                std::cerr << "game: " << scriptRunner->Error() << "\n";
                status = kExitScript;
                break;
            }
            // A screenshot asked for by the last step still needs its frame drawn.
            if (scriptRunner->Finished() && pendingShots.empty() && o.frames <= 0 && o.seconds <= 0.0) break;
        }
        if (tapper && hooks.autoplayOn && hooks.autoplayOn()) tapper->BeforeFrame(engine, step);
        engine.Step(step);
        ++frames;
        seconds += step;
        if (!SavePendingShots(*host, pendingShots)) {
            status = kExitScript;
            break;
        }
        bool lastFrame = o.frames > 0 && frames >= o.frames;
        // With a frame count the picture is taken in the loop, before that frame is presented. The
        // check after the loop covers runs without a count and those that stopped short of it.
        if (lastFrame && !o.screenshot.empty() && !host->SaveScreenshot(o.screenshot)) status = kExitFailure;
        host->Present();
        // Game time does not depend on real time here, so there is nothing to wait for.
        if (o.fixedStep) continue;
        pacer.SetTargetFrameRate(engine.TimeData().targetFrameRate);
        pacer.Wait();
    }
    // A screenshot asked for without a frame count: the last frame shown.
    if (!o.screenshot.empty() && (o.frames <= 0 || frames < o.frames) && frames > 0 &&
        !host->SaveScreenshot(o.screenshot))
        status = kExitFailure;
    if (host->Rendering().GlErrors() > 0) {
        std::cerr << "game: " << host->Rendering().GlErrors() << " GL errors\n";
        // An earlier failure keeps its own status, so a failed script is still reported as such.
        if (status == kExitOk) status = kExitFailure;
    }
    return status;
}

}  // namespace app
