/*
 * Steps the engine by a fixed delta instead of a measured one, so simulated time depends on the
 * frames run and not on how fast the machine is.
 */
#include "engine/backend/null/HeadlessRunner.h"

namespace engine {

float HeadlessRunner::StepSeconds() const {
    int fps = engine_.TimeData().targetFrameRate;
    return fps > 0 ? 1.f / static_cast<float>(fps) : 1.f / 60.f;
}

bool HeadlessRunner::RunFrame() {
    if (engine_.QuitRequested()) return false;
    engine_.Step(StepSeconds());
    return !engine_.QuitRequested();
}

int HeadlessRunner::Run(int frames, double seconds, const std::function<bool()>& stop) {
    int count = 0;
    double simulated = 0.0;
    while (!engine_.QuitRequested()) {
        if (frames > 0 && count >= frames) break;
        if (seconds > 0.0 && simulated >= seconds - 1e-9) break;
        // With neither limit positive no frame runs at all, even when stop is given.
        if (frames <= 0 && seconds <= 0.0) break;
        float step = StepSeconds();
        engine_.Step(step);
        simulated += step;
        ++count;
        if (stop && stop()) break;
    }
    return count;
}

}  // namespace engine
