// The headless driver's script reader on any text. Every number of a step it accepts is
// finite: a NaN or infinite wait would never end.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ScriptParse parsed = app::ParseScript(fuzz::Text(data, size));
    if (!parsed.ok() && !parsed.steps.empty()) std::abort();
    for (const app::ScriptStep& step : parsed.steps) {
        if (!std::isfinite(step.seconds) || step.seconds < 0) std::abort();
        if (!std::isfinite(step.delta.x) || !std::isfinite(step.delta.y)) std::abort();
        if (step.from && (!std::isfinite(step.from->x) || !std::isfinite(step.from->y))) std::abort();
        if (step.kind == app::ScriptStep::Kind::WaitFrames && step.frames < 0) std::abort();
    }
    return 0;
}
