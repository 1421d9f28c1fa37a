#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::LateUpdate() {
    const TimeState& time = Engine::Instance().TimeData();
    ManualUpdate(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

void CameraBrain::StartBlend(VirtualCamera* next) {
    VirtualCamera* outgoing = live_.Get();
    bool blendable = hasOutput_ && defaultBlend > 0.f && outgoing;
    if (!blendable) {
        blendDuration_ = 0.f;
        from_.Reset();
    } else {
        // Mid-blend the start is where the camera is now; otherwise the outgoing camera,
        // which keeps moving with its target while we leave it.
        from_ = IsBlending() ? nullptr : outgoing;
        fromSnapshot_ = output_;
        blendDuration_ = defaultBlend;
        blendElapsed_ = 0.f;
    }
    live_ = next;
}

void CameraBrain::ManualUpdate(float dt) {
    auto* system = VirtualCameraSystem::Current();
    VirtualCamera* next = system ? system->Live() : nullptr;
    if (!next) return;  // nothing to show: the camera stays where it is
    if (next != live_.Get()) StartBlend(next);

    CameraPose target = next->UpdatePose();
    if (next->ConsumeForced()) blendDuration_ = 0.f;  // a forced pose is a cut
    if (!IsBlending()) {
        Apply(target);
        return;
    }
    blendElapsed_ += dt;
    CameraPose from = fromSnapshot_;
    if (VirtualCamera* outgoing = from_.Get(); outgoing && outgoing != next) from = fromSnapshot_ = outgoing->UpdatePose();
    float t = blendElapsed_ >= blendDuration_ ? 1.f : blendElapsed_ / blendDuration_;
    Apply(CameraPose::Lerp(from, target, Evaluate(blendEase, t)));
    if (t >= 1.f) {
        blendDuration_ = 0.f;
        from_.Reset();
    }
}

void CameraBrain::Apply(const CameraPose& pose) {
    output_ = pose;
    hasOutput_ = true;
    if (Transform* self = GetTransform()) self->SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose.fieldOfView);
}

}  // namespace engine
