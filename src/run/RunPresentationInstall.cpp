/*
 * Gives the track movers their UI camera and sound playback through two callbacks that find their
 * target at each call.
 */
#include "run/RunPresentationInstall.h"

#include "resources/SoundManager.h"
#include "run/TrackMover.h"
#include "ui/UIRoot.h"

namespace game {

void InstallRunPresentationHooks() {
    ResourceTrackMoverManager::Hooks& movers = ResourceTrackMoverManager::Services();
    movers.uiCamera = []() -> engine::Camera* {
        UIRoot* root = UIRoot::Find();
        // Without a UI root the camera is null.
        return root ? root->MainUICamera() : nullptr;
    };
    movers.playSound = [](const std::string& name, float volume) { SoundManager::GetOrCreate()->PlaySound(name, volume); };
}

}  // namespace game
