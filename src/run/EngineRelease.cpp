#include "run/EngineRelease.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "run/CameraManager.h"
#include "run/EffectManager.h"
#include "run/ItemLevel.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"

namespace game {

namespace {

// Lives as long as its engine; the engine destroys its systems after its scenes, so every
// object the singletons point at is gone by then and nothing here touches one.
class RunEngineRelease final : public engine::EngineSystem {
public:
    ~RunEngineRelease() override {
        // The money-level sweep points into the item list: it lets go first.
        if (auto* itemLevel = ItemLevel::Find()) itemLevel->ResetForMap();
        if (auto* itemManager = ItemManager::Find()) *itemManager = ItemManager();
        if (auto* roadManager = RoadManager::Find()) *roadManager = RoadManager();
        if (auto* effectManager = effects::EffectManager::Find()) *effectManager = effects::EffectManager();
        if (auto* cameraManager = CameraManager::Find()) *cameraManager = CameraManager();
    }
};

}  // namespace

void BindRunToEngine() {
    if (engine::Engine::Exists()) engine::Engine::Instance().GetOrAddSystem<RunEngineRelease>();
}

}  // namespace game
