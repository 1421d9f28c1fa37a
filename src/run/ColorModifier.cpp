/*
 * Recolours scene objects from palette gradients by one shared index. Modifiers register with the
 * live manager when they start, so the manager has to wake before them. The manager's SetColor
 * remembers the index and hands it to the registered modifiers, which write the key's colour into
 * materials, particles and trails. Changes that take several frames run as routines started from
 * there. The manager's object outlives scene loads, so its references can go empty and are tested
 * before use.
 */
#include "run/ColorModifier.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/GameLog.h"

namespace game {

namespace {

// A function static is built on first use, so it is ready whenever a component first asks for it.
engine::Ref<ModifyColorManager>& LiveManager() {
    static engine::Ref<ModifyColorManager> manager;
    return manager;
}

// The fog follows the palette only in the channel whose scenes were made for it.
constexpr const char* kFogChannel = "122_xinchangjing";

bool HasKey(const engine::Gradient& gradient, int index) {
    return index >= 0 && static_cast<size_t>(index) < gradient.keys.size();
}

}  // namespace

// ---------------------------------------------------------------- ModifyColor

void ModifyColor::Start() {
    ModifyColorManager* manager = ModifyColorManager::Find();
    if (!manager) {
        GameLog::Error("ModifyColor: no ModifyColorManager is alive, {0} stays unregistered", GetGameObject()->Name());
        return;
    }
    manager->Register(*this);
}

void ModifyColor::SetColor(int index) {
    // An index without a key leaves the whole object as it is, textures included.
    if (!HasKey(gradient, index)) return;
    engine::Color color = gradient.keys[static_cast<size_t>(index)].color;
    if (!materials.empty()) {
        // These lists run in parallel and may differ in length, so the shortest sets the limit:
        // three materials with two alphas colour two. The blend lists have their own limit, and a
        // material beyond it still gets its plain colour.
        size_t count = std::min({materials.size(), rendererColoPropertyName.size(), alphas.size(), useAlphas.size()});
        size_t blends = std::min({graduleColor.size(), graduleDuration.size(), graduleRangeName.size(),
                                  rendererColoPropertyOriName.size()});
        for (size_t i = 0; i < count; ++i) {
            // The alpha sticks for the rest of the call: particles and trails take it too.
            if (useAlphas[i]) color.a = alphas[i] / 255.f;
            const auto& mat = materials[i];
            if (!mat) continue;
            if (i < blends && graduleColor[i])
                StartRoutine(GraduleColor(mat, graduleDuration[i], graduleRangeName[i], rendererColoPropertyOriName[i], color));
            // The new colour goes into this property at once; with a blend, the second property
            // receives it when the routine ends.
            mat->SetColor(rendererColoPropertyName[i], color);
        }
    }
    // The palette index picks one texture for all the materials; it is not matched material by
    // material.
    if (!textures.empty() && !materials.empty() && static_cast<size_t>(index) < textures.size()) {
        const auto& tex = textures[static_cast<size_t>(index)];
        for (const auto& mat : materials) {
            if (!mat) continue;
            mat->SetTexture(engine::kMainTexProperty, tex);
            if (ChangeTexLerp) StartRoutine(_ChangeTexLerp(mat, "_ChangeValue", tex));
        }
    }
    size_t own = std::min(notShareMaterials.size(), notShareMaterialsPropertyName.size());
    for (size_t i = 0; i < own; ++i) {
        if (engine::Renderer* renderer = notShareMaterials[i].Get())
            if (auto mat = renderer->GetMaterial()) mat->SetColor(notShareMaterialsPropertyName[i], color);
    }
    for (const auto& system : particleSystems) {
        if (!system) continue;
        system->main.startColor = color;
        StartRoutine(ChangeColorOverLifetime(system, color));
    }
    for (const auto& trail : trailRenderers) {
        if (!trail) continue;
        // The same colour with alpha 0 at the other end lets the trail fade out without changing
        // its hue.
        engine::Color end = color;
        end.a = 0.f;
        trail->SetColorGradient(engine::Gradient::TwoColors(color, end));
    }
}

// The range grows by a fixed step per frame, but the end is set by elapsed time. In a long blend
// it reaches 0.99 after 55 steps and holds there, since 1.008 is not written. In a blend of 30
// frames it gets to about 0.54 and then jumps to 1. The parameters are taken by value because the
// routine outlives the call that started it.
engine::Routine ModifyColor::GraduleColor(std::shared_ptr<engine::Material> mat, float duration, std::string rangeName,
                                          std::string oriColorName, engine::Color endColor) {
    float range = 0.f;
    float elapsed = 0.f;
    mat->SetFloat(rangeName, range);
    for (;;) {
        elapsed += engine::Time::DeltaTime();
        range += kGraduleStep;
        if (range <= 1.f) mat->SetFloat(rangeName, range);
        if (elapsed >= duration) {
            mat->SetFloat(rangeName, 1.f);
            // The finished colour becomes the starting colour of the next blend.
            mat->SetColor(oriColorName, endColor);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ModifyColor::_ChangeTexLerp(std::shared_ptr<engine::Material> mat, std::string name,
                                            std::shared_ptr<engine::Texture> tex) {
    float value = 0.f;
    for (;;) {
        value += kTexLerpStep;
        // Written before the test, so the last value lies slightly above 1. That takes about ten
        // frames, whatever their length.
        mat->SetFloat(name, value);
        if (value > 1.f) {
            // The new texture is stored as the old one for the next change.
            mat->SetTexture("_CacheTex", tex);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ModifyColor::ChangeColorOverLifetime(engine::Ref<engine::ParticleSystem> particleSystem, engine::Color c) {
    if (!particleSystem || !particleSystem->colorOverLifetime.enabled) co_return;
    // The engine's gradient keys carry their alpha, so its keys are the alpha keys: one per frame.
    for (size_t k = 0;; ++k) {
        // Fetched again after each wait, since the system may have been destroyed in between.
        engine::ParticleSystem* system = particleSystem.Get();
        if (!system) co_return;
        auto& keys = system->colorOverLifetime.color.keys;
        if (k >= keys.size()) co_return;
        if (keys[k].color.a > 0.f) {
            engine::Color clear = c;
            clear.a = 0.f;
            engine::Color peak = c;
            peak.a = 0.96f;
            // The walk goes on over the new keys. If key 0 was visible, key 1 is now the 0.96 peak
            // and sets the same gradient again, key 2 is clear and changes nothing, and the
            // routine ends at index 3.
            system->colorOverLifetime.color = engine::Gradient{{{0.f, clear}, {0.145f, peak}, {1.f, clear}}};
        }
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- ModifyColorManager

ModifyColorManager* ModifyColorManager::Find() { return LiveManager().Get(); }

void ModifyColorManager::Awake() {
    // The manager that woke last holds the slot.
    LiveManager() = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ModifyColorManager::OnDestroy() {
    // The test keeps an older manager from clearing the slot of a newer one.
    if (LiveManager().Get() == this) LiveManager() = nullptr;
}

// A later modifier with the same flag takes over the role, while the earlier one stays in the list
// and is still recoloured.
void ModifyColorManager::Register(ModifyColor& modifier) {
    ModifyColorList.emplace_back(&modifier);
    if (modifier.IsForPlayer) PlayerModifyColor = &modifier;
    if (modifier.IsForFog) FogModifyColor = &modifier;
    // One of the three block roles at most, the first flag winning.
    if (modifier.IsForSoundPoint2)
        SoundPoint2ModifyColor = &modifier;
    else if (modifier.IsForObsBlock2)
        ObsBlock2ModifyColor = &modifier;
    else if (modifier.IsForObsBlock3)
        ObsBlock3ModifyColor = &modifier;
}

void ModifyColorManager::SetColor(int index) {
    // Remembered even when no palette has such a key; SetPlayerColorLastIndex uses it again.
    m_lastColorIndex = index;
    for (const auto& modifier : ModifyColorList)
        if (modifier) modifier->SetColor(index);
    ModifyColor* fog = FogModifyColor.Get();
    if (MyDataManager::OtherChannel() == kFogChannel && engine::RenderSettings::Fog() && fog && HasKey(fog->gradient, index))
        engine::RenderSettings::SetFogColor(fog->gradient.keys[static_cast<size_t>(index)].color);
}

void ModifyColorManager::SetPlayerColorLastIndex() {
    // Goes through the list and not PlayerModifyColor, so several player modifiers are all
    // covered.
    for (const auto& modifier : ModifyColorList)
        if (modifier && modifier->IsForPlayer) modifier->SetColor(m_lastColorIndex);
}

void ModifyColorManager::InitObsBlockColor(int index) {
    ModifyColor* block2 = ObsBlock2ModifyColor.Get();
    ModifyColor* block3 = ObsBlock3ModifyColor.Get();
    // Scene data error: logged rather than crashing the run.
    if (!block2 || !block3 || !m_ObsBlock2Mat || !m_ObsBlock3Mat || !HasKey(block2->gradient, index) ||
        !HasKey(block3->gradient, index)) {
        GameLog::Error("ModifyColorManager: obstacle-block colour {0} has no modifier, material or palette key", index);
        return;
    }
    // Reached when both materials and both keys exist, so the two blocks change together or not at
    // all.
    m_ObsBlock2Mat->SetColor(engine::kColorProperty, block2->gradient.keys[static_cast<size_t>(index)].color);
    m_ObsBlock3Mat->SetColor(engine::kColorProperty, block3->gradient.keys[static_cast<size_t>(index)].color);
}

void ModifyColorManager::CalculateNextColors() {
    // The drawn index becomes the next one to avoid, so two draws in a row differ.
    LastColorIndexInChangeColorShow = CalColorNoUse(LastColorIndexInChangeColorShow);
    auto make = [this](const char* name) {
        auto mat = std::make_shared<engine::Material>(toonShaderName, name);
        if (m_soundPointMat) {
            // Copies the template's values by their type, with textures as the remaining case.
            // Each call of make gives a separate material, so recolouring one leaves the others
            // alone.
            for (const auto& [property, value] : m_soundPointMat->Values())
                std::visit([&, &property = property](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, engine::Color>) mat->SetColor(property, v);
                    else if constexpr (std::is_same_v<V, float>) mat->SetFloat(property, v);
                    else if constexpr (std::is_same_v<V, int>) mat->SetInt(property, v);
                    else if constexpr (std::is_same_v<V, engine::Vec4>) mat->SetVector(property, v);
                    else mat->SetTexture(property, v);
                }, value);
        }
        return mat;
    };
    SoundPointMat = make("SoundPointMat");
    ObsBlock2Mat = make("ObsBlock2Mat");
    ObsBlock3Mat = make("ObsBlock3Mat");
}

// Draws evenly from 0 to 2 without the last index: after 1 the choice is 0 or 2. A last index
// outside that range leaves all three. There are at least two candidates, so the subtraction below
// cannot wrap.
int ModifyColorManager::CalColorNoUse(int lastColorIndex) {
    std::vector<int> candidates;
    for (int i = 0; i < 3; ++i)
        if (i != lastColorIndex) candidates.push_back(i);
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    return candidates[pick(random)];
}

std::uint32_t ModifyColorManager::SessionSeed() {
    // A manager can be built without an engine; it then takes its seed from the system's random
    // device.
    if (engine::Engine::Exists()) return engine::Engine::Instance().GetRandom().NextUInt();
    return std::random_device{}();
}

}  // namespace game
