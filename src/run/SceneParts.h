#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Material;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

// A hair shop's price sign: shows the price on its child "Text" and switches its sprite by
// whether the runner can pay (entry 0 of the names when it can, entry 1 when it cannot).
class SetHairImage : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_SP;
    engine::Ref<engine::TextMesh> m_TM;
    int m_Money = 0;
    std::vector<std::string> m_SpriteNameLst;

    void Start() override;
    void Update() override;
    void SetMoney(int Money);
    // The sprite named `spriteName` is the picture `image` of the sprite manager.
    static bool ShowsImage(const std::string& spriteName, const std::string& image);

private:
    void FindParts();
    std::string m_Requested;
};

// Gives the mesh renderer on its object a sorting order when it starts.
class SetLayer : public engine::Component {
public:
    int sortingOrder = 0;
    void Start() override;
};

// Scrolls a texture of one of its renderer's materials.
class uvAnimation : public engine::Component {
public:
    int materialIndex = 0;
    std::string textureName = "_MainTex";
    engine::Vec2 uvAnimationRate{1.f, 0.f};
    engine::Vec2 uvOffset{0.f, 0.f};

    void LateUpdate() override;
    void Step(float dt);
};

// An event list with its place in a scene sequence (kept for scene data; nothing reads one).
struct SceneEventData {
    std::vector<std::string> Event;
    int Index = 0;
    bool CanFixedUpdate = true;
    engine::Ref<engine::Transform> Ts;
};

// Base of the camera image effects: makes the material an effect draws through.
class PostEffectBase : public engine::Component {
public:
    // None without a shader or for one the renderer does not know; the material already made
    // from that shader when there is one; else a new material of the shader.
    static std::shared_ptr<engine::Material> CheckShaderAndCreateMaterial(const std::string& shader,
                                                                          std::shared_ptr<engine::Material> material);
};

// The run's image effect on the camera of its object, drawn through a material of
// `motionBlurShader`; without a material the picture passes unchanged.
class CurvedEffect : public PostEffectBase {
public:
    std::string motionBlurShader;
    std::shared_ptr<engine::Material> motionBlurMaterial;
    engine::Ref<engine::Camera> m_camera;

    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<engine::Material> Material();

private:
    int effectId_ = 0;
};

// Fits a UI particle system to the UI camera: its shape radius becomes the camera's
// orthographic size times the screen's aspect.
class UIEffectSetting : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> m_PS;
    void OnEnable() override;
};

// The component types above and the other small scene and camera parts, for the templates.
void RegisterScenePartComponents();

}  // namespace game
