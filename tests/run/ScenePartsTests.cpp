/*
 * Checks the small parts that scenes and templates attach to objects: signs, sorting, scrolling
 * textures, image effects, interface particles, camera moves and rotation. Most tests create a
 * bare object in a fresh GameWorld, add the part and the components it works on, then step time or
 * call the part directly. Parts find their partners by object name or on their own object, so
 * names such as Text, UICamera and CMCamera have to match. Tests that go through the shared
 * CameraManager reset it before and after, so it keeps no camera from another world.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "FlowTestWorld.h"
#include "foundation/GlobalFunc.h"
#include "run/CameraManager.h"
#include "run/SceneParts.h"
#include "run/SceneSetting.h"

using namespace game;

namespace {

// A new fixture, and with it a new game world, is made for every test, so objects with the same
// name do not meet.
class ScenePartsTest : public ::testing::Test {
protected:
    flowtest::GameWorld world;
};

}  // namespace

TEST_F(ScenePartsTest, EveryPartIsATemplateType) {
    // The registry is asked by string, so a renamed or unregistered part fails here under its
    // name.
    for (const char* name : {"SetHairImage", "SetLayer", "uvAnimation", "PostEffectBase", "CurvedEffect", "UIEffectSetting"})
        EXPECT_NE(engine::ComponentRegistry::Instance().Find(name), nullptr) << name;
}

TEST_F(ScenePartsTest, HairPriceSignShowsThePriceAfterStartOrBefore) {
    auto* sign = engine::GameObject::Create("HairShopTap");
    engine::GameObject::Create("Text", sign->GetTransform())->AddComponent<engine::TextMesh>();
    auto* price = sign->AddComponent<SetHairImage>();
    // The shop sets its price as it is shown, which can come before the sign's Start.
    price->SetMoney(200);
    auto* text = sign->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->Text(), "200");
    // The frame lets Start run, which must not overwrite the price that was set before it.
    world.Frames(1);
    EXPECT_EQ(text->Text(), "200");
    price->SetMoney(500);
    EXPECT_EQ(text->Text(), "500");
}

// A sprite matches by its bare name: the folder and the ending of covers/hair_price_ok.png are
// ignored, which leaves hair_price_ok. Another name or an empty one shows nothing.
TEST_F(ScenePartsTest, HairPriceSignKnowsAFetchedCover) {
    struct Case {
        const char* sprite;
        bool shows;
    } cases[] = {{"hair_price_ok", true}, {"covers/hair_price_ok.png", true}, {"covers/hair_price_short.png", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(SetHairImage::ShowsImage(c.sprite, "hair_price_ok"), c.shows) << c.sprite;
}

TEST_F(ScenePartsTest, SetLayerSortsItsRenderer) {
    auto* obj = engine::GameObject::Create("Sign");
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    // The order is assigned after the part has been added, so it reaches the renderer with the
    // frame that follows.
    obj->AddComponent<SetLayer>()->sortingOrder = 7;
    world.Frames(1);
    EXPECT_EQ(renderer->SortingOrder(), 7);
}

// The offset is rate times time: 0.5 * 2 = 1 and -1 * 2 = -2. Step is called directly, so the
// times are exact and do not depend on frames. While the renderer is off the part goes on
// counting, to 2, but leaves the material at 1.
TEST_F(ScenePartsTest, UvAnimationScrollsOnlyAShownRenderer) {
    auto* obj = engine::GameObject::Create("Belt");
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
    auto* uv = obj->AddComponent<uvAnimation>();
    uv->uvAnimationRate = {0.5f, -1.f};
    uv->Step(2.f);
    const engine::Vec4 st = renderer->GetMaterial()->GetVector("_MainTex_ST");
    EXPECT_FLOAT_EQ(st.z, 1.f);
    EXPECT_FLOAT_EQ(st.w, -2.f);
    renderer->SetEnabled(false);
    uv->Step(2.f);
    EXPECT_FLOAT_EQ(uv->uvOffset.x, 2.f) << "the offset runs on";
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetVector("_MainTex_ST").z, 1.f) << "a hidden renderer keeps its offset";
}

// An empty or unknown shader gives no material. A given material is reused only if it already has
// the asked shader, so repeated calls do not create new ones; asking for Lit with an Unlit
// material gives a different one.
TEST_F(ScenePartsTest, ImageEffectMaterialFollowsItsShader) {
    EXPECT_EQ(PostEffectBase::CheckShaderAndCreateMaterial("", nullptr), nullptr);
    EXPECT_EQ(PostEffectBase::CheckShaderAndCreateMaterial("NoSuchShader", nullptr), nullptr);
    auto made = PostEffectBase::CheckShaderAndCreateMaterial("Unlit", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Shader(), "Unlit");
    EXPECT_EQ(PostEffectBase::CheckShaderAndCreateMaterial("Unlit", made), made) << "the material of that very shader is kept";
    EXPECT_NE(PostEffectBase::CheckShaderAndCreateMaterial("Lit", made), made);
}

TEST_F(ScenePartsTest, CurvedEffectWithoutAShaderAddsNoPass) {
    auto* obj = engine::GameObject::Create("Camera");
    auto* camera = obj->AddComponent<engine::Camera>();
    // The effect is enabled as soon as it is added, here with no shader named, and must not put a
    // pass on the camera.
    obj->AddComponent<CurvedEffect>();
    EXPECT_TRUE(camera->ImageEffects().empty());
}

TEST_F(ScenePartsTest, CurvedEffectRunsOnItsCameraWhileEnabled) {
    auto* obj = engine::GameObject::Create("Camera");
    auto* camera = obj->AddComponent<engine::Camera>();
    auto* effect = obj->AddComponent<CurvedEffect>();
    // The effect is switched off before the shader is named, because it registers its pass when it
    // is enabled; switching it on again makes it look at the new shader.
    effect->SetEnabled(false);
    effect->motionBlurShader = "Unlit";
    effect->SetEnabled(true);
    ASSERT_EQ(camera->ImageEffects().size(), 1u);
    engine::RenderImage source, destination;
    // The pass is run by hand on two empty images, and the effect must have its material
    // afterwards.
    camera->ImageEffects()[0](source, destination);
    ASSERT_NE(effect->motionBlurMaterial, nullptr);
    effect->SetEnabled(false);
    EXPECT_TRUE(camera->ImageEffects().empty());
    effect->SetEnabled(true);
    // Switching off and on again leaves one pass, so registrations do not pile up.
    EXPECT_EQ(camera->ImageEffects().size(), 1u);
}

// An orthographic size is half the height of the view. With 9.6 on a 1080 by 1920 screen, half the
// width is 9.6 * 1080 / 1920 = 5.4, and the particle radius takes that value.
TEST_F(ScenePartsTest, UiParticlesSpanTheUiCamerasWidth) {
    CameraManager::Instance() = CameraManager();
    world.engine->GetInput().SetScreen(1080, 1920, 160.f);
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* ui = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(9.6f);
    engine::GameObject::Create("RoadCamera", engine::GameObject::Create("CMCamera")->GetTransform())
        ->AddComponent<engine::VirtualCamera>();
    auto* obj = engine::GameObject::Create("Rain");
    auto* particles = obj->AddComponent<engine::ParticleSystem>();
    // The screen and the cameras are set up first because the radius is already in place when
    // AddComponent returns; no frame is stepped.
    obj->AddComponent<UIEffectSetting>();
    EXPECT_FLOAT_EQ(particles->shape.radius, 9.6f * 1080.f / 1920.f);
    CameraManager::Instance() = CameraManager();
}

TEST_F(ScenePartsTest, CameraSelectionPlaysTheCamerasOwnMove) {
    CameraManager::Instance() = CameraManager();
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    auto* rig = engine::GameObject::Create("CMCamera");
    std::vector<engine::GameObject*> cams;
    for (const char* name : {"RoadCamera", "EndCamera", "HappyCamera"}) {
        // The cameras are created in the order the manager numbers them, so cams[2] is the one
        // SetCamera(2) selects.
        cams.push_back(engine::GameObject::Create(name, rig->GetTransform()));
        cams.back()->AddComponent<engine::VirtualCamera>();
    }
    auto clip = engine::AnimationClip::Parse(
        engine::Json::parse(R"({"name": "Sweep", "curves": [{"path": "", "property": "position",
                               "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]})"),
        "sweep");
    auto* animation = cams[2]->AddComponent<engine::Animation>();
    animation->AddClip(clip);
    CameraManager::Instance().SetCamera(2);
    // The clip has to start with the selection itself, before any frame.
    EXPECT_TRUE(animation->IsPlaying("Sweep"));
    CameraManager::Instance() = CameraManager();
}

// The factor works on the original speed: 90 * 3 = 270. The reset eases back over one second, so
// at 0.5 s the speed lies between the two, and at 1.1 s it is exactly 90 again, with no overshoot.
TEST_F(ScenePartsTest, RotaterEasesBackToItsSpeed) {
    auto* obj = engine::GameObject::Create("Fan");
    auto* rotater = obj->AddComponent<Rotater>();
    rotater->m_oriRotateSpeed = {0.f, 90.f, 0.f};
    rotater->AddRotateSpeed(3.f);
    ASSERT_FLOAT_EQ(rotater->m_rotateSpeed.y, 270.f);
    rotater->ResetRotateSpeed(1.f);
    world.Steps(0.5f);
    EXPECT_GT(rotater->m_rotateSpeed.y, 90.f);
    EXPECT_LT(rotater->m_rotateSpeed.y, 270.f);
    world.Steps(0.6f);
    EXPECT_FLOAT_EQ(rotater->m_rotateSpeed.y, 90.f);
}

// The scale is the smaller of the width and height ratios, so the text fits the box both ways and
// keeps its proportions. Both are divided by the parent's scale of 2, which would otherwise
// enlarge the text again. Depth comes out as 0 because the box has none.
TEST_F(ScenePartsTest, SignTextIsScaledToFitItsBox) {
    auto* sign = engine::GameObject::Create("Sign");
    sign->GetTransform()->SetLocalScale({2.f, 2.f, 1.f});
    auto* obj = engine::GameObject::Create("Text", sign->GetTransform());
    auto* text = obj->AddComponent<engine::TextMesh>();
    text->SetText("A long door sign title");
    GlobalFunc::ChangeTextScale({4.f, 0.5f, 0.f}, obj);
    // The bounds are local and do not include the object's own scale, so they can be read after
    // the text has been scaled.
    const engine::Vec3 size = text->EstimatedLocalBounds().Size();
    const float expected = std::min(4.f / size.x / 2.f, 0.5f / size.y / 2.f);
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalScale().x, expected);
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalScale().y, expected);
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalScale().z, 0.f);
    // An empty text has no size to divide by, so the call has to leave the earlier scale alone.
    text->SetText("");
    GlobalFunc::ChangeTextScale({4.f, 0.5f, 0.f}, obj);
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalScale().x, expected) << "an empty text keeps its scale";
}
