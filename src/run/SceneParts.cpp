/*
 * Drives small scene components that find a renderer, text, camera or particle system through
 * their own object and adjust it. The price sign polls the runner's money every frame and asks for
 * another picture only when the affordable state calls for it, while its text changes through
 * SetMoney. The texture scroller keeps its own running offset and writes it into a material after
 * the frame's updates. The camera effect registers a callback on enable and takes it back on
 * disable, with the id it was given as the link between the two. The function at the end binds the
 * types and their template fields to names and has to run before templates that use those names
 * are built.
 */
#include "run/SceneParts.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "resources/ResourceManager.h"
#include "resources/SpriteManager.h"
#include "run/CameraManager.h"
#include "run/GameController.h"

namespace game {

// ---------------------------------------------------------------- hair shop price sign

void SetHairImage::FindParts() {
    // Each lookup runs only while its reference is empty, so repeated calls cost little and a part
    // that was absent at an earlier call is still picked up later.
    if (!m_SP) m_SP = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (!m_TM) {
        if (engine::Transform* text = GetGameObject()->GetTransform()->Find("Text"))
            m_TM = text->GetGameObject()->GetComponent<engine::TextMesh>();
    }
}

void SetHairImage::Start() {
    FindParts();
    // Shows the price loaded from the template, or repeats the one from an earlier SetMoney call,
    // since both live in m_Money.
    SetMoney(m_Money);
}

void SetHairImage::SetMoney(int Money) {
    m_Money = Money;
    // The shop sets its price as it is shown, which may come before this sign's Start.
    FindParts();
    if (engine::TextMesh* text = m_TM.Get()) text->SetText(std::to_string(m_Money));
}

void SetHairImage::Update() {
    GameController* controller = GameController::Find();
    const IRunner* player = controller ? controller->m_player.get() : nullptr;
    engine::SpriteRenderer* sprite = m_SP.Get();
    if (!player || !sprite) return;
    // A price equal to the runner's money counts as affordable: with a price of 100, money of 100
    // picks entry 0 and money of 99 picks entry 1.
    const size_t wanted = player->Money() < m_Money ? 1 : 0;
    // A list with fewer than two names leaves the sprite alone for the state that has no entry.
    if (wanted >= m_SpriteNameLst.size()) return;
    const std::string& name = m_SpriteNameLst[wanted];
    const auto& shown = sprite->GetSprite();
    if (shown && ShowsImage(shown->name, name)) return;
    // A picture still on its way is not asked for again every frame.
    if (name == m_Requested) return;
    // Only the last name is remembered, so when the runner's money crosses the price and back, the
    // earlier picture can be asked for again.
    m_Requested = name;
    if (SpriteManager* sprites = SpriteManager::Find()) sprites->SetCoverImage(sprite, name);
}

bool SetHairImage::ShowsImage(const std::string& spriteName, const std::string& image) {
    // Covers fetched by name arrive as "covers/<name>.png".
    return spriteName == image || spriteName == ResourceManager::GetImagePath(image);
}

// ---------------------------------------------------------------- small scene parts

void SetLayer::Start() {
    if (auto* renderer = GetGameObject()->GetComponent<engine::Renderer>()) renderer->SetSortingOrder(sortingOrder);
}

void uvAnimation::LateUpdate() { Step(engine::Time::DeltaTime()); }

void uvAnimation::Step(float dt) {
    // The offset grows before the renderer is checked, so a disabled renderer resumes at the place
    // the scroll has reached by then. At the default rate of (1, 0), half a second adds 0.5 to x.
    uvOffset += uvAnimationRate * dt;
    auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    if (!renderer || !renderer->Enabled()) return;
    const auto& materials = renderer->GetMaterials();
    // An index outside the material list or an empty slot ends the step; the sign is tested before
    // the cast to an unsigned size.
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= materials.size() || !materials[materialIndex]) return;
    // Tiling and offset of a texture, as the "<name>_ST" vector (scale xy, offset zw): the
    // material's tiling stays, the offset moves.
    engine::Material& material = *materials[materialIndex];
    const std::string property = textureName + "_ST";
    // Only the tiling in x and y is taken from this vector. An offset stored in the material is
    // replaced by uvOffset, which starts from zero.
    const engine::Vec4 tiling = material.GetVector(property, engine::Vec4(1.f, 1.f, 0.f, 0.f));
    material.SetVector(property, engine::Vec4(tiling.x, tiling.y, uvOffset.x, uvOffset.y));
}

// ---------------------------------------------------------------- camera image effects

std::shared_ptr<engine::Material> PostEffectBase::CheckShaderAndCreateMaterial(const std::string& shader,
                                                                                std::shared_ptr<engine::Material> material) {
    if (shader.empty()) return nullptr;
    if (!engine::shader::IsKnown(shader)) return nullptr;
    // The effect asks for its material at every picture, so the existing one is handed back until
    // the shader name changes.
    if (material && material->Shader() == shader) return material;
    return std::make_shared<engine::Material>(shader, shader);
}

std::shared_ptr<engine::Material> CurvedEffect::Material() {
    // The result is stored even when it is null, so clearing motionBlurShader also lets go of the
    // old material.
    motionBlurMaterial = CheckShaderAndCreateMaterial(motionBlurShader, motionBlurMaterial);
    return motionBlurMaterial;
}

void CurvedEffect::OnEnable() {
    if (!m_camera) m_camera = GetGameObject()->GetComponent<engine::Camera>();
    engine::Camera* camera = m_camera.Get();
    // Without a material the picture would only be copied: the camera is left to draw
    // straight to the screen instead of paying for an off-screen pass.
    if (!camera || effectId_ != 0 || !Material()) return;
    // The callback holds a Ref instead of a bare pointer, so a picture drawn after this component
    // is gone finds null and returns.
    engine::Ref<CurvedEffect> self(this);
    // An effect that draws nothing (its material lost) leaves the picture unchanged.
    effectId_ = camera->AddImageEffect([self](const engine::RenderImage& source, engine::RenderImage& destination) {
        CurvedEffect* effect = self.Get();
        if (!effect) return;
        // The material is fetched anew for each picture, so a changed motionBlurShader takes
        // effect without enabling the component again.
        if (auto material = effect->Material()) engine::Graphics::Blit(source, destination, *material);
    });
}

void CurvedEffect::OnDisable() {
    // An id of 0 means not registered. It is reset even when the camera has gone, or the next
    // OnEnable would take the effect for registered and skip it.
    if (engine::Camera* camera = m_camera.Get(); camera && effectId_ != 0) camera->RemoveImageEffect(effectId_);
    effectId_ = 0;
}

void UIEffectSetting::OnEnable() {
    if (!m_PS) m_PS = GetGameObject()->GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* particles = m_PS.Get();
    CameraManager& rig = CameraManager::Instance();
    rig.Init();
    engine::Camera* ui = rig.GetUICamera();
    const int height = engine::Screen::Height();
    if (!particles || !ui || height <= 0) return;
    // With an orthographic size of 5 on a 1080 by 1920 screen the radius is 5 * 1080 / 1920 =
    // 2.8125. It is worked out on enable only, so a later change of screen size needs another
    // enable.
    particles->shape.radius = ui->OrthographicSize() * static_cast<float>(engine::Screen::Width()) / static_cast<float>(height);
}

// ---------------------------------------------------------------- registration

void RegisterScenePartComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The strings are the names templates refer to, so renaming one breaks the data that uses it.
    // Working state such as m_Requested or uvOffset is not registered and starts from its default.
    registry.Register<SetHairImage>("SetHairImage")
        .Field("m_Money", &SetHairImage::m_Money)
        .Field("m_SpriteNameLst", &SetHairImage::m_SpriteNameLst);
    registry.Register<SetLayer>("SetLayer").Field("sortingOrder", &SetLayer::sortingOrder);
    registry.Register<uvAnimation>("uvAnimation")
        .Field("materialIndex", &uvAnimation::materialIndex)
        .Field("textureName", &uvAnimation::textureName)
        .Field("uvAnimationRate", &uvAnimation::uvAnimationRate);
    registry.Register<PostEffectBase>("PostEffectBase");
    registry.Register<CurvedEffect>("CurvedEffect").Field("motionBlurShader", &CurvedEffect::motionBlurShader);
    registry.Register<UIEffectSetting>("UIEffectSetting");
}

}  // namespace game
