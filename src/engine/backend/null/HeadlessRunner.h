#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace engine {

// Runs the engine's frame loop without a window at a fixed step: headless play, tests,
// benchmarks. The step follows the target frame rate when one is set.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}

    float StepSeconds() const;
    // One frame; returns false once the engine asked to quit.
    bool RunFrame();
    // Runs until `frames` frames, or `seconds` of simulated time, or quit, or until
    // `stop` returns true (checked after each frame). Returns the frames run.
    int Run(int frames, double seconds, const std::function<bool()>& stop = {});

private:
    Engine& engine_;
};

}  // namespace engine
