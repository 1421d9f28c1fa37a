// Object templates on any JSON text: built the way the template library checks a file, with
// the engine's component types registered. A bad file must end in a TemplateError.
#include "FuzzSupport.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine& engine = [] () -> engine::Engine& {
        fuzz::QuietEngineLog();
        engine::Engine& e = fuzz::SharedEngine();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimationComponents();
        engine::RegisterCameraComponents();
        engine::ui::RegisterUIComponents();
        return e;
    }();
    engine::Json root = engine::Json::parse(data, data + size, nullptr, false);
    if (root.is_discarded()) return 0;
    // The assets folder is empty: a "template" reference fails (and is remembered as failed).
    engine.TemplateCache().Clear();
    try {
        std::unique_ptr<engine::GameObject> built = engine::TemplateBuilder::Build(root, "Fuzz/Self.json");
        engine::TemplateBuilder::Serialize(*built);
    } catch (const engine::TemplateError&) {
    }
    return 0;
}
