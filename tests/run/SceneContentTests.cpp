// The scene and template parts as the game loads them: booted through the game's own set-up
// to a live runner on the first song's road.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "FlowTestWorld.h"
#include "run/CameraManager.h"
#include "run/GameController.h"
#include "run/GameScene.h"
#include "run/SceneParts.h"

using namespace game;

namespace {

using flowtest::RunIsReady;

// Loads the Boot scene and steps the game until a run is ready, so the tests see objects with the
// values from the real scene data. A fatal failure in SetUp keeps the test body from running on a
// half-loaded game.
class LoadedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
        // The wait is limited to 60 seconds, and the end of the log is printed if the run does not
        // get ready.
        ASSERT_TRUE(world.StepUntil(RunIsReady, 60.f)) << world.LogTail(40);
    }
    flowtest::GameWorld world;
};

}  // namespace

// The effect has a material only if the shader named in the scene could be found, so a misspelt
// name shows up as a null material. Exactly one image effect on the camera means the pass was
// registered, and not twice.
TEST_F(LoadedRunTest, MainCameraDrawsThroughTheRunsImageEffect) {
    engine::GameObject* main = engine::GameObject::Find("Camera");
    ASSERT_NE(main, nullptr);
    auto* effect = main->GetComponent<CurvedEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->motionBlurMaterial, nullptr) << "the scene names a shader the renderer knows";
    EXPECT_EQ(effect->motionBlurMaterial->Shader(), engine::shader::kEdgeMotionBlur);
    EXPECT_EQ(main->GetComponent<engine::Camera>()->ImageEffects().size(), 1u);
}

TEST_F(LoadedRunTest, EndCameraPullsBackWhenItGoesLive) {
    CameraManager& rig = CameraManager::Instance();
    ASSERT_GE(rig.m_VirtualCameraList.size(), 2u);
    engine::VirtualCamera* end = rig.m_VirtualCameraList[1].Get();
    ASSERT_NE(end, nullptr);
    auto* animation = end->GetGameObject()->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // The rest offset is copied before the camera goes live, because the animation writes to
    // followOffset itself.
    const engine::Vec3 atRest = end->followOffset;

    rig.SetCamera(1);  // as the end sequence does
    EXPECT_TRUE(animation->IsPlaying());
    world.Steps(1.5f);
    // After 1.5 s the move is halfway back: 1.25 of the final 2.5 in z. The wider tolerance is for
    // a value read while it is still changing.
    EXPECT_NEAR(end->followOffset.y, atRest.y + 0.75f, 0.05f);
    EXPECT_NEAR(end->followOffset.z, atRest.z - 1.25f, 0.05f);
    world.Steps(2.f);
    // At 3.5 s the clip has ended, and the camera must stay at its last pose instead of returning
    // to the rest offset.
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(end->followOffset.z, atRest.z - 2.5f, 1e-3f);
    EXPECT_NEAR(end->viewAngles.x, 24.f, 1e-3f);
    // The main camera shows the live camera's pose: behind the runner by the pulled-back offset.
    engine::Transform* runner = end->follow.Get();
    ASSERT_NE(runner, nullptr);
    EXPECT_NEAR(rig.GetCamera()->GetTransform()->Position().z - runner->Position().z, end->followOffset.z, 0.05f);
}

// The money pile tilts the road camera: the camera that follows the runner shows it, and
// the map build's reset puts it back to the scene's pitch.
TEST_F(LoadedRunTest, RoadCameraTiltShowsOnTheFollowingCamera) {
    CameraManager& rig = CameraManager::Instance();
    engine::VirtualCamera* road = rig.m_CVC.Get();
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->follow.Get(), nullptr) << "the road camera follows the runner";
    // The pitch is read before any tilt, so it is the scene's own value and can be compared again
    // after the reset.
    const float restPitch = road->viewAngles.x;
    EXPECT_NEAR(rig.m_CameraRotaion.x, restPitch, 1e-3f) << "the rest tilt is the pitch the camera looks with";

    rig.SetOffset(1.f);
    world.Steps(0.1f);
    // A full offset of 1 gives the maximum tilt. It is checked in the camera's view angles and in
    // its transform, since the two have to agree.
    EXPECT_NEAR(road->viewAngles.x, rig.m_CameraRotaionMax.x, 1e-3f);
    EXPECT_NEAR(road->GetTransform()->LocalEulerAngles().x, rig.m_CameraRotaionMax.x, 1e-2f);

    rig.Reset();
    world.Steps(0.1f);
    EXPECT_NEAR(road->GetTransform()->LocalEulerAngles().x, restPitch, 1e-2f);
}

TEST_F(LoadedRunTest, ItemShadowsSortBeforeOtherBlendedThings) {
    int shadows = 0;
    for (engine::Renderer* renderer : engine::RenderWorld::Instance().Renderers(engine::RendererKind::Mesh)) {
        engine::GameObject* object = renderer->GetGameObject();
        // Only objects named Shadow that hang under a parent count as item shadows; the parent's
        // name is needed for the failure message too.
        if (object->Name() != "Shadow" || !object->GetTransform()->Parent()) continue;
        ++shadows;
        EXPECT_EQ(renderer->SortingOrder(), -1) << object->GetTransform()->Parent()->GetGameObject()->Name();
    }
    // Without this count the loop above would pass on a road that has no shadows at all.
    EXPECT_GT(shadows, 0) << "the first song's road carries money items";
}

// The vector holds the tiling in x and y and the offset in z and w. Scrolling may change only the
// offset: two seconds at 0.25 a second add 0.5 to w, while the tiling stays at 2 by 220.
TEST_F(LoadedRunTest, WaterUnderTheRoadScrollsKeepingItsTiling) {
    engine::GameObject* water = engine::GameObject::Find("Plane (1)");
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->GetComponent<uvAnimation>(), nullptr);
    auto* renderer = water->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    world.Frames(1);
    // This refers to the material the renderer draws with, so the second reading sees the scrolled
    // values; the vector before is a copy and keeps the old ones.
    const engine::Material& material = *renderer->SharedMaterials().at(0);
    ASSERT_NE(material.MainTexture(), nullptr);
    const engine::Vec4 before = material.GetVector("_MainTex_ST");
    world.Steps(2.f);
    const engine::Vec4 after = material.GetVector("_MainTex_ST");
    EXPECT_NEAR(after.w - before.w, 0.5f, 0.02f) << "a quarter of the texture a second";
    EXPECT_FLOAT_EQ(after.x, 2.f);
    EXPECT_FLOAT_EQ(after.y, 220.f);
}
