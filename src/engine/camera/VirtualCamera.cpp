/*
 * Works out the pose a virtual camera proposes: a forced pose first, else one from the follow
 * target, else its own transform. A forced pose leaves two records: forced_ is used up by
 * UpdatePose, while forcedPending_ stays set until the brain calls ConsumeForced and cuts.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Quat LookRotation(const Vec3& direction, const Vec3& up) {
    if (glm::dot(direction, direction) < 1e-12f) return Quat(1, 0, 0, 0);
    // The object model looks along +Z; glm's quatLookAt looks along -Z, so flip.
    Vec3 forward = glm::normalize(direction);
    // Within about 0.8 degrees of the up axis, up no longer fixes the roll, so world Z takes its
    // place.
    Vec3 safeUp = std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f ? Vec3(0, 0, 1) : up;
    return glm::quatLookAtLH(forward, safeUp);
}
}  // namespace

CameraPose VirtualCamera::UpdatePose() {
    Transform* self = GetTransform();
    if (forced_) {
        pose_ = *forced_;
        pose_.fieldOfView = fieldOfView;
        forced_.reset();
        return pose_;
    }
    CameraPose pose;
    pose.fieldOfView = fieldOfView;
    const Quat yawRotation = glm::angleAxis(yaw * math::kDeg2Rad, Vec3(0, 1, 0));
    if (Transform* target = follow.Get()) {
        // Yaw turns the offset before the target's rotation does: with an unrotated target, yaw 90
        // takes (0, 0, -10) to (-10, 0, 0).
        Quat frame = offsetSpace == FollowOffsetSpace::Target ? target->Rotation() * yawRotation : yawRotation;
        pose.position = target->Position() + frame * followOffset;
        pose.rotation = frame * math::FromEuler(viewAngles);
    } else {
        pose.position = self->Position();
        pose.rotation = self->Rotation() * yawRotation;
    }
    if (Transform* aim = lookAt.Get()) pose.rotation = LookRotation(aim->Position() - pose.position, Vec3(0, 1, 0));
    // Without a follow target the pose already has yaw on top of the object's rotation, so writing
    // it back would add the yaw again on each call.
    if (follow) self->SetPositionAndRotation(pose.position, pose.rotation);
    pose_ = pose;
    return pose_;
}

void VirtualCamera::ForceCameraPosition(const Vec3& position, const Quat& rotation) {
    if (Transform* self = GetTransform()) self->SetPositionAndRotation(position, rotation);
    forced_ = CameraPose{position, rotation, fieldOfView};
    forcedPending_ = true;
}

bool VirtualCamera::ConsumeForced() {
    bool was = forcedPending_;
    forcedPending_ = false;
    return was;
}

void VirtualCamera::OnEnable() {
    if (auto* system = VirtualCameraSystem::Current()) enableStamp_ = system->Add(this);
}

void VirtualCamera::OnDisable() {
    if (auto* system = VirtualCameraSystem::Current()) system->Remove(this);
}

}  // namespace engine
