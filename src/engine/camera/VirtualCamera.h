#pragma once

#include <cstdint>
#include <optional>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

enum class FollowOffsetSpace {
    Target,  // the offset turns with the follow target (a chase camera)
    World,   // the offset keeps its world direction
};

// A proposed camera: the brain on the real camera shows the live one, the enabled
// virtual camera of highest priority (ties: the one enabled last).
//
// With a follow target the pose is the target's position plus the follow offset, turned
// by the local yaw (and by the target's rotation in target space); it looks at the
// look-at target when there is one, else along the followed frame turned by viewAngles.
// Without a follow target the pose is this object's own placement.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset{0.f, 0.f, -10.f};
    FollowOffsetSpace offsetSpace = FollowOffsetSpace::Target;
    float yaw = 0.f;               // degrees about the up axis
    Vec3 viewAngles{0.f};          // Euler degrees, used without a look-at target
    float fieldOfView = 60.f;

    // The pose for this frame; also moves this object there when following.
    CameraPose UpdatePose();
    const CameraPose& LastPose() const { return pose_; }

    // Puts the camera at this pose now: this object moves there and the brain cuts to it
    // without a blend. A follow target takes over again from the next frame.
    void ForceCameraPosition(const Vec3& position, const Quat& rotation);
    // Set by ForceCameraPosition until a brain has shown the forced pose.
    bool ConsumeForced();

    // Live-ness is decided among enabled cameras; this orders ties.
    uint64_t EnableStamp() const { return enableStamp_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose pose_;
    std::optional<CameraPose> forced_;
    bool forcedPending_ = false;
    uint64_t enableStamp_ = 0;
};

}  // namespace engine
