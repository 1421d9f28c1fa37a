/*
 * Exercises layer masks, ray casts and the matrix of layer pairs that ignore each other. The mask
 * rule is checked alone from a table, then through rays fired along +z at three boxes in a row.
 * Casts see changes to objects at once, while the contacts in the matrix test need physics steps
 * to appear. Layer 31 links the parts: no mask can select it, yet it still takes part in contacts.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physicstest;

namespace {

struct MaskCase {
    int32_t mask;
    int layer;
    bool counts;
};

TEST(LayerMaskTest, SignedTestOfOneLayerBit) {
    // The signed reading explains the rows for layer 31: masking with the sign bit leaves a
    // negative number, not one above zero, even when the mask is -1. Layers 32 and -1 lie outside
    // the 32 bits and must give false, since shifting by them is undefined in C++.
    const MaskCase cases[] = {
        {1 << 27, 27, true},
        {1 << 27, 28, false},
        {1 << 28, 28, true},
        {(1 << 27) | (1 << 28), 27, true},
        {(1 << 27) | (1 << 28), 28, true},
        {~(1 << 27), 27, false},
        {~(1 << 27), 28, true},
        {static_cast<int32_t>(1u << 31), 31, false},  // the sign bit: never counts
        {-1, 31, false},
        {-1, 30, true},
        {-1, 0, true},
        {0, 0, false},
        {-1, 32, false},
        {-1, -1, false},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(LayerInMask(c.mask, c.layer), c.counts) << "mask " << c.mask << " layer " << c.layer;
}

class RaycastTest : public ::testing::Test, protected PhysicsEnv {
protected:
    // Three boxes ahead of the origin on z = 5, 10, 15, on layers 27, 28, 31.
    void SetUp() override {
        // Unit boxes, so a ray from the origin meets their near faces at z = 4.5, 9.5 and 14.5.
        near_ = SolidBox("Near", {0, 0, 5}, Vec3(1.f));
        mid_ = SolidBox("Mid", {0, 0, 10}, Vec3(1.f));
        far_ = SolidBox("Far", {0, 0, 15}, Vec3(1.f));
        near_->SetLayer(27);
        mid_->SetLayer(28);
        far_->SetLayer(31);
    }
    // last_ changes only on a hit; after "none" it still holds the earlier one.
    const char* FirstHit(int32_t mask, float length = 100.f, QueryTriggers triggers = QueryTriggers::Collide) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, length, mask, hit, triggers)) return "none";
        last_ = hit;
        return hit.gameObject->Name().c_str();
    }
    GameObject *near_, *mid_, *far_;
    RaycastHit last_;
};

TEST_F(RaycastTest, NearestHitInMaskWithItsPointNormalAndDistance) {
    EXPECT_STREQ(FirstHit(-1), "Near");
    EXPECT_FLOAT_EQ(last_.distance, 4.5f);
    EXPECT_EQ(last_.point, Vec3(0, 0, 4.5f));
    EXPECT_EQ(last_.normal, Vec3(0, 0, -1));
    EXPECT_EQ(last_.collider, near_->GetComponent<BoxCollider>());
    EXPECT_STREQ(FirstHit(1 << 28), "Mid");
    EXPECT_STREQ(FirstHit(~(1 << 27)), "Mid");
    EXPECT_STREQ(FirstHit(static_cast<int32_t>(1u << 31)), "none") << "layer 31 is never in a mask";
    EXPECT_STREQ(FirstHit(-1, 4.f), "none") << "too short";
    EXPECT_STREQ(FirstHit(-1, Physics::kInfinity), "Near");
}

TEST_F(RaycastTest, SkipsInactiveDisabledParkedAndOptionallyTriggers) {
    near_->SetActive(false);
    EXPECT_STREQ(FirstHit(-1), "Mid");
    mid_->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_STREQ(FirstHit(-1), "none") << "Far is on layer 31";
    mid_->GetComponent<BoxCollider>()->SetEnabled(true);
    mid_->GetTransform()->SetPosition(kParked);
    EXPECT_STREQ(FirstHit(-1), "none") << "parked right now, before any step";
    near_->SetActive(true);
    near_->GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_STREQ(FirstHit(-1), "Near");
    // Mid is still parked and Far cannot be selected by a mask, so ignoring Near's trigger leaves
    // nothing to hit.
    EXPECT_STREQ(FirstHit(-1, 100.f, QueryTriggers::Ignore), "none");
}

TEST_F(RaycastTest, LongRayOverASparseWorldAndRayFromInside) {
    // Parked objects make the occupied space 100 km wide; the cast must still be correct.
    for (int i = 0; i < 50; ++i) Item("Parked" + std::to_string(i), kParked);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, -50000}, {0, 0, 1}, 1e6f, -1, hit));
    EXPECT_EQ(hit.gameObject, near_);
    // Starts at Near's centre, so the next face ahead is Mid's at z = 9.5.
    EXPECT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100.f, -1, hit));
    EXPECT_EQ(hit.gameObject, mid_) << "a ray starting inside a box does not hit it";
}

TEST_F(RaycastTest, BadDirectionIsAnErrorNotAHit) {
    LogCapture log;
    RaycastHit hit;
    // A zero vector gives no direction to cast along.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10.f, -1, hit));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "ray cast"));
    EXPECT_EQ(hit.collider, nullptr);
}

TEST(LayerMatrixTest, IgnoredPairsGiveNoContactsAndAllInteractByDefault) {
    PhysicsEnv env;
    GameObject* item = env.Item("Money", {0, 0.5f, 0});
    // The layer goes on the child because that object holds the collider.
    item->Child(0)->SetLayer(27);
    auto* log = item->Child(0)->AddComponent<ContactLog>();
    GameObject* runner = env.Runner({0, 0.5f, 0});
    runner->SetLayer(31);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(27, 31));
    Physics::IgnoreLayerCollision(31, 27);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(27, 31)) << "symmetric";
    env.Steps(2);
    EXPECT_TRUE(log->counts.empty());
    // The two boxes have overlapped since the start, so lifting the ignore makes the next step
    // report an enter without any movement.
    Physics::IgnoreLayerCollision(27, 31, false);
    env.Steps(1);
    EXPECT_EQ(log->Count("TriggerEnter"), 1) << "the matrix is not a mask: layer 31 interacts";

    LogCapture errors;
    Physics::IgnoreLayerCollision(32, 0);
    EXPECT_TRUE(errors.Contains(LogChannel::Error, "outside 0..31"));
}

}  // namespace
