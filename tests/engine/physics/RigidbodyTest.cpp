/*
 * Steps rigid bodies through falling, resting, kinematic moves and wall contact, and checks
 * component fields and collider bounds. The fixture's bodies come from Runner, whose box is 1 m
 * tall and centred, so standing on a floor at y = 0 means y = 0.5. Steps runs frames as long as
 * the fixed step, so frame counts turn directly into simulated time. Gravity is set to 35
 * downwards before each fixture test, and the fall times depend on it. The last two tests build
 * their own engine and never step it.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physicstest;

namespace {

class RigidbodyTest : public ::testing::Test, protected PhysicsEnv {
protected:
    void SetUp() override { Physics::SetGravity({0, -35, 0}); }
};

TEST_F(RigidbodyTest, GravityIsReadBackExactly) {
    EXPECT_EQ(Physics::Gravity(), Vec3(0, -35, 0));
    Physics::SetGravity({0.1f, -9.81f, 1e-7f});
    EXPECT_EQ(Physics::Gravity(), Vec3(0.1f, -9.81f, 1e-7f));
}

// The logs sit on the two roads, not on the runner, so enters and exits are counted per road. The
// runner's box reaches 0.3 m behind its centre, which is why it leaves the road end at z = 10 only
// when the centre passes 10.3.
TEST_F(RigidbodyTest, FallsOffTheEndOfABoxAndLandsOnALowerOne) {
    // Upper road: top at y = 0 for z in [-5, 10]; lower road: top at y = -3 for z in [10, 40].
    auto* upper = SolidBox("Upper", {0, -0.1f, 2.5f}, {5, 0.2f, 15})->AddComponent<ContactLog>();
    auto* lower = SolidBox("Lower", {0, -3.1f, 25}, {5, 0.2f, 30})->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 0.5f, 0}, /*gravity*/ true);
    auto* script = runner->AddComponent<ScriptedXZ>();
    script->speed = 10.f;
    auto* body = runner->GetComponent<Rigidbody>();

    Steps(50);  // 5 m on: still on the upper road
    EXPECT_FLOAT_EQ(runner->GetTransform()->Position().y, 0.5f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_EQ(upper->Count("CollisionEnter"), 1);

    Steps(100);  // 15 m: fell off at z = 10.3 and landed
    Vec3 p = runner->GetTransform()->Position();
    EXPECT_GT(p.z, 14.f);
    EXPECT_NEAR(p.y, -2.5f, 1e-4f);
    EXPECT_EQ(body->Velocity().y, 0.f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_EQ(upper->Count("CollisionExit"), 1);
    EXPECT_EQ(lower->Count("CollisionEnter"), 1);
    EXPECT_EQ(lower->Count("CollisionExit"), 0);
}

TEST_F(RigidbodyTest, RestsWithoutJitterAndKeepsItsContact) {
    SolidBox("Road", {0, -0.1f, 0}, {5, 0.2f, 100});
    GameObject* runner = Runner({0, 2.f, 0}, true);
    auto* log = runner->AddComponent<ContactLog>();
    // The 1.5 m drop takes about 0.3 s (sqrt(2 * 1.5 / 35)), so after sixty steps the body has
    // long settled.
    Steps(60);
    const float rest = runner->GetTransform()->Position().y;
    EXPECT_NEAR(rest, 0.5f, 1e-4f);
    const uint64_t version = runner->GetTransform()->Version();
    Steps(200);
    // Compared exactly, unlike the landing height: even a tiny cycle of sinking and being pushed
    // out would fail here.
    EXPECT_EQ(runner->GetTransform()->Position().y, rest);
    EXPECT_EQ(runner->GetTransform()->Version(), version) << "a resting body is not even rewritten";
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_EQ(log->lastNormal, Vec3(0, 1, 0));
}

TEST_F(RigidbodyTest, FastFallDoesNotTunnelThroughAThinFloor) {
    struct Case {
        float height;
        float fixedStep;
    };
    // Impact speed is about sqrt(2 * 35 * height): 59 m/s from 50 m, or 1.2 m per step; 187 m/s
    // from 500 m, or 3.7 m per step; 84 m/s from 100 m, or 8.4 m per 0.1 s step. The floor is 0.2
    // m thick, so checking end positions alone could miss it.
    for (Case c : {Case{50.f, 0.02f}, Case{500.f, 0.02f}, Case{100.f, 0.1f}}) {
        SCOPED_TRACE(c.height);
        Time::SetFixedDeltaTime(c.fixedStep);
        GameObject* floor = SolidBox("Floor", {0, -0.1f, 0}, {5, 0.2f, 5});
        GameObject* runner = Runner({0, c.height, 0}, true);
        // About 20 s of game time; the longest fall, from 500 m, needs about 5.3 s.
        Steps(static_cast<int>(20.f / c.fixedStep));
        EXPECT_NEAR(runner->GetTransform()->Position().y, 0.5f, 1e-3f);
        // Removed at once, so the next case does not start with this runner and floor in the
        // world.
        GameObject::DestroyImmediate(runner);
        GameObject::DestroyImmediate(floor);
    }
    // Back to the step that other tests count on: 50 steps of 0.02 s make the one second in
    // VelocityAndFrozenAxes.
    Time::SetFixedDeltaTime(0.02f);
}

TEST_F(RigidbodyTest, KinematicToggleStopsAndResumesTheFall) {
    GameObject* runner = Runner({0, 10.f, 0}, true);
    auto* body = runner->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Steps(10);
    EXPECT_EQ(runner->GetTransform()->Position().y, 10.f);
    body->MovePosition({0, 20.f, 3});
    Steps(1);
    EXPECT_EQ(runner->GetTransform()->Position(), Vec3(0, 20.f, 3));
    body->SetIsKinematic(false);
    Steps(1);
    EXPECT_LT(runner->GetTransform()->Position().y, 20.f);
}

TEST_F(RigidbodyTest, VelocityAndFrozenAxes) {
    GameObject* o = Runner({0, 0, 0}, false);
    auto* body = o->GetComponent<Rigidbody>();
    body->SetVelocity({1, 0, 2});
    body->SetConstraints(kFreezePositionX | kFreezeRotation);
    Steps(50);
    Vec3 p = o->GetTransform()->Position();
    // The frozen axis ignores its velocity of 1 entirely, while z covers 2 m/s * 50 * 0.02 s = 2
    // m.
    EXPECT_EQ(p.x, 0.f);
    EXPECT_NEAR(p.z, 2.f, 1e-4f);
    EXPECT_TRUE(body->FreezeRotation());
}

TEST_F(RigidbodyTest, ScriptPushingIntoAWallIsPushedBackOut) {
    SolidBox("Road", {0, -0.1f, 0}, {5, 0.2f, 100});
    SolidBox("Wall", {1.5f, 1.f, 0}, {1, 2, 1});  // x in [1, 2]
    GameObject* runner = Runner({0, 0.5f, 0}, true);
    Steps(1);
    runner->GetTransform()->SetPosition({1.1f, 0.5f, 0});  // a lane change into the wall
    Steps(1);
    Vec3 p = runner->GetTransform()->Position();
    // At x = 1.1 the runner spans 0.8 to 1.4, so it is 0.4 m into the wall from the left but 2 m
    // below its top. The smaller push wins and ends at 1 - 0.3 = 0.7.
    EXPECT_NEAR(p.x, 0.7f, 1e-3f) << "pushed out sideways, not up onto the wall";
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
    auto* body = Runner({0, 0, 0})->GetComponent<Rigidbody>();
    LogCapture log;
    body->SetMass(-2.f);
    EXPECT_EQ(body->Mass(), 1.f);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "mass"));
}

TEST(PhysicsRegistrationTest, TemplatesSetColliderAndBodyFields) {
    PhysicsEnv env;
    auto& registry = ComponentRegistry::Instance();
    const ComponentType* boxType = registry.Find("BoxCollider");
    const ComponentType* bodyType = registry.Find("Rigidbody");
    ASSERT_NE(boxType, nullptr);
    ASSERT_NE(bodyType, nullptr);

    GameObject* o = GameObject::Create("Item");
    auto* box = static_cast<BoxCollider*>(o->AddComponent("BoxCollider"));
    auto* body = static_cast<Rigidbody*>(o->AddComponent("Rigidbody"));
    FieldReadContext ctx("test.json", "Item");
    registry.ReadFields(*boxType, *box, Json::parse(R"({"type":"BoxCollider","size":[1,2,3],"center":[0,1,0],"isTrigger":true})"), ctx);
    registry.ReadFields(*bodyType, *body,
                        Json::parse(R"({"type":"Rigidbody","mass":3,"useGravity":false,"isKinematic":true,"freezeRotation":true})"), ctx);
    EXPECT_EQ(box->Size(), Vec3(1, 2, 3));
    EXPECT_EQ(box->Center(), Vec3(0, 1, 0));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(body->Mass(), 3.f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(body->FreezeRotation());
    Json written = registry.WriteFields(*boxType, *box, {});
    EXPECT_EQ(written["size"], Json::array({1, 2, 3}));
    // The object is at the origin, so min is centre minus half size: (0, 1, 0) - (0.5, 1, 1.5).
    EXPECT_EQ(box->WorldBounds().min, Vec3(-0.5f, 0, -1.5f));
}

TEST(ColliderBoundsTest, ScaleAndQuarterTurnsGiveTheExactBox) {
    PhysicsEnv env;
    GameObject* o = GameObject::Create("Tile");
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({2, 1, 6});
    box->SetCenter({0, 0, 1});
    o->GetTransform()->SetPosition({10, 0, 0});
    // This turn takes local +z to world +x, so the scaled centre offset lands on x: 10 + 2 = 12.
    o->GetTransform()->SetEulerAngles({0, 90, 0});
    o->GetTransform()->SetLocalScale({2, 2, 2});
    Aabb b = box->WorldBounds();
    // Size 4 x 2 x 12 turned a quarter about y: 12 along x, centre (0,0,2) -> (2,0,0) offset.
    EXPECT_NEAR(b.Size().x, 12.f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 4.f, 1e-4f);
    EXPECT_NEAR(b.Center().x, 12.f, 1e-4f);
}

}  // namespace
