#include "app/GameSetup.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUI.h"

namespace app {

void RegisterEngineComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    engine::ui::RegisterUIComponents();
    engine::RegisterCameraComponents();
    engine::RegisterAudioComponents();
}

GameHooks InstallGame(engine::Engine& engine, bool /*autoplay*/) {
    GameHooks hooks;
    RegisterEngineComponents();
    // The boot scene starts the game; without one (a bare engine build) the loop just runs.
    if (engine::Resources::Locate("Scenes/Boot", {".json"})) {
        if (!engine.Scenes().LoadScene("Boot")) engine::Log::Error("the boot scene failed to load");
    }
    return hooks;
}

}  // namespace app
