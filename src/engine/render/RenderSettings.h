#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material;
class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: fog, ambient light and sky. Read from the active scene's settings
//   "settings": {"fog": true, "fogColor": "#C8E0FF", "fogMode": "linear",
//                "fogStartDistance": 40, "fogEndDistance": 160, "fogDensity": 0.01,
//                "ambientLight": "#808080", "ambientIntensity": 1, "skybox": "SkyDay"}
// whenever the active scene changes; game code may change the values at run time (they
// hold until the next scene change). Bad values are logged and the defaults kept.
class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool on);
    static Color FogColor();
    static void SetFogColor(const Color& c);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static float FogDensity();
    static void SetFogDensity(float d);
    static float FogStartDistance();
    static void SetFogStartDistance(float d);
    static float FogEndDistance();
    static void SetFogEndDistance(float d);
    static Color AmbientLight();
    static void SetAmbientLight(const Color& c);
    static float AmbientIntensity();
    static void SetAmbientIntensity(float v);
    // Null when the scene names none (cameras with Skybox clear then use their colour).
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    // Fog factor (1 = no fog, 0 = all fog) at a view distance, as the shaders compute it.
    static float FogFactor(float distance);
};

// The values behind RenderSettings, owned by the engine.
struct RenderSettingsValues {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};
    float ambientIntensity = 1.f;
    std::string skyboxName;
    std::shared_ptr<Material> skybox;

    // Applies the keys present in `settings` over the defaults; `where` names the source in errors.
    static RenderSettingsValues FromJson(const Json& settings, const std::string& where);
};

class RenderSettingsSystem final : public EngineSystem {
public:
    static RenderSettingsSystem& Instance();
    // Reloaded from the active scene when it changed since the last call.
    RenderSettingsValues& Current();

private:
    RenderSettingsValues values_;
    Ref<Scene> source_;
    bool loaded_ = false;
};

}  // namespace engine
