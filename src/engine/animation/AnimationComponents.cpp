/*
 * Connects the two animation components to the component registry so that templates can read and
 * write them as JSON. A controller or clip entry goes through LoadAsset, which turns a path or an
 * inline object into parsed JSON plus a source name, then through the Parse of its type, whose
 * exceptions become failures on the field. The JSON as written is kept on the component and handed
 * back on writing.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// Bad data stops the template with the file and field named; nothing half-built is kept.
Json LoadAsset(const Json& j, FieldReadContext& ctx, std::string_view field, std::string* source) {
    // An inline object has no path of its own, so messages from Parse name the template file and
    // the field, as in "(inline clips[1])".
    if (j.is_object()) {
        *source = ctx.File() + " (inline " + std::string(field) + ")";
        return j;
    }
    if (!j.is_string()) ctx.Fail(field, "expected a resource path or an object");
    *source = j.get<std::string>();
    std::optional<std::string> text = Resources::LoadText(*source);
    // The next line dereferences text, so this relies on Fail not returning.
    if (!text) ctx.Fail(field, "resource \"" + *source + "\" not found");
    // With exceptions off, bad JSON comes back as a discarded value, which can then be reported
    // against the field.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) ctx.Fail(field, "resource \"" + *source + "\" is not valid JSON");
    return parsed;
}

void ReadController(Animator& animator, const Json& j, FieldReadContext& ctx) {
    if (j.is_null()) {
        animator.SetController(nullptr);
        return;
    }
    std::string source;
    // Called outside the try, so a failure raised in LoadAsset is not caught here and reported a
    // second time.
    Json data = LoadAsset(j, ctx, "controller", &source);
    try {
        animator.SetController(AnimatorController::Parse(data, source));
    } catch (const std::exception& e) {
        ctx.Fail("controller", e.what());
    }
    // Stored only once Parse has succeeded; a path is written back as a path and an inline object
    // as an object.
    animator.SetAuthoredController(j);
}

void ReadClips(Animation& animation, const Json& j, FieldReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("clips", "expected an array of clip paths or clips");
    for (size_t i = 0; i < j.size(); ++i) {
        std::string field = "clips[" + std::to_string(i) + "]";
        std::string source;
        Json data = LoadAsset(j[i], ctx, field, &source);
        try {
            animation.AddClip(AnimationClip::Parse(data, source));
        } catch (const std::exception& e) {
            ctx.Fail(field, e.what());
        }
    }
    animation.authoredClips = j;
}

}  // namespace

void RegisterAnimationComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Animator>("Animator")
        .Custom("controller", ReadController, [](const Animator& a, const FieldWriteContext&) { return a.AuthoredController(); })
        .Property<float>("speed", &Animator::Speed, &Animator::SetSpeed)
        .Property<bool>("unscaledTime", &Animator::UnscaledTime, &Animator::SetUnscaledTime);
    registry.Register<Animation>("Animation")
        .Custom("clips", ReadClips, [](const Animation& a, const FieldWriteContext&) { return a.authoredClips; })
        .Custom(
            "clip",
            [](Animation& a, const Json& j, FieldReadContext& ctx) {
                if (!j.is_string()) ctx.Fail("clip", "expected a clip name");
                a.SetDefaultClip(j.get<std::string>());
            },
            [](const Animation& a, const FieldWriteContext&) { return Json(a.DefaultClip()); })
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed);
}

}  // namespace engine
