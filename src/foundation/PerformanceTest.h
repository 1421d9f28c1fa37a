#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/Stopwatch.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

// Times bursts of mesh draws and logs the average. The whole test runs in the steps made
// at start (one starting step, eleven measured rounds); later renders find it done. The
// draws go through the engine's immediate drawing (nothing is drawn headless); without
// mesh and material only the bookkeeping runs.
class PerformanceTest : public engine::Component {
public:
    static constexpr int kDrawsPerRound = 8000;
    static constexpr int kRounds = 10;
    static constexpr int kStartSteps = 15;

    void Start() override;
    // The step run after each rendering of the camera the component sits on.
    void OnPostRender() override;

    int State() const { return _State; }

    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> mat;
    float TestScore = 0;

private:
    void MeasureRound();

    int _TotalDrawTimes = 0;
    int64_t _TotalDrawMilliseconds = 0;
    int _State = 0;
    int _FrameCount = 0;
    Stopwatch m_sw;
};

}  // namespace game
