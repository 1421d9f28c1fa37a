/*
 * Keeps one cached set of fog, ambient and sky values for the active scene. The static getters and
 * setters go through Values(), which asks the engine-owned system for Current(); that compares the
 * active scene with the one last loaded and, if they differ, rebuilds the cache from the scene's
 * JSON. A setter changes just the cache, not the scene's settings, so its value is lost at the
 * next reload. FogFactor turns the cached fog values into a visibility factor.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
RenderSettingsValues& Values() { return RenderSettingsSystem::Instance().Current(); }
}  // namespace

RenderSettingsValues RenderSettingsValues::FromJson(const Json& settings, const std::string& where) {
    RenderSettingsValues v;
    if (!settings.is_object()) return v;
    FieldReadContext ctx(where, "settings");
    // Each key on its own, so one bad value does not lose the rest.
    auto read = [&](const char* key, auto& target) {
        if (!settings.contains(key)) return;
        // The codec fills a copy, so a read that throws partway leaves the default in target
        // intact.
        auto value = target;
        try {
            FieldCodec<std::decay_t<decltype(target)>>::Read(settings[key], value, ctx, key);
            target = value;
        } catch (const TemplateError& e) {
            Log::Error(std::string(e.what()) + " (default kept)");
        }
    };
    read("fog", v.fog);
    read("fogColor", v.fogColor);
    read("fogDensity", v.fogDensity);
    read("fogStartDistance", v.fogStartDistance);
    read("fogEndDistance", v.fogEndDistance);
    read("ambientLight", v.ambientLight);
    read("ambientIntensity", v.ambientIntensity);
    read("skybox", v.skyboxName);
    if (settings.contains("fogMode")) {
        const Json& m = settings["fogMode"];
        // A value that is not a string matches no mode and ends in the error below, with the mode
        // left at Linear.
        std::string mode = m.is_string() ? m.get<std::string>() : std::string();
        if (mode == "linear" || mode == "Linear") v.fogMode = FogMode::Linear;
        else if (mode == "exponential" || mode == "Exponential") v.fogMode = FogMode::Exponential;
        else if (mode == "exponentialSquared" || mode == "ExponentialSquared") v.fogMode = FogMode::ExponentialSquared;
        else Log::Error(where + ": settings.fogMode: expected \"linear\", \"exponential\" or \"exponentialSquared\"");
    }
    if (!v.skyboxName.empty()) v.skybox = MaterialLibrary::Instance().Get(v.skyboxName);
    return v;
}

RenderSettingsSystem& RenderSettingsSystem::Instance() { return Engine::Instance().GetOrAddSystem<RenderSettingsSystem>(); }

RenderSettingsValues& RenderSettingsSystem::Current() {
    Scene* active = Engine::Instance().Scenes().GetActiveScene();
    // Since this check runs on every access, a setter called just after a scene change writes into
    // the new scene's values instead of being overwritten by a later load.
    if (!loaded_ || source_.Get() != active) {
        loaded_ = true;
        source_ = active;
        values_ = active ? RenderSettingsValues::FromJson(active->Settings(),
                                                          active->Path().empty() ? active->Name() : active->Path())
                         : RenderSettingsValues{};
    }
    return values_;
}

bool RenderSettings::Fog() { return Values().fog; }
void RenderSettings::SetFog(bool on) { Values().fog = on; }
Color RenderSettings::FogColor() { return Values().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { Values().fogColor = c; }
FogMode RenderSettings::GetFogMode() { return Values().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { Values().fogMode = mode; }
float RenderSettings::FogDensity() { return Values().fogDensity; }
void RenderSettings::SetFogDensity(float d) { Values().fogDensity = d; }
float RenderSettings::FogStartDistance() { return Values().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { Values().fogStartDistance = d; }
float RenderSettings::FogEndDistance() { return Values().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { Values().fogEndDistance = d; }
Color RenderSettings::AmbientLight() { return Values().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& c) { Values().ambientLight = c; }
float RenderSettings::AmbientIntensity() { return Values().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float v) { Values().ambientIntensity = v; }
std::shared_ptr<Material> RenderSettings::Skybox() { return Values().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    RenderSettingsValues& v = Values();
    // The name is taken before the move, which leaves material null.
    v.skyboxName = material ? material->SourceName() : std::string();
    v.skybox = std::move(material);
}

float RenderSettings::FogFactor(float distance) {
    const RenderSettingsValues& v = Values();
    if (!v.fog) return 1.f;
    switch (v.fogMode) {
        case FogMode::Linear: {
            float span = v.fogEndDistance - v.fogStartDistance;
            // Equal or reversed distances would divide by zero or flip the ramp, so fog becomes a
            // hard step at the end distance: with both at 50, 49 gives 1 and 50 gives 0.
            if (span <= 0.f) return distance < v.fogEndDistance ? 1.f : 0.f;
            // Start 40 and end 160 give, at distance 100, (160 - 100) / 120 = 0.5.
            return math::Clamp01((v.fogEndDistance - distance) / span);
        }
        case FogMode::Exponential: return math::Clamp01(std::exp(-v.fogDensity * distance));
        case FogMode::ExponentialSquared: {
            float d = v.fogDensity * distance;
            // Density 0.01 gives about 0.37 at distance 100 in both exponential modes; at 200 this
            // one falls to about 0.02, the plain one to about 0.14.
            return math::Clamp01(std::exp(-d * d));
        }
    }
    return 1.f;
}

}  // namespace engine
