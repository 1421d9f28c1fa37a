/*
 * Keeps the list of enabled virtual cameras and picks the live one by priority, then by stamp.
 */
#include "engine/camera/VirtualCameraSystem.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace engine {

VirtualCameraSystem* VirtualCameraSystem::Current() {
    return Engine::Exists() ? &Engine::Instance().GetOrAddSystem<VirtualCameraSystem>() : nullptr;
}

uint64_t VirtualCameraSystem::Add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
    // A new stamp is handed out even when the camera is already listed.
    return nextStamp_++;
}

void VirtualCameraSystem::Remove(VirtualCamera* camera) { std::erase(cameras_, camera); }

VirtualCamera* VirtualCameraSystem::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        // With priorities 10, 10 and 5 and stamps 1, 2 and 3, stamp 2 wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->EnableStamp() > best->EnableStamp()))
            best = c;
    }
    return best;
}

}  // namespace engine
