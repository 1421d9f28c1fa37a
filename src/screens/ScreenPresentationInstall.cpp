/*
 * Installs a lookup that finds the diamond counter's transform afresh on each call and gives null
 * while the UI root or a matching resource bar is absent.
 */
#include "screens/ScreenPresentationInstall.h"

#include "run/TrackMover.h"
#include "screens/UIResourceBar.h"
#include "ui/UIRoot.h"

namespace game {

void InstallScreenPresentationHooks() {
    ResourceTrackMoverManager::Services().diamondTarget = []() -> engine::Transform* {
        UIRoot* root = UIRoot::Find();
        auto* bar = root ? dynamic_cast<UIResourceBar*>(root->ResourceBar()) : nullptr;
        return bar ? bar->GetDiamondTF() : nullptr;
    };
}

}  // namespace game
