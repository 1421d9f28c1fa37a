/*
 * Hands the engine one registration call per module: the engine's own component types first, then
 * those of the game's layers, and last the names of three physics layers. It keeps no state of its
 * own; which types exist is decided inside the called functions, so a new module joins by adding
 * its call here.
 */
#include "run/GameComponents.h"

#include "data/LocalizationComponents.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUI.h"
#include "foundation/SceneHelpers.h"
#include "resources/SpriteManager.h"
#include "run/SceneParts.h"
#include "run/TrackMover.h"
#include "run/look/RunnerPoses.h"
#include "run/look/SkinPart.h"
#include "ui/RegisterUIFramework.h"

namespace game {

namespace {
void RegisterEngineModules() {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    engine::ui::RegisterUIComponents();
    engine::RegisterCameraComponents();
    engine::RegisterAudioComponents();
}

// The layers the road, ladder and runner templates use by name.
void NameGameLayers() {
    // Templates refer to these layers by the exact string, so a name changed here has to change in
    // the templates too.
    engine::LayerMask::SetLayerName(8, "Road");
    engine::LayerMask::SetLayerName(9, "Ladder");
    engine::LayerMask::SetLayerName(10, "Player");
}
}  // namespace

void RegisterGameComponents() {
    RegisterEngineModules();
    RegisterFoundationComponents();  // DontDestory keeps the boot scene's UI root
    RegisterResourceComponents();
    RegisterDataComponents();
    RegisterUIFrameworkComponents();
    RegisterRunnerPoses();
    RegisterSkinParts();
    RegisterScenePartComponents();
    RegisterTrackMoverComponents();
    NameGameLayers();
}

}  // namespace game
