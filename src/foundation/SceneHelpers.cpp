#include "foundation/SceneHelpers.h"
#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "foundation/GlobalFunc.h"
#include "foundation/Vibration.h"

namespace game {

void DontDestory::Awake() { engine::GameObject::DontDestroyOnLoad(GetGameObject()); }

void Game2GHide::Start() {
    if (GlobalFunc::Is2GGame()) GetGameObject()->SetActive(false);
}

void VibrationBehaviour::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    StartRoutine(EveryEndOfFrame());
}

engine::Routine VibrationBehaviour::EveryEndOfFrame() {
    while (true) {
        co_await engine::EndOfFrame();
        Vibration::EndOfFrame();
    }
}

}  // namespace game

namespace game {
void RegisterFoundationComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<DontDestory>("DontDestory");
    registry.Register<Game2GHide>("Game2GHide");
}
}  // namespace game
