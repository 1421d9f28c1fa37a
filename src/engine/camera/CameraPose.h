#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where a camera is and how it sees: what a virtual camera proposes and a brain applies.
struct CameraPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;

    // t in [0, 1]; rotations along the shortest arc.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
