#pragma once

#include <optional>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera's object. Each LateUpdate it moves the object to the live
// virtual camera's pose (and sets the Camera's field of view when there is one),
// blending over `defaultBlend` seconds when the live camera changes; 0 cuts.
class CameraBrain : public Component {
public:
    float defaultBlend = 2.f;
    Ease blendEase = Ease::InOutSine;
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blendDuration_ > 0.f && blendElapsed_ < blendDuration_; }
    // The pose applied last.
    const CameraPose& CurrentPose() const { return output_; }

    void LateUpdate() override;
    // Applies the live camera now (also called from LateUpdate).
    void ManualUpdate(float dt);

private:
    void StartBlend(VirtualCamera* next);
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    // The blend's start: the outgoing camera, tracked while it lives, else a snapshot.
    Ref<VirtualCamera> from_;
    CameraPose fromSnapshot_;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
    CameraPose output_;
    bool hasOutput_ = false;
};

}  // namespace engine
