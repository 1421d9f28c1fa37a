// Bundle indexes on any bytes (bundles come from the content server): read, then every
// template in them built as instantiating would.
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderComponents.h"
#include "resources/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A function-local static runs its initialiser on the first input only, so the engine and the
    // registered component types are set up once and kept for the rest of the process.
    static const bool ready = [] {
        fuzz::QuietLogs();
        fuzz::SharedEngine();
        engine::RegisterRenderComponents();
        return true;
    }();
    (void)ready;
    std::string error;
    auto bundle = game::AssetBundle::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz", &error);
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        game::BundleAsset asset = bundle->LoadAsset(name, game::BundleAssetType::Template);
        auto* objectTemplate = std::get_if<std::shared_ptr<const engine::ObjectTemplate>>(&asset);
        // get_if gives null when the asset holds another alternative, and the shared pointer
        // inside can itself be null. Both must be ruled out before Root() is called.
        if (!objectTemplate || !*objectTemplate) continue;
        // TemplateError is the accepted answer to a bad template, and the loop moves on to the
        // next name.
        try {
            engine::TemplateBuilder::Build((*objectTemplate)->Root(), (*objectTemplate)->File());
        } catch (const engine::TemplateError&) {
        }
    }
    return 0;
}
