/*
 * Parses the command line into Options and supplies the help text. ParseOptions walks the
 * arguments once from left to right, and the first bad one ends it with an error and no options;
 * on success the options are filled and the error is empty. Options are not checked against each
 * other here, and when an option with a value is repeated the last one wins.
 */
#include "app/Options.h"

#include <cmath>

#include "engine/core/Number.h"
#include "run/ServerAddresses.h"

namespace app {

namespace {
// Writes out only on success, so a refused text leaves the earlier value in place.
bool ParsePositiveInt(const std::string& text, int& out) {
    int v = 0;
    if (!engine::ParseInt(text, v) || v <= 0) return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    return "usage: game [options]\n"
           "  --headless           run without a window at a fixed time step\n"
           "  --data-dir DIR       folder for saved progress (default: $XDG_DATA_HOME/money-beat-runner)\n"
           "  --frames N           stop after N frames\n"
           "  --seconds S          stop after S simulated seconds\n"
           "  --script FILE        run a test script (wait, tap, drag, key, pref lines)\n"
           "  --report FILE        write a JSON report at exit\n"
           "  --autoplay           let the autopilot steer the runner\n"
           "  --wins N             with --autoplay: play on until N runs are won (default 1)\n"
           "  --screenshot FILE    save the last frame as PNG (window builds)\n"
           "  --bench              play the first song to the win as fast as frames go, print frame\n"
           "                       times, draw calls and memory (window builds; --report writes JSON)\n"
           "  --bench-sample       the same figures for the sample scene\n"
           "  --fixed-step         windowed: every frame advances 1/60 s, frames unpaced (repeatable shots)\n"
           "  --size WxH           window size (default 540x960)\n"
           "  --fullscreen         start fullscreen\n"
           "  --seed N             seed the random source\n"
           "  --verbose            print every log line on the terminal too (always in <data>/logs/game.log)\n"
           "  --content-server URL content server to update from (\"\" for none); see the README\n"
           "  --help               show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // Returning nullopt drops the half-filled o, so callers never see partial options.
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. It returns false when the option is the last argument, and
        // the || in the tests below then skips the parsing. An empty argument still counts as a
        // value, so options that need text test for that themselves.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--bench-sample") {
            // Sets bench as well, so code that tests only bench also covers the sample scene.
            o.bench = true;
            o.benchSample = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--content-server") {
            if (!value(v)) return fail("--content-server needs an address (\"\" for none)");
            // An empty address is stored, not refused: contentServer then holds an empty string,
            // which differs from the nullopt of an option not given.
            if (!v.empty() && !game::ServerAddresses::IsWebAddress(v))
                return fail("--content-server needs an http:// or https:// address");
            o.contentServer = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--frames") {
            if (!value(v) || !ParsePositiveInt(v, o.frames)) return fail("--frames needs a positive whole number");
        } else if (a == "--wins") {
            if (!value(v) || !ParsePositiveInt(v, o.wins)) return fail("--wins needs a positive whole number");
        } else if (a == "--seconds") {
            double s = 0;
            // !(s > 0) also refuses NaN, for which s <= 0 would be false; isfinite then refuses
            // infinity.
            if (!value(v) || !engine::ParseDouble(v, s) || !(s > 0) || !std::isfinite(s))
                return fail("--seconds needs a positive finite number");
            o.seconds = s;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script = v;
        } else if (a == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file");
            o.report = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--seed") {
            int64_t s = 0;
            // Read as 64 bits so that the range is checked before narrowing: 4294967295 fits
            // uint32_t, while 4294967296 would wrap to 0. A given 0 is refused, so a seed of 0 in
            // Options means the option was absent.
            if (!value(v) || !engine::ParseInt64(v, s) || s <= 0 || s > 0xFFFFFFFFLL) return fail("--seed needs a number 1..4294967295");
            o.seed = static_cast<uint32_t>(s);
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            auto x = v.find('x');
            // For 540x960 the x is at index 3, so the parts are 540 and 960.
            if (x == std::string::npos || !ParsePositiveInt(v.substr(0, x), o.width) || !ParsePositiveInt(v.substr(x + 1), o.height))
                return fail("--size needs WxH, e.g. 540x960");
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    return ParseResult{o, {}};
}

}  // namespace app
