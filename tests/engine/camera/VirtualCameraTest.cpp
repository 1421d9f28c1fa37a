/*
 * Runs a camera brain against a few virtual cameras and checks the pose and field of view that
 * reach the real camera. The fixture builds the real camera and its brain; a test adds virtual
 * cameras, changes a priority, target or pose, and steps the engine in 0.1 s frames. A change
 * shows once a frame has run, so the pose checks come after a call to Frames.
 */
#include <gtest/gtest.h>

#include "../core/TestEngine.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"

using namespace engine;

namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterCameraComponents();
        GameObject* real = GameObject::Create("Main Camera");
        camera = real->AddComponent<Camera>();
        brain = real->AddComponent<CameraBrain>();
        // One second is ten frames of 0.1 s, so frame n of a blend is n tenths of its time; the
        // ease then shapes the motion within it.
        brain->defaultBlend = 1.f;
    }

    // The new camera is also the last one enabled, so at equal priority it wins over those made
    // before it.
    VirtualCamera* MakeVirtual(const char* name, int priority, const Vec3& position, float fov = 60.f) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(position);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    Vec3 CameraPosition() const { return brain->GetTransform()->Position(); }
    void Frames(int n) { env.Frames(n, 0.1f); }

    enginetest::TestEngine env;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityIsLiveAndTiesGoToTheLastEnabled) {
    VirtualCamera* low = MakeVirtual("Low", 5, {1, 0, 0});
    VirtualCamera* high = MakeVirtual("High", 20, {2, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(2, 0, 0))) << "the first live camera is a cut";

    VirtualCamera* twin = MakeVirtual("Twin", 20, {3, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), twin);
    // Off and on again makes High the most recently enabled of the two at 20, which takes the lead
    // back from Twin.
    high->SetEnabled(false);
    high->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);

    // An inactive object drops out in spite of its priority of 20; with Twin down to 1, Low leads
    // with 5.
    high->GetGameObject()->SetActive(false);
    twin->priority = 1;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
}

TEST_F(VirtualCameraTest, PrioritySwitchBlendsAndIsHalfWayAtHalfTheBlend) {
    VirtualCamera* a = MakeVirtual("A", 10, {0, 0, 0}, 40.f);
    a->GetTransform()->SetEulerAngles({0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 5, {10, 4, 0}, 80.f);
    b->GetTransform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.f);

    b->priority = 30;
    Frames(5);  // 0.5 s of a 1 s in-out blend
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(5, 2, 0))) << "symmetric ease: half way";
    // Half way from 40 to 80 is 60, and the turn from 0 to 90 degrees stands at 45.
    EXPECT_NEAR(camera->FieldOfView(), 60.f, 1e-3f);
    EXPECT_NEAR(brain->GetTransform()->EulerAngles().y, 45.f, 1e-2f);

    Frames(2);
    float atSeven = CameraPosition().x;
    EXPECT_GT(atSeven, 5.f);
    EXPECT_LT(atSeven, 10.f);
    // Eleven frames in all, 1.1 s, so rounding in the summed 0.1 s steps can't leave the blend a
    // hair short of its end.
    Frames(4);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(10, 4, 0)));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 80.f);
}

TEST_F(VirtualCameraTest, SwitchingBackMidBlendStartsWhereTheCameraIs) {
    VirtualCamera* a = MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 5, {10, 0, 0});
    Frames(1);
    b->priority = 30;
    Frames(5);
    Vec3 halfWay = CameraPosition();
    a->priority = 40;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    // The new blend runs from x = 5 back to 0. A linear one would cover 0.5 in its first tenth and
    // the ease starts slower, so the step stays under 0.5.
    EXPECT_LT(glm::length(CameraPosition() - halfWay), 0.5f) << "no jump back to B's pose";
    EXPECT_LT(CameraPosition().x, halfWay.x);
    Frames(10);
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(0, 0, 0)));
}

TEST_F(VirtualCameraTest, ZeroBlendCuts) {
    brain->defaultBlend = 0.f;
    MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 5, {10, 0, 0});
    Frames(1);
    b->priority = 30;
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(10, 0, 0)));
}

TEST_F(VirtualCameraTest, FollowOffsetInTargetOrWorldSpaceWithYaw) {
    GameObject* runner = GameObject::Create("Runner");
    runner->GetTransform()->SetPosition({0, 0, 100});
    runner->GetTransform()->SetEulerAngles({0, 90, 0});  // facing +x
    VirtualCamera* chase = MakeVirtual("Chase", 10, {0, 0, 0});
    chase->follow = runner->GetTransform();
    chase->followOffset = {0, 5, -8};
    Frames(1);
    // After the turn of 90 degrees the target's local -z points to world -x, so the offset (0, 5,
    // -8) becomes (-8, 5, 0) and is added to (0, 0, 100).
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(-8, 5, 100))) << "behind the runner, as it turns";
    EXPECT_NEAR(brain->GetTransform()->EulerAngles().y, 90.f, 1e-2f);

    // In world space the target's own turn no longer counts; the yaw of 90 supplies the same turn,
    // hence the same position.
    chase->offsetSpace = FollowOffsetSpace::World;
    chase->yaw = 90.f;
    Frames(1);
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(-8, 5, 100))) << "world offset turned by the yaw";

    chase->yaw = 0.f;
    chase->lookAt = runner->GetTransform();
    runner->GetTransform()->SetPosition({0, 0, 50});
    Frames(1);
    // With no yaw the offset is added as it is: (0, 0, 50) + (0, 5, -8).
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(0, 5, 42)));
    Vec3 forward = brain->GetTransform()->Forward();
    // Target minus camera, (0, 0, 50) - (0, 5, 42); a dot product near 1 between unit vectors
    // means the same direction.
    Vec3 expected = glm::normalize(Vec3(0, -5, 8));
    EXPECT_NEAR(glm::dot(forward, expected), 1.f, 1e-4f) << "looks at the target";

    GameObject::Destroy(runner);
    Frames(2);  // the follow target is gone: the camera stays where it was
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(0, 5, 42)));
}

TEST_F(VirtualCameraTest, ForcedPositionIsACutEvenMidBlend) {
    MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 5, {10, 0, 0});
    Frames(1);
    b->priority = 30;
    Frames(3);
    // The cut proves something only if a blend is under way, here after 0.3 s of 1 s.
    ASSERT_TRUE(brain->IsBlending());
    b->ForceCameraPosition({7, 7, 7}, math::FromEuler({0, 180, 0}));
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(7, 7, 7)));
    EXPECT_NEAR(brain->GetTransform()->EulerAngles().y, 180.f, 1e-2f);
    Frames(1);
    EXPECT_TRUE(math::NearlyEqual(CameraPosition(), Vec3(7, 7, 7))) << "no follow target: it stays";
}

TEST_F(VirtualCameraTest, TemplatesReadBothComponents) {
    env.engine->TemplateCache().Add("Scene/Cams", Json::parse(R"({
        "name": "Rig", "children": [
          {"name": "Target", "position": [0, 0, 20]},
          {"name": "Cam", "components": [ {"type": "VirtualCamera", "priority": 12, "follow": "Target",
              "followOffset": [0, 3, -6], "offsetSpace": "world", "fieldOfView": 50} ] },
          {"name": "Real", "components": [ {"type": "Camera"}, {"type": "CameraBrain", "defaultBlend": 0.5, "blendEase": "linear"} ] } ] })"));
    GameObject* rig = Templates::Instantiate("Scene/Cams");
    ASSERT_NE(rig, nullptr);
    brain->GetGameObject()->SetActive(false);
    Frames(1);
    Transform* real = rig->GetTransform()->Find("Real");
    // The name Target resolves to the sibling inside the rig: (0, 0, 20) + (0, 3, -6).
    EXPECT_TRUE(math::NearlyEqual(real->Position(), Vec3(0, 3, 14)));
    EXPECT_FLOAT_EQ(real->GetComponent<Camera>()->FieldOfView(), 50.f);
    EXPECT_FLOAT_EQ(real->GetComponent<CameraBrain>()->defaultBlend, 0.5f);
    ASSERT_NE(Templates::Instantiate(*rig), nullptr) << "copies write what they read";

    env.engine->TemplateCache().Add("Scene/Bad", Json::parse(R"({"components": [ {"type": "VirtualCamera", "offsetSpace": "sideways"} ]})"));
    // The capture has to be in place before the call that logs. An unknown word fails the whole
    // template instead of falling back to a default space.
    LogCapture capture;
    EXPECT_EQ(Templates::Instantiate("Scene/Bad"), nullptr);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "offsetSpace: expected \"target\" or \"world\""));
}

}  // namespace
