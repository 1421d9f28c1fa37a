#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class VirtualCamera;

// The enabled virtual cameras of the running engine, so brains can pick the live one.
class VirtualCameraSystem final : public EngineSystem {
public:
    static VirtualCameraSystem* Current();

    // Returns the camera's enable stamp: later enables win priority ties.
    uint64_t Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    // Highest priority; ties go to the most recently enabled. Null when none is enabled.
    VirtualCamera* Live() const;
    const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }

private:
    std::vector<VirtualCamera*> cameras_;
    uint64_t nextStamp_ = 1;
};

}  // namespace engine
