/*
 * Turns parsed options into an engine configuration and a script, then installs the game and hands
 * the driver a set of callbacks into it. InstallGame makes the data folder, builds the desktop
 * host, runs InstallGameLayers with it, fills GameHooks and loads the boot scene last. Callbacks
 * that need the host or the autopilot flag hold shared pointers captured by value, so both stay
 * alive after InstallGame returns. A callback that fails gives false or an empty optional, with
 * the reason in the error string where it takes one.
 */
#include <iostream>
#include <filesystem>
#include "app/GameSetup.h"
#include "app/GameLayers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIProbe.h"
#include "platform/DesktopHostActivity.h"
#include "run/RunParts.h"
#include "services/ServicesStartup.h"
#ifdef GAME_HAS_WINDOW
#include "engine/backend/sdl/FileDrops.h"
#endif
#include "ui/WindowManager.h"

namespace app {

engine::EngineConfig MakeEngineConfig(const Options& o) {
    engine::EngineConfig config;
    config.roots = engine::ResourceRoots::Defaults();
    if (!o.dataDir.empty()) config.roots.persistentData = o.dataDir;
    // Derived after the override, so the preferences follow the data folder: a dataDir of /tmp/a
    // gives /tmp/a/prefs.db.
    config.preferencesFile = config.roots.persistentData / "prefs.db";
    config.randomSeed = o.seed;
    return config;
}

// An empty result has two meanings, told apart by exitCode: kExitOk says no script was asked for,
// while kExitUsage or kExitScript says the file could not be read or parsed. Callers must test
// exitCode before going on without a script.
std::optional<ScriptParse> LoadScript(const Options& o, int& exitCode) {
    exitCode = kExitOk;
    if (o.script.empty()) return std::nullopt;
    std::string why;
    auto text = ReadScriptFile(o.script, why);
    if (!text) {
        std::cerr << "game: " << why << "\n";
        exitCode = kExitUsage;
        return std::nullopt;
    }
    ScriptParse script = ParseScript(*text);
    if (!script.ok()) {
        std::cerr << "game: " << o.script.string() << ": " << script.error << "\n";
        exitCode = kExitScript;
        return std::nullopt;
    }
    return script;
}

GameHooks InstallGame(engine::Engine& engine, bool autoplay) {
    GameHooks hooks;
    // The persistent folder exists before anything measures or writes it.
    std::error_code ec;
    // A folder that already exists is no error. A real failure is logged and the set-up goes on.
    std::filesystem::create_directories(engine.Roots().persistentData, ec);
    if (ec) engine::Log::Error("cannot create the data folder " + engine.Roots().persistentData.string() + ": " + ec.message());
    auto host = std::make_shared<platform::DesktopHostActivity>(
        platform::DesktopHostSettings::FromEnvironment(engine.Roots().persistentData));
    GameLayerOptions layers;
    layers.host = host;
    layers.autoplay = autoplay;
    const game::RunReportProviders run = InstallGameLayers(engine, layers);
#ifdef GAME_HAS_WINDOW
    // A music file dropped on the window is the desktop's song export.
    engine::sdl::FileDrops::SetHandler([host](const std::filesystem::path& file) { host->ExportSong(file); });
#endif
    hooks.report.windows = [] { return game::OpenWindowNames(); };
    hooks.script.dropFile = [host](const std::string& file) { host->ExportSong(file); };
    hooks.script.windowOpen = [](std::string_view window) {
        for (const std::string& name : game::OpenWindowNames())
            if (name == window) return true;
        return false;
    };
    hooks.adAction = [](std::string_view action, std::string& error) {
        platform::DesktopMediationSdk* ads = game::ServicesStartup::Instance().DesktopAds();
        if (!ads) {
            error = "the advertisement stand-in is not running";
            return false;
        }
        if (!ads->IsShowing()) {
            error = "no advertisement is on screen";
            return false;
        }
        // Only "complete" and "close" are matched by name; any other word takes the failure branch
        // and still returns true.
        if (action == "complete") ads->Complete();
        else if (action == "close") ads->CloseEarly();
        else ads->FailDisplay();
        return true;
    };
    hooks.locator = [](std::string_view target, std::string& error) -> std::optional<engine::Vec2> {
        auto where = engine::ui::LocateUIObject(target);
        if (!where) {
            error = "no active UI object of that name or path";
            return std::nullopt;
        }
        if (!where->hittable) {
            error = "it is covered or cannot take taps now";
            return std::nullopt;
        }
        return where->screenPosition;
    };
    hooks.windowButton = [](std::string_view window, std::string_view button,
                            std::string& error) -> std::optional<engine::Vec2> {
        engine::GameObject* root = game::WindowManager::OpenWindowObject(window);
        // A window that is not open and a button that is not found both end as an empty optional,
        // so they share the error below with a button that cannot take taps.
        auto where = root ? engine::ui::LocateUIObjectUnder(*root, button) : std::nullopt;
        if (!where || !where->hittable) {
            error = "not in that window or cannot take taps now";
            return std::nullopt;
        }
        return where->screenPosition;
    };
    // setAutoplay writes this flag and autoplayOn reads it; a plain local captured by reference
    // would dangle once the function returns.
    auto autoplayState = std::make_shared<bool>(autoplay);
    hooks.script.setAutoplay = [autoplayState](bool on) {
        *autoplayState = on;
        game::RunParts::SetAutoplay(on);
    };
    hooks.autoplayOn = [autoplayState] { return *autoplayState; };
    hooks.report.run = [run]() -> std::optional<RunReport> {
        // An unset provider and a provider without figures both give an empty report.
        std::optional<game::RunFigures> f = run.run ? run.run() : std::nullopt;
        if (!f) return std::nullopt;
        return RunReport{f->songId, f->result, f->money, f->stars, f->diamonds, f->multiplier};
    };
    if (run.diamondBalance) hooks.report.diamondBalance = run.diamondBalance;
    // The boot scene starts the game; without one (a bare engine build) the loop just runs.
    if (engine::Resources::Locate("Scenes/Boot", {".json"})) {
        if (!engine.Scenes().LoadScene("Boot")) engine::Log::Error("the boot scene failed to load");
    }
    return hooks;
}

}  // namespace app
