/*
 * Checks what surrounds the runner: skybox, fog and road per scene, the camera rig and the pooled
 * effects. The three fixtures build their objects in code inside a GameWorld, so the expected
 * numbers come from the tests and not from game data. Scene settings write to the shared
 * RenderSettings, which the tests read back. CameraManager and EffectManager are shared instances:
 * the camera fixture resets its manager before and after a test, and the effect fixture loads
 * templates before it fills the pools. Time is passed in by hand through Step and Update.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "FlowTestWorld.h"
#include "data/MyDataManager.h"
#include "run/CameraManager.h"
#include "run/EffectManager.h"
#include "run/SceneSetting.h"

using namespace game;

namespace {

// The material is registered under its name so that settings read from data can find it, and it is
// returned so that a test can compare the very same object.
std::shared_ptr<engine::Material> Mat(const std::string& name) {
    auto m = std::make_shared<engine::Material>("Unlit");
    engine::MaterialLibrary::Instance().Add(name, m);
    return m;
}

class SceneSettingTest : public ::testing::Test {
protected:
    flowtest::GameWorld world;
    // Members are built in the order they are declared, so the world exists before this object is
    // created in it. Swapping the two would create the object with no engine running.
    SceneSetting* setting = engine::GameObject::Create("Settings")->AddComponent<SceneSetting>();
};

}  // namespace

// Scene ids start at 1 and entries at 0, so id 2 of 3 is entry 1. An id outside the list, below or
// above, gives the first entry: id 3 of 2 is entry 0. Only an empty list gives -1, which callers
// have to check before they index.
TEST_F(SceneSettingTest, EntryForAnIdFallsBackToTheFirst) {
    struct Case {
        int id;
        size_t count;
        int entry;
    } cases[] = {{1, 3, 0}, {2, 3, 1}, {3, 3, 2}, {4, 3, 0}, {3, 2, 0}, {0, 2, 0}, {-5, 2, 0}, {1, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(SceneSetting::EntryIndex(c.id, c.count), c.entry) << c.id << " of " << c.count;
}

TEST_F(SceneSettingTest, SkyboxFogAndRoadPerSceneId) {
    auto sky1 = Mat("TestSky1"), sky2 = Mat("TestSky2"), road1 = Mat("TestRoad1"), road2 = Mat("TestRoad2");
    setting->m_SkyboxMaterialLst = {sky1, sky2};
    setting->m_RoadMaterialLst = {road1, road2};
    setting->m_FogColorLst = {Color32{255, 0, 0, 255}, Color32{0, 51, 255, 255}};
    // There are two skyboxes, so id 3 falls back to the first.
    setting->SetScene(3);
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky1);
    setting->SetScene(2);
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky2);
    setting->SetFogColor(2);
    // The second colour has a green of 51, which becomes 51 / 255 = 0.2 in the render settings.
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogColor().g, 51.f / 255.f);
    setting->SetFogColor(-1);  // no change
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogColor().b, 1.f);
    // A negative id means different things here: the scene loses its skybox, while the fog colour
    // above kept its last value.
    setting->SetScene(-1);
    EXPECT_EQ(engine::RenderSettings::Skybox(), nullptr);
    // With a third skybox but still only two roads, id 3 must fall back to the first road. The
    // entry has to be worked out from the road list's own length; the skybox count would give an
    // index past its end.
    setting->m_SkyboxMaterialLst.push_back(Mat("TestSky3"));
    EXPECT_EQ(setting->GetRoadMaterial(3), road1);
}

// The fog distances are added to the given position: at 100 the defaults of 30 and 63 give 130 and
// 163. A band narrower than 10 is widened, so a start of 100 and an end of 105 give an end of 110.
TEST_F(SceneSettingTest, FogFollowsTheRunnerWithAMinimumBand) {
    setting->SetFogPos(100.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogStartDistance(), 130.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogEndDistance(), 163.f);
    setting->m_Start = 100.f;
    setting->m_End = 105.f;
    setting->SetFogPos(0.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogEndDistance(), 110.f);
}

TEST_F(SceneSettingTest, ReadsThePlaySceneData) {
    engine::Json data = engine::Json::parse(R"({"skyboxes":["TestSkyA"],"roadMaterials":[],"fogColors":["#102030","bad",7],"fogStart":90,"fogEnd":140})");
    // The material has to be in the library before the settings are read, since the data refers to
    // it only by name.
    Mat("TestSkyA");
    setting->ReadSettings(data);
    ASSERT_EQ(setting->m_SkyboxMaterialLst.size(), 1u);
    ASSERT_EQ(setting->m_FogColorLst.size(), 1u);  // the bad entries are logged and skipped
    // The digits are read in pairs as red, green and blue, so the green of #102030 is 0x20.
    EXPECT_EQ(setting->m_FogColorLst[0].g, 0x20);
    EXPECT_FLOAT_EQ(setting->m_Start, 90.f);
    EXPECT_FLOAT_EQ(setting->m_End, 140.f);
    // An empty road list gives no material at all, because there is no first entry to fall back
    // to.
    EXPECT_EQ(setting->GetRoadMaterial(1), nullptr);
}

// With the setting off and the cloud not looked up yet, Greenc leaves it as it is, here hidden.
// With the setting on it finds the cloud, even though it is inactive, remembers it and keeps it
// hidden. Turning the setting off then shows the remembered cloud, so the same setting gives a
// different result before and after the first lookup.
TEST_F(SceneSettingTest, PlainBackgroundOffAndNeverFoundChangesNothing) {
    auto* cloud = engine::GameObject::Create("Cloud_scenes_2");
    cloud->SetActive(false);
    GreencFunction plain;
    plain.Greenc();
    EXPECT_FALSE(cloud->ActiveSelf());
    MyDataManager::SetUseGreenScene(true);
    plain.Greenc();
    EXPECT_EQ(plain.CS1.Get(), cloud);
    EXPECT_FALSE(cloud->ActiveSelf());
    MyDataManager::SetUseGreenScene(false);
    plain.Greenc();
    EXPECT_TRUE(cloud->ActiveSelf());
}

TEST_F(SceneSettingTest, RotaterRunGoesAndComesBack) {
    auto* obj = engine::GameObject::Create("Mover");
    obj->GetTransform()->SetLocalPosition({1.f, 0.f, 2.f});
    auto* mover = obj->AddComponent<RotaterRun>();
    mover->m_EndTime = 2.f;
    mover->m_EndPos = {0.f, 0.f, 4.f};
    // Start is called by hand, after the position and the end values are set, because the move is
    // measured from the place where the object stands.
    mover->Start();
    // Twenty steps of 0.1 s make up the end time of 2 s. The end position is an offset, so z goes
    // from 2 to 2 + 4 = 6, and the next 2 s bring it back to 2.
    for (int i = 0; i < 20; ++i) mover->Step(0.1f);
    EXPECT_NEAR(obj->GetTransform()->LocalPosition().z, 6.f, 1e-4);
    for (int i = 0; i < 20; ++i) mover->Step(0.1f);
    EXPECT_NEAR(obj->GetTransform()->LocalPosition().z, 2.f, 1e-4);
}

// ---------------------------------------------------------------- camera rig

namespace {

// CameraManager outlives a test, so it is replaced by a new one on both sides. That way it looks
// up the cameras the test has just built and does not hold on to those of a world that is gone.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override { CameraManager::Instance() = CameraManager(); }
    void TearDown() override { CameraManager::Instance() = CameraManager(); }

    // A rig of five cameras under each of "CMCamera" and "CMCamera_1".
    void BuildRig(float restPitch) {
        auto* main = engine::GameObject::Create("Camera");
        main->AddComponent<engine::Camera>();
        engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
        for (const char* rigName : {"CMCamera", "CMCamera_1"}) {
            auto* rig = engine::GameObject::Create(rigName);
            for (const char* name : {"RoadCamera", "EndCamera", "HappyCamera", "TurntableCamera", "CarCamera"}) {
                auto* cam = engine::GameObject::Create(name, rig->GetTransform());
                cam->AddComponent<engine::VirtualCamera>();
                // The pitch is set on the transform before the manager first looks at the camera,
                // so the manager can take it as the rest tilt.
                cam->GetTransform()->SetLocalEulerAngles({restPitch, 0.f, 0.f});
            }
        }
    }
    int LiveCount() const {
        int n = 0;
        // The comparison adds 1 per camera with the live priority, so a correct selection always
        // sums to 1.
        for (auto& c : CameraManager::Instance().m_VirtualCameraList) n += c->priority == CameraManager::kLivePriority;
        return n;
    }

    flowtest::GameWorld world;
};

}  // namespace

// Selecting a camera raises its priority and lowers the others. The rig has indices 0 to 4, so 5
// and -1 are out of range and must leave camera 2 live instead of leaving none.
TEST_F(CameraRigTest, SelectionLeavesOneLiveCameraAndIgnoresBadIndices) {
    BuildRig(10.f);
    CameraManager& rig = CameraManager::Instance();
    rig.SetCamera(2);
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_EQ(rig.m_VirtualCameraList[2]->priority, CameraManager::kLivePriority);
    rig.SetCamera(5);
    EXPECT_EQ(rig.LiveIndex(), 2);
    rig.SetCamera(-1);
    EXPECT_EQ(LiveCount(), 1);
}

// The offset is a share of the way from the rest pitch to the maximum: half of the way from 10 to
// 20 is 15. Reset returns to the pitch the rig was built with, not to 0.
TEST_F(CameraRigTest, TiltBlendsBetweenRestAndMaximum) {
    BuildRig(10.f);
    CameraManager& rig = CameraManager::Instance();
    rig.SetOffset(0.5f);
    EXPECT_NEAR(rig.m_CVC->GetGameObject()->GetTransform()->LocalEulerAngles().x, 15.f, 1e-3);
    rig.Reset();
    EXPECT_NEAR(rig.m_CVC->GetGameObject()->GetTransform()->LocalEulerAngles().x, 10.f, 1e-3);
}

// SetFollow without an index sets or clears the target on all the cameras; with an index it
// touches only that one.
TEST_F(CameraRigTest, FollowAndYaw) {
    BuildRig(0.f);
    CameraManager& rig = CameraManager::Instance();
    auto* target = engine::GameObject::Create("Runner")->GetTransform();
    rig.SetFollow(target);
    for (auto& c : rig.m_VirtualCameraList) EXPECT_EQ(c->follow.Get(), target);
    rig.SetFollow(nullptr);
    rig.SetFollow(3, target);
    EXPECT_EQ(rig.m_VirtualCameraList[3]->follow.Get(), target);
    EXPECT_EQ(rig.m_VirtualCameraList[2]->follow.Get(), nullptr);
    rig.SetCameraAngle(2, -30.f);
    EXPECT_FLOAT_EQ(rig.m_VirtualCameraList[2]->yaw, -30.f);
    rig.SetCameraAngle(7, 30.f);  // no such camera: nothing
}

// The channel chooses which of the two rigs is used, and the other one is switched off. Memory
// sets how far the cameras see: 60 with 1500 megabytes and 79 with 8000, except camera 3, which
// sees to 100 in both cases.
TEST_F(CameraRigTest, ChannelChoosesTheRigAndDeviceTheClipPlanes) {
    struct Case {
        std::string channel;
        int memory;
        const char* live;
        const char* off;
        float clip;
    } cases[] = {{"110_side", 8000, "CMCamera_1", "CMCamera", 79.f}, {"100", 1500, "CMCamera", "CMCamera_1", 60.f}};
    for (const Case& c : cases) {
        // Both cases share one world, so the manager and the rig of the previous case have to go
        // first. Find works by name and would otherwise return an old object.
        CameraManager::Instance() = CameraManager();
        for (const char* name : {"Camera", "UICamera", "CMCamera", "CMCamera_1"})
            while (auto* o = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(o);
        // Memory and channel are set before Init, which reads them to choose the rig and the clip
        // distances.
        world.host->SetSystemMemoryMegabytes(c.memory);
        MyDataManager::SetChannel(c.channel);
        BuildRig(0.f);
        CameraManager& rig = CameraManager::Instance();
        rig.Init();
        EXPECT_FALSE(engine::GameObject::Find(c.off)->ActiveSelf()) << c.channel;
        EXPECT_TRUE(engine::GameObject::Find(c.live)->ActiveSelf()) << c.channel;
        ASSERT_EQ(rig.m_FarClipLst.size(), 5u);
        EXPECT_EQ(rig.m_VirtualCameraList[0]->GetGameObject()->GetTransform()->Parent()->GetGameObject()->Name(), c.live);
        for (int i : {0, 1, 2, 4}) EXPECT_FLOAT_EQ(rig.m_FarClipLst[static_cast<size_t>(i)], c.clip) << c.channel << " camera " << i;
        EXPECT_FLOAT_EQ(rig.m_FarClipLst[3], 100.f);
        // The clip distance belongs to the selected camera, so selecting one has to pass its value
        // on to the main camera.
        rig.SetCamera(3);
        EXPECT_FLOAT_EQ(rig.GetCamera()->FarClipPlane(), 100.f);
    }
}

// With no rect to map into, the answer is the zero vector and nothing is read through the null
// pointer.
TEST_F(CameraRigTest, ViewportWithoutARectIsZero) {
    BuildRig(0.f);
    engine::Vec2 p = CameraManager::Instance().V3PosToViewport({1.f, 2.f, 3.f}, nullptr);
    EXPECT_EQ(p, engine::Vec2(0.f));
}

// This kind of shake may change only y, and must leave x and z to whatever else moves the object.
// When the time is used up, the object keeps the last height it was shaken to and does not return
// to 2.
TEST_F(CameraRigTest, UpShakeMovesOnlyUpAndKeepsTheLastOffset) {
    auto* obj = engine::GameObject::Create("Shaken");
    obj->GetTransform()->SetLocalPosition({1.f, 2.f, 3.f});
    auto* shake = obj->AddComponent<CameraShake>();
    shake->shakeTimeValue = 0.5f;
    shake->shakeAmount = 0.2f;
    shake->ShakeType = 1;
    shake->Shake(9);
    float lastY = 2.f;
    for (int i = 0; i < 20; ++i) {
        // The object is moved forward between steps, 20 * 0.1 = 2 in all, so z has to end at 5. A
        // shake that wrote back a stored start position would lose this motion.
        obj->GetTransform()->SetLocalPosition(obj->GetTransform()->LocalPosition() + engine::Vec3(0.f, 0.f, 0.1f));
        shake->Step(0.05f);
        engine::Vec3 p = obj->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 1.f);
        lastY = p.y;
    }
    // The 20 steps last 1 s, twice the shake time, and the remaining time must stop at 0 instead
    // of going negative.
    EXPECT_FLOAT_EQ(shake->shake, 0.f);
    EXPECT_NEAR(obj->GetTransform()->LocalPosition().z, 5.f, 1e-4);  // z follows what else moves it
    shake->Step(0.05f);
    // A further step after the end must not move the object again.
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalPosition().y, lastY);
}

// ---------------------------------------------------------------- effects

namespace {

// Gives every effect type a small template made in memory, so the tests need no effect assets.
// PreLoadEffect comes last because it fills the pools with copies of the templates set before it.
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        effects::EffectManager& m = effects::EffectManager::Instance();
        m.ResourceLoad();
        for (int t = 0; t < effects::kEffectTypeCount; ++t) {
            auto type = static_cast<effects::EffectType>(t);
            world.engine->TemplateCache().Add("TestEffect/" + std::to_string(t), engine::Json{{"name", "Fx" + std::to_string(t)}});
            m.SetTemplate(type, world.engine->TemplateCache().Load("TestEffect/" + std::to_string(t)));
        }
        m.PreLoadEffect();
    }
    effects::EffectManager& M() { return effects::EffectManager::Instance(); }
    flowtest::GameWorld world;
};

}  // namespace

// The pool size is set per type, here 5, 2 and 1, and right after the preload all the copies are
// idle.
TEST_F(EffectTest, PoolsFollowTheTable) {
    EXPECT_EQ(M().IdleCount(effects::EffectType::Effect_GetMoney1), 5u);
    EXPECT_EQ(M().IdleCount(effects::EffectType::Effect_Guangbo), 2u);
    EXPECT_EQ(M().IdleCount(effects::EffectType::Effect_HeartSence), 1u);
}

// Exclusive effects share one place on the screen: starting the wind hides the emoticon at once,
// without waiting for an Update. The money effect is not exclusive, so it neither hides another
// effect nor is hidden. An effect is shown as long as its m_GO is set.
TEST_F(EffectTest, ExclusiveEffectsReplaceEachOtherOthersNever) {
    auto first = M().PlayEffect(effects::EffectType::Effect_Emoticion1, {}, 0.f);
    ASSERT_TRUE(first && first->m_GO);
    auto money = M().PlayEffect(effects::EffectType::Effect_GetMoney1, {}, 0.f);
    EXPECT_TRUE(first->m_GO) << "a non-exclusive effect hides nothing";
    auto second = M().PlayEffect(effects::EffectType::Effect_Wind, {}, 0.f);
    EXPECT_FALSE(first->m_GO);
    EXPECT_EQ(M().IdleCount(effects::EffectType::Effect_Emoticion1), 1u) << "back in its pool at once";
    EXPECT_TRUE(second->m_GO);
    EXPECT_TRUE(money->m_GO);
}

// The lifetime starts when the effect appears, not when it is requested. Three steps of 0.125 s
// are short of the 0.5 s delay and the fourth shows it. It then stays through 15 steps, 1.875 s,
// and ends on the sixteenth, at 2 s.
TEST_F(EffectTest, DelayThenFullLifetime) {
    auto e = M().PlayEffect(effects::EffectType::Effect_DoorAdd, {0.f, 1.f, 7.f}, 0.5f);
    ASSERT_TRUE(e);
    // Steps of 1/8 s add up exactly.
    for (int i = 0; i < 3; ++i) M().Update(0.125f);
    EXPECT_FALSE(e->m_GO);
    M().Update(0.125f);
    ASSERT_TRUE(e->m_GO);
    EXPECT_FLOAT_EQ(e->m_GO->GetTransform()->LocalPosition().z, 7.f);
    for (int i = 0; i < 15; ++i) M().Update(0.125f);
    EXPECT_TRUE(e->m_GO);
    M().Update(0.125f);
    EXPECT_FALSE(e->m_GO);
    EXPECT_EQ(M().PlayingCount(), 0u) << "an ended effect leaves the list";
}

TEST_F(EffectTest, LongLivedAndDryPools) {
    auto glow = M().PlayEffect(effects::EffectType::Effect_Guangbo, {}, 0.f);
    // This adds up to 1000 s, a tenth of the effect's lifetime.
    for (int i = 0; i < 100; ++i) M().Update(10.f);
    EXPECT_TRUE(glow->m_GO) << "10000 s unless hidden";
    glow->Hide();
    // Hide takes the object away, but the entry leaves the playing list only at the next Update,
    // and a step of 0 is enough for that.
    M().Update(0.f);
    EXPECT_EQ(M().PlayingCount(), 0u);

    std::vector<std::shared_ptr<effects::Effect>> played;
    // Six plays are more than the pool holds, so the last one gets a new copy instead of nothing.
    for (int i = 0; i < 6; ++i) played.push_back(M().PlayEffect(effects::EffectType::Effect_GetDiamond, {}, 0.f));
    for (auto& e : played) EXPECT_TRUE(e->m_GO);
    EXPECT_EQ(M().IdleCount(effects::EffectType::Effect_GetDiamond), 0u);
    // Two seconds end all six, and all of them go back to the pool, which has grown by one.
    M().Update(2.f);
    EXPECT_EQ(M().IdleCount(effects::EffectType::Effect_GetDiamond), 6u) << "the extra copy joins the pool";
}

TEST_F(EffectTest, MissingTemplatePlaysNothing) {
    // A separate manager is used because the shared one already has a template for every type.
    effects::EffectManager fresh;
    EXPECT_EQ(fresh.PlayEffect(effects::EffectType::Effect_Wind, {}, 0.f), nullptr);
}
