#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

// One line of a test script.
//   wait 2.5             simulated seconds
//   wait 30 frames
//   tap Canvas/HomeWnd/StartBtn     a UI object by name or path
//   drag 200 0 0.5 [from 270 480]   screen-pixel delta over seconds, from the centre by default
//   key space            press and release
//   pref int KEY 1 | pref float KEY 0.5 | pref string KEY text
//   ad complete | ad close | ad fail   what the advertisement on screen does
//   waitfor WINDOW SECONDS  until that window is open (fails after SECONDS)
//   autoplay on | autoplay off         the autopilot steers (and presses buttons) or not
//   screenshot FILE      saves the frame drawn after this step as PNG (skipped without a window)
//   drop FILE            a file dropped on the window (the rest of the line is the path)
//   quit
struct ScriptStep {
    enum class Kind { WaitSeconds, WaitFrames, Tap, Drag, Key, Pref, Ad, WaitFor, Autoplay, Screenshot, Drop, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0.0;
    int frames = 0;
    std::string target;
    engine::Vec2 delta{0.f};
    std::optional<engine::Vec2> from;
    engine::KeyCode key = engine::KeyCode::None;
    std::string prefType, prefKey, prefValue;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::string error;  // "line N: ..." when the script is bad
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(std::string_view text);

// The text of a script file; nullopt with the reason for a file that is missing, no regular
// file (a folder, a device such as /dev/zero) or larger than kMaxScriptBytes.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;
std::optional<std::string> ReadScriptFile(const std::filesystem::path& file, std::string& error);

// Finds where a UI object is on screen (pixels, origin bottom-left); the UI layer installs it.
using ScreenLocator = std::function<std::optional<engine::Vec2>(std::string_view target, std::string& error)>;
// Finds a button inside an open window (window class name, button name), same answers.
using WindowButtonLocator =
    std::function<std::optional<engine::Vec2>(std::string_view window, std::string_view button, std::string& error)>;
// Makes the advertisement on screen complete, close early or fail; false with a reason.
using AdAction = std::function<bool(std::string_view action, std::string& error)>;

// What else a script may reach in the game; each may be empty.
struct ScriptHooks {
    std::function<bool(std::string_view window)> windowOpen;
    std::function<void(bool on)> setAutoplay;
    // Asks for the next drawn frame to be saved to `file`; false with a reason. Empty without a
    // window, where a screenshot step is logged as skipped so one script serves both runs.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // What a file dropped on the window does.
    std::function<void(const std::string& file)> dropFile;
};

// Feeds a parsed script into the engine's input, one frame at a time.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptStep> steps, ScreenLocator locator, AdAction adAction = {}, ScriptHooks hooks = {});

    // Call before each frame with that frame's step. False when a step failed (see Error()).
    bool BeforeFrame(engine::Engine& engine, float step);
    bool Finished() const { return index_ >= steps_.size() && phase_ == 0; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(const ScriptStep& step, const std::string& message);

    std::vector<ScriptStep> steps_;
    ScreenLocator locator_;
    AdAction adAction_;
    ScriptHooks hooks_;
    size_t index_ = 0;
    int phase_ = 0;          // progress inside the current step
    double elapsed_ = 0.0;
    int framesLeft_ = 0;
    engine::Vec2 start_{0.f};
    std::string error_;
};

}  // namespace app
