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
#include "engine/ui/UIProbe.h"
#include "ui/RegisterUIFramework.h"
#include "ui/WindowManager.h"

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
    game::RegisterUIFrameworkComponents();
    hooks.report.windows = [] { return game::OpenWindowNames(); };
    hooks.locator = [](std::string_view target, std::string& error) -> std::optional<engine::Vec2> {
        auto where = engine::ui::LocateUIObject(target);
        if (!where) {
            error = "no active UI object of that name or path";
            return std::nullopt;
        }
        if (!where->hittable) {
            error = "it is covered or cannot take taps now";
            return std::nullopt;
        }
        return where->screenPosition;
    };
    // The boot scene starts the game; without one (a bare engine build) the loop just runs.
    if (engine::Resources::Locate("Scenes/Boot", {".json"})) {
        if (!engine.Scenes().LoadScene("Boot")) engine::Log::Error("the boot scene failed to load");
    }
    return hooks;
}

}  // namespace app
