#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Curves.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
class Texture;
class TrailRenderer;
}  // namespace engine

namespace game {

// Recolours its object's materials, renderers, particles and trails from one colour key of
// its palette gradient: key n is palette index n.
class ModifyColor : public engine::Component {
public:
    // Steps of the blend routine before it holds just below 1.
    static constexpr float kGraduleStep = 0.018f;
    static constexpr float kTexLerpStep = 0.1f;

    bool IsForPlayer = false;
    bool IsForFog = false;
    bool IsForSoundPoint2 = false;
    bool IsForObsBlock2 = false;
    bool IsForObsBlock3 = false;
    engine::Gradient gradient;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::string> rendererColoPropertyName;
    std::vector<float> alphas;  // 0 to 255
    std::vector<bool> useAlphas;
    std::vector<bool> graduleColor;
    std::vector<float> graduleDuration;
    std::vector<std::string> graduleRangeName;
    std::vector<std::string> rendererColoPropertyOriName;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;
    std::vector<engine::Ref<engine::Renderer>> notShareMaterials;
    std::vector<std::string> notShareMaterialsPropertyName;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    bool ChangeTexLerp = false;

    // Registers with the live manager.
    void Start() override;
    void SetColor(int index);

    engine::Routine GraduleColor(std::shared_ptr<engine::Material> mat, float duration, std::string rangeName,
                                 std::string oriColorName, engine::Color endColor);
    engine::Routine _ChangeTexLerp(std::shared_ptr<engine::Material> mat, std::string name,
                                   std::shared_ptr<engine::Texture> tex);
    engine::Routine ChangeColorOverLifetime(engine::Ref<engine::ParticleSystem> particleSystem, engine::Color c);
};

// The registry of every colour modifier: applies a palette index to all of them, with the
// extras for the player, the fog and the two obstacle-block materials.
class ModifyColorManager : public engine::Component {
public:
    std::shared_ptr<engine::Material> m_soundPointMat;
    std::shared_ptr<engine::Material> m_ObsBlock2Mat;
    std::shared_ptr<engine::Material> m_ObsBlock3Mat;
    std::string ColorIndex;  // set on the scene object, not read
    // The toon shader the runtime materials are made with.
    std::string toonShaderName = "Toon";

    static ModifyColorManager* Find();

    void Awake() override;
    void OnDestroy() override;

    void SetColor(int index);
    void SetPlayerColorLastIndex();
    // Needs both obstacle-block modifiers and an index within their gradients.
    void InitObsBlockColor(int index);
    void CalculateNextColors();
    int CalColorNoUse(int lastColorIndex);
    // Registration of a starting modifier.
    void Register(ModifyColor& modifier);

    int LastColorIndex() const { return m_lastColorIndex; }
    int LastColorIndexInChangeColorShow = 0;
    bool ChangeColorByChangeColorShow = false;

    std::vector<engine::Ref<ModifyColor>> ModifyColorList;
    engine::Ref<ModifyColor> PlayerModifyColor;
    engine::Ref<ModifyColor> FogModifyColor;
    engine::Ref<ModifyColor> SoundPoint2ModifyColor;
    engine::Ref<ModifyColor> ObsBlock2ModifyColor;
    engine::Ref<ModifyColor> ObsBlock3ModifyColor;
    std::shared_ptr<engine::Material> SoundPointMat;
    std::shared_ptr<engine::Material> ObsBlock2Mat;
    std::shared_ptr<engine::Material> ObsBlock3Mat;

    // The draw of CalColorNoUse: seeded from the engine's source, so a seeded session
    // colours the road the same way every time (tests seed it themselves).
    std::mt19937 random{SessionSeed()};

private:
    static std::uint32_t SessionSeed();

    int m_lastColorIndex = 0;
};

}  // namespace game
