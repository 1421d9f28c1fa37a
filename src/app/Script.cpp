/*
 * Turns the text of a test script into steps and plays them into the engine as pointer, key,
 * preference and hook calls. ReadScriptFile loads the text, ParseScript checks it line by line,
 * and ScriptRunner::BeforeFrame then carries the steps out, called once ahead of each engine
 * frame. The runner's place is held in index_, phase_ and elapsed_, which live across calls
 * because a tap, drag, key press or wait spans several frames. Values are checked while parsing,
 * so a badly written line stops the script before its first step runs.
 */
#include "app/Script.h"

#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Number.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/UserNotice.h"

namespace app {

namespace {
// Numbers of a script are finite: a NaN or infinite wait would never end.
bool ParseFinite(std::string_view text, double& out) { return engine::ParseDouble(text, out) && std::isfinite(out); }
bool ParseFinite(std::string_view text, float& out) { return engine::ParseFloat(text, out) && std::isfinite(out); }

// Splits at any whitespace, which also swallows the "\r" of a file with Windows line ends. A blank
// line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}
}  // namespace

// Goes through the text line by line and stops at the first bad one. Blank and comment lines give
// no step but still count, so the line numbers in messages match the file.
ScriptParse ParseScript(std::string_view text) {
    ScriptParse result;
    int lineNumber = 0;
    size_t start = 0;
    // With "quit\n" the second pass has start = 5 = text.size(): it sees one empty line and
    // leaves. An empty text passes through here once in the same way and gives no steps and no
    // error.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        const std::string_view rawLine = line;  // a path may hold "#"
        start = end + 1;
        ++lineNumber;
        // The cut is made before the words are split, so it holds inside values too: "pref string
        // KEY a#b" stores "a". Only drop goes back to rawLine.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Clears the steps already gathered, so a script is taken whole or not at all and no
        // caller can run the first half of a bad one.
        auto bad = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            result.steps.clear();
            return result;
        };
        ScriptStep s;
        s.line = lineNumber;
        const std::string& cmd = w[0];
        if (cmd == "wait") {
            if (w.size() == 2) {
                // Zero is allowed and takes no frame: the runner moves on to the next step in the
                // same call.
                if (!ParseFinite(w[1], s.seconds) || s.seconds < 0) return bad("wait needs a finite number of seconds");
                s.kind = ScriptStep::Kind::WaitSeconds;
            } else if (w.size() == 3 && w[2] == "frames") {
                if (!engine::ParseInt(w[1], s.frames) || s.frames < 0) return bad("wait needs a whole number of frames");
                s.kind = ScriptStep::Kind::WaitFrames;
            } else {
                return bad("expected \"wait SECONDS\" or \"wait N frames\"");
            }
        } else if (cmd == "tap") {
            if (w.size() != 2) return bad("expected \"tap NAME_OR_PATH\"");
            s.kind = ScriptStep::Kind::Tap;
            s.target = w[1];
        } else if (cmd == "drag") {
            float dx, dy;
            // Four words is the plain form, seven the one with "from X Y". The count is tested
            // first, so w[1] to w[3] exist when they are read.
            if ((w.size() != 4 && w.size() != 7) || !ParseFinite(w[1], dx) || !ParseFinite(w[2], dy) ||
                !ParseFinite(w[3], s.seconds) || s.seconds < 0)
                return bad("expected \"drag DX DY SECONDS [from X Y]\" with finite numbers");
            s.kind = ScriptStep::Kind::Drag;
            s.delta = {dx, dy};
            if (w.size() == 7) {
                float x, y;
                if (w[4] != "from" || !ParseFinite(w[5], x) || !ParseFinite(w[6], y))
                    return bad("expected \"drag DX DY SECONDS from X Y\" with finite numbers");
                s.from = engine::Vec2{x, y};
            }
        } else if (cmd == "key") {
            if (w.size() != 2) return bad("expected \"key NAME\"");
            s.kind = ScriptStep::Kind::Key;
            s.key = engine::KeyCodeFromName(w[1]);
            if (s.key == engine::KeyCode::None) return bad("unknown key \"" + w[1] + "\"");
        } else if (cmd == "pref") {
            if (w.size() < 4) return bad("expected \"pref int|float|string KEY VALUE\"");
            s.kind = ScriptStep::Kind::Pref;
            s.prefType = w[1];
            s.prefKey = w[2];
            // A string value keeps its inner spaces.
            std::string rest;
            // Words from the fourth on are joined with one space between each pair, so "pref
            // string KEY two words" stores "two words".
            for (size_t i = 3; i < w.size(); ++i) rest += (i > 3 ? " " : "") + w[i];
            s.prefValue = rest;
            int iv;
            float fv;
            // The value stays text in the step and is only tried out here; iv and fv are thrown
            // away. The runner converts it again and relies on this check having passed.
            if (s.prefType == "int" && !engine::ParseInt(s.prefValue, iv)) return bad("pref int needs a whole number");
            if (s.prefType == "float" && !ParseFinite(s.prefValue, fv)) return bad("pref float needs a finite number");
            if (s.prefType != "int" && s.prefType != "float" && s.prefType != "string")
                return bad("pref type must be int, float or string");
        } else if (cmd == "ad") {
            if (w.size() != 2 || (w[1] != "complete" && w[1] != "close" && w[1] != "fail"))
                return bad("expected \"ad complete|close|fail\"");
            s.kind = ScriptStep::Kind::Ad;
            s.target = w[1];
        } else if (cmd == "waitfor") {
            // Unlike wait, a zero time is refused here.
            if (w.size() != 3 || !ParseFinite(w[2], s.seconds) || s.seconds <= 0)
                return bad("expected \"waitfor WINDOW SECONDS\" with a finite number");
            s.kind = ScriptStep::Kind::WaitFor;
            s.target = w[1];
        } else if (cmd == "autoplay") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return bad("expected \"autoplay on|off\"");
            s.kind = ScriptStep::Kind::Autoplay;
            s.target = w[1];
        } else if (cmd == "screenshot") {
            if (w.size() != 2) return bad("expected \"screenshot FILE\"");
            s.kind = ScriptStep::Kind::Screenshot;
            s.target = w[1];
        } else if (cmd == "drop") {
            if (w.size() < 2) return bad("expected \"drop FILE\"");
            // The path is the rest of the line, trimmed, "#" and blanks included; double
            // quotes around it are dropped, so it may also end in blanks.
            std::string_view rest = rawLine.substr(rawLine.find(cmd) + cmd.size());
            // The word count above promises something other than blanks after the command, so
            // neither search comes back empty and the length below is valid.
            const size_t first = rest.find_first_not_of(" \t\r");
            const size_t last = rest.find_last_not_of(" \t\r");
            rest = rest.substr(first, last - first + 1);
            // The size test keeps a lone quote from being taken as a pair. For example, "a b " in
            // quotes gives a path with its last blank kept, while an empty pair of quotes is
            // refused by the next check.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
            if (rest.empty()) return bad("expected \"drop FILE\"");
            s.kind = ScriptStep::Kind::Drop;
            s.target = std::string(rest);
        } else if (cmd == "quit") {
            if (w.size() != 1) return bad("quit takes nothing after it");
            s.kind = ScriptStep::Kind::Quit;
        } else {
            return bad("unknown command \"" + cmd + "\"");
        }
        result.steps.push_back(std::move(s));
        if (end == text.size()) break;
    }
    return result;
}

// Checks run from cheap to costly: existence and file type first, then size, then the read. A
// device or a huge file is therefore turned away before any of it is loaded.
std::optional<std::string> ReadScriptFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // One status answers both the existence and the file type question, so both judge the same
    // state of the path. It follows symbolic links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "script " + file.string() + " does not exist";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "script " + file.string() + " is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxScriptBytes) {
        error = "script " + file.string() + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    auto text = engine::ReadTextFile(file);
    // The file may have grown since it was measured.
    if (!text || text->size() > kMaxScriptBytes) {
        error = "cannot read script " + file.string();
        return std::nullopt;
    }
    return text;
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, ScreenLocator locator, AdAction adAction, ScriptHooks hooks)
    : steps_(std::move(steps)), locator_(std::move(locator)), adAction_(std::move(adAction)), hooks_(std::move(hooks)) {}

// Returns false so that a step can report and leave in one statement. index_ stays on the failed
// step, so Finished() does not become true after a failure.
bool ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
    error_ = "script line " + std::to_string(step.line) + ": " + message;
    return false;
}

// Inside the switch, "continue" starts the next step in the same frame, while "return true" hands
// the frame to the engine and picks up the script at the next call. A new kind of step must do one
// or the other on each path, and must call next() when it is done.
bool ScriptRunner::BeforeFrame(engine::Engine& engine, float step) {
    engine::InputSystem& input = engine.GetInput();
    // Steps that take no time run back to back within one frame.
    while (index_ < steps_.size()) {
        const ScriptStep& s = steps_[index_];
        // Each step must leave through here: the next one expects phase_ and elapsed_ at zero.
        // WaitFor never sets them itself and would otherwise time out early.
        auto next = [&] {
            ++index_;
            phase_ = 0;
            elapsed_ = 0.0;
        };
        switch (s.kind) {
            case ScriptStep::Kind::WaitSeconds:
                if (phase_ == 0) {
                    phase_ = 1;
                    elapsed_ = 0.0;
                }
                // The small margin keeps a sum of steps that falls a hair short through rounding
                // from costing one more frame. With "wait 0.5" and a step of 0.25, two calls let a
                // frame pass and the third finds 0.5 and moves on.
                if (elapsed_ + 1e-9 >= s.seconds) {
                    next();
                    continue;
                }
                elapsed_ += step;
                return true;
            case ScriptStep::Kind::WaitFrames:
                if (phase_ == 0) {
                    phase_ = 1;
                    framesLeft_ = s.frames;
                }
                // "wait 2 frames" lets two calls return with the count going 2, 1, 0; the third
                // call goes on to the next step before its frame.
                if (framesLeft_ <= 0) {
                    next();
                    continue;
                }
                --framesLeft_;
                return true;
            case ScriptStep::Kind::Tap: {
                if (phase_ == 0) {
                    std::string why;
                    // The target is looked up only for the press. The release on the next call
                    // uses the saved start_, so it lands on the same pixel even if the object has
                    // moved or gone, and the engine gets one frame with the pointer down.
                    std::optional<engine::Vec2> at = locator_ ? locator_(s.target, why) : std::nullopt;
                    if (!at) return Fail(s, "cannot tap \"" + s.target + "\": " + (locator_ ? why : "no UI to find it in"));
                    start_ = *at;
                    input.PointerDown(0, start_);
                    phase_ = 1;
                    return true;
                }
                input.PointerUp(0, start_);
                next();
                return true;
            }
            case ScriptStep::Kind::Drag: {
                if (phase_ == 0) {
                    start_ = s.from ? *s.from : engine::Vec2(input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.5f);
                    input.PointerDown(0, start_);
                    phase_ = 1;
                    elapsed_ = 0.0;
                    return true;
                }
                elapsed_ += step;
                // Share of the way covered, capped at 1 so that a long frame does not overshoot. A
                // drag of zero seconds jumps to the end and avoids the division.
                float t = s.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed_ / s.seconds)) : 1.f;
                input.PointerMove(0, start_ + s.delta * t);
                if (t >= 1.f) {
                    // The first arrival at the end only holds the pointer there for a frame; the
                    // release comes one call later. "drag 200 0 0.5" at a step of 0.25 gives:
                    // press, move to 100, move to 200, then release at 200.
                    if (phase_ == 1) {
                        phase_ = 2;
                        return true;
                    }
                    input.PointerUp(0, start_ + s.delta);
                    next();
                }
                return true;
            }
            case ScriptStep::Kind::Key:
                if (phase_ == 0) {
                    // Press and release fall in separate calls, so the engine runs one frame with
                    // the key held.
                    input.KeyDown(s.key);
                    phase_ = 1;
                    return true;
                }
                input.KeyUp(s.key);
                next();
                return true;
            case ScriptStep::Kind::Pref: {
                auto& prefs = engine.Preferences();
                if (s.prefType == "int") {
                    int v = 0;
                    // The result needs no check: ParseScript refused text that does not parse as
                    // the named type.
                    engine::ParseInt(s.prefValue, v);
                    prefs.SetInt(s.prefKey, v);
                } else if (s.prefType == "float") {
                    float v = 0;
                    engine::ParseFloat(s.prefValue, v);
                    prefs.SetFloat(s.prefKey, v);
                } else {
                    prefs.SetString(s.prefKey, s.prefValue);
                }
                next();
                continue;
            }
            case ScriptStep::Kind::Ad: {
                std::string why = "no advertisement service";
                // Without an action the call is skipped and the preset reason is reported.
                // Otherwise the action may replace it with its own.
                if (!adAction_ || !adAction_(s.target, why)) return Fail(s, "ad " + s.target + ": " + why);
                next();
                continue;
            }
            case ScriptStep::Kind::WaitFor:
                if (!hooks_.windowOpen) return Fail(s, "no window list to wait on");
                // The window is looked for before the time is judged, so one that opens during the
                // last allowed frame still counts. With a limit of 1 and a step of 0.5, two frames
                // pass and the third call either finds it or fails.
                if (hooks_.windowOpen(s.target)) {
                    next();
                    continue;
                }
                if (elapsed_ >= s.seconds) return Fail(s, s.target + " did not open within " + std::to_string(s.seconds) + " s");
                elapsed_ += step;
                return true;
            case ScriptStep::Kind::Autoplay:
                if (!hooks_.setAutoplay) return Fail(s, "no autopilot in this build");
                hooks_.setAutoplay(s.target == "on");
                next();
                continue;
            case ScriptStep::Kind::Screenshot: {
                if (!hooks_.screenshot) {
                    engine::UserNotice::Show("script line " + std::to_string(s.line) + ": screenshot " + s.target +
                                                 " skipped, there is no window", engine::LogChannel::Warning);
                    next();
                    continue;
                }
                std::string why;
                // The hook only asks for the picture. Steps that follow in this same call still
                // act before the frame is drawn, so put a wait after the screenshot if they should
                // not show in it.
                if (!hooks_.screenshot(s.target, why)) return Fail(s, "screenshot " + s.target + ": " + why);
                next();
                continue;
            }
            case ScriptStep::Kind::Drop:
                if (!hooks_.dropFile) return Fail(s, "nothing takes dropped files in this build");
                hooks_.dropFile(s.target);
                next();
                continue;
            case ScriptStep::Kind::Quit:
                // Returns instead of continuing, so no later step runs in the frame that asks to
                // quit.
                engine.Quit();
                next();
                return true;
        }
    }
    // Reached when the steps have run out, and on each call after that: a finished script is no
    // failure.
    return true;
}

}  // namespace app
