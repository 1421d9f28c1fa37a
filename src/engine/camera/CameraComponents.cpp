/*
 * Tells the ComponentRegistry how templates read and write the two camera components. Plain fields
 * are bound straight to a public member; the two enums go through a pair of functions, one turning
 * JSON text into the enum and one writing the name back. The keys are the template format, so
 * renaming one affects templates already written.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterCameraComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Custom(
            "offsetSpace",
            [](VirtualCamera& c, const Json& j, FieldReadContext& ctx) {
                // A value that is not a string fails in the same way as an unknown name.
                std::string space = j.is_string() ? j.get<std::string>() : "";
                if (space == "target") c.offsetSpace = FollowOffsetSpace::Target;
                else if (space == "world") c.offsetSpace = FollowOffsetSpace::World;
                else ctx.Fail("offsetSpace", "expected \"target\" or \"world\"");
            },
            [](const VirtualCamera& c, const FieldWriteContext&) {
                // Writes the same two words that the reader accepts, so a saved value loads back.
                return Json(c.offsetSpace == FollowOffsetSpace::World ? "world" : "target");
            })
        .Field("yaw", &VirtualCamera::yaw)
        .Field("viewAngles", &VirtualCamera::viewAngles)
        .Field("fieldOfView", &VirtualCamera::fieldOfView);
    registry.Register<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Custom(
            "blendEase",
            [](CameraBrain& b, const Json& j, FieldReadContext& ctx) {
                // An unknown name and a non-string both end up as nullopt.
                auto ease = j.is_string() ? EaseFromName(j.get<std::string>()) : std::nullopt;
                if (!ease) ctx.Fail("blendEase", "expected an ease name such as \"InOutSine\"");
                b.blendEase = *ease;
            },
            [](const CameraBrain& b, const FieldWriteContext&) { return Json(std::string(EaseName(b.blendEase))); })
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

}  // namespace engine
