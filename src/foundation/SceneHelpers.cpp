/*
 * Holds small scene behaviours and the table that lets scene files create components by name. Each
 * behaviour does its work from Awake or Start, and the vibration one goes on in a routine that
 * resumes at the end of each frame. Registration ties a name to a type and to the fields a scene
 * file may set, either by member pointer or through a custom reader and writer.
 */
#include "foundation/SceneHelpers.h"
#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "foundation/GlobalFunc.h"
#include "foundation/MeshCombine.h"
#include "foundation/PerformanceTest.h"
#include "foundation/ShowFPS.h"
#include "foundation/Vibration.h"

namespace game {

void DontDestory::Awake() { engine::GameObject::DontDestroyOnLoad(GetGameObject()); }

void Game2GHide::Start() {
    if (GlobalFunc::Is2GGame()) GetGameObject()->SetActive(false);
}

void VibrationBehaviour::Start() {
    // The object is kept across loads so that its routine goes on in later scenes.
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    StartRoutine(EveryEndOfFrame());
}

engine::Routine VibrationBehaviour::EveryEndOfFrame() {
    // The loop has no exit of its own, and it waits first, so no pulse is stepped before a frame
    // ends.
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
    registry.Register<MeshCombine>("MeshCombine").Field("CombineName", &MeshCombine::CombineName);
    registry.Register<ShowFPS>("ShowFPS").Field("f_UpdateInterval", &ShowFPS::f_UpdateInterval);
    // Mesh and material are looked up by name, since the fields hold shared pointers. Their
    // writers give null, which the readers take as nothing to set.
    registry.Register<PerformanceTest>("PerformanceTest")
        .Custom(
            "mesh",
            [](PerformanceTest& test, const engine::Json& j, engine::FieldReadContext& ctx) {
                if (j.is_null()) return;
                if (!j.is_string()) ctx.Fail("mesh", "expected a primitive name");
                test.mesh = engine::PrimitiveMeshes::Get(j.get<std::string>());
                if (!test.mesh) ctx.Fail("mesh", "unknown primitive \"" + j.get<std::string>() + "\"");
            },
            [](const PerformanceTest&, const engine::FieldWriteContext&) { return engine::Json(); })
        .Custom(
            "mat",
            [](PerformanceTest& test, const engine::Json& j, engine::FieldReadContext& ctx) {
                if (j.is_null()) return;
                if (!j.is_string()) ctx.Fail("mat", "expected a material name");
                test.mat = engine::MaterialLibrary::Instance().Get(j.get<std::string>());
            },
            [](const PerformanceTest&, const engine::FieldWriteContext&) { return engine::Json(); });
}
}  // namespace game
