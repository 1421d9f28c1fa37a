/*
 * Runs a small state machine, from 0 for not started through 1 for measuring to 2 for done, where
 * each OnPostRender call takes one step. Start drives it directly, without waiting for the camera.
 */
#include "foundation/PerformanceTest.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "foundation/EngineLog.h"

namespace game {

void PerformanceTest::Start() {
    for (int step = 0; step < kStartSteps; ++step) OnPostRender();
}

void PerformanceTest::OnPostRender() {
    switch (_State) {
        case 0:
            EngineLog::Info("Performance test begin----------------");
            m_sw.Start();
            _State = 1;
            break;
        case 1:
            MeasureRound();
            break;
        default:
            break;
    }
}

void PerformanceTest::MeasureRound() {
    if (mesh && mat) {
        const engine::Mat4 farAway = glm::translate(engine::Mat4(1.f), engine::Vec3(0.f, 0.f, -10000.f));
        for (int i = 0; i < kDrawsPerRound; ++i) engine::Graphics::DrawMeshNow(*mesh, *mat, farAway);
    }
    _TotalDrawTimes += kDrawsPerRound;
    // Elapsed since the single start, not per round: the log reports that sum.
    _TotalDrawMilliseconds += m_sw.ElapsedMilliseconds();
    ++_FrameCount;
    // The count must pass 10, so round eleven logs: 88000 draws are counted by then and 8800 is
    // reported. The last three of the fifteen starting steps do nothing.
    if (_FrameCount <= kRounds) return;
    EngineLog::Info("Performance test draw mesh time(MS): " + std::to_string(_TotalDrawMilliseconds / kRounds) +
                    ", draw times: " + std::to_string(_TotalDrawTimes / kRounds));
    _State = 2;
}

}  // namespace game
