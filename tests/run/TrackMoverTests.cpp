#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "run/TrackMover.h"

namespace {

using namespace game;

class TrackMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.randomSeed = 5;
        engine = std::make_unique<engine::Engine>(config);
        // The icon template names its component by this string, so the type must be registered
        // before a volley creates an icon.
        engine::ComponentRegistry::Instance().Register<TrackMover>("TrackMover");
        auto& library = engine->TemplateCache();
        engine::Json icon = {{"name", "Icon"}, {"components", engine::Json::array({{{"type", "TrackMover"}}})}};
        library.Add("Effect/ReceivedFX1", icon);
        library.Add("Effect/PointParticles", engine::Json{{"name", "Points"}});
        library.Add("Effect/ReceivedFX2", engine::Json{{"name", "Burst"}});
        target = engine::GameObject::Create("Counter")->GetTransform();
        // The flight test reads this distance of 40 back from its mover.
        target->SetPosition({0.f, 0.f, 40.f});
        auto& hooks = ResourceTrackMoverManager::Services();
        hooks = {};
        hooks.diamondTarget = [this] { return target.Get(); };
        hooks.playSound = [this](const std::string& name, float) { sounds.push_back(name); };
        manager = engine::GameObject::Create("Movers")->AddComponent<ResourceTrackMoverManager>();
    }
    void TearDown() override {
        // The hooks capture the fixture, so they must not outlive it.
        ResourceTrackMoverManager::Services() = {};
        engine.reset();
    }
    void Frames(int count, float dt = 0.05f) {
        for (int i = 0; i < count; ++i) engine->Step(dt);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Ref<engine::Transform> target;
    ResourceTrackMoverManager* manager = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(TrackMoverTest, VolleyLaunchesEveryFifteenHundredthsAndCallsBackAfterTheLastLanding) {
    int done = 0;
    // Launches are due at 0, 0.15 and 0.30 s. The checks at 0.12, 0.18, 0.27 and 0.35 s lie on
    // either side of them with a margin, so rounding in the summed steps cannot tip a check.
    manager->CreateDiamondOrReviveCoinTrackMover(0, 3, {0.f, 0.f, 0.f}, [&] { ++done; }, 0.f);
    EXPECT_EQ(manager->allTrackObj.size(), 1u);  // the first leaves at once
    Frames(12, 0.01f);  // 0.12 s
    EXPECT_EQ(manager->allTrackObj.size(), 1u);
    Frames(6, 0.01f);  // 0.18 s
    EXPECT_EQ(manager->allTrackObj.size(), 2u);
    Frames(9, 0.01f);  // 0.27 s
    EXPECT_EQ(manager->allTrackObj.size(), 2u);
    Frames(8, 0.01f);  // 0.35 s
    EXPECT_EQ(manager->allTrackObj.size(), 3u);
    EXPECT_EQ(done, 0);
    // Ten more seconds let all three icons land; the callback comes once for the volley, not once
    // for each icon.
    Frames(200);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->isOver);
    EXPECT_TRUE(manager->allTrackObj.empty());
    EXPECT_EQ(manager->PooledCount(manager->diamondObj), 3u);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "add_diamond");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "DiamondFly"), 3);
}

TEST_F(TrackMoverTest, ClearedVolleyLaunchesNoMoreAndStillCallsBack) {
    int done = 0;
    manager->CreateDiamondOrReviveCoinTrackMover(0, 5, {0.f, 0.f, 0.f}, [&] { ++done; }, 0.f);
    Frames(1);
    // Only 0.05 s has passed, so four of the five icons are still waiting to launch.
    manager->ClearAllTrackMover();
    EXPECT_TRUE(manager->allTrackObj.empty());
    // This half second covers the times of three more launches (0.15, 0.30 and 0.45 s), so an
    // empty list shows that the volley has stopped.
    Frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->allTrackObj.empty());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "DiamondFly"), 0);  // destroyed icons never land
}

TEST_F(TrackMoverTest, KindsWithoutATargetCallBackAtOnce) {
    struct Case {
        int type;
        bool withTarget;
    };
    // The order matters: the second case removes the diamond hook for the rest of the test, while
    // the first needs it present to show that type 1 does not use it.
    for (Case c : {Case{1, true}, Case{0, false}}) {
        if (!c.withTarget) ResourceTrackMoverManager::Services().diamondTarget = nullptr;
        int done = 0;
        manager->CreateDiamondOrReviveCoinTrackMover(c.type, 2, {0.f, 0.f, 0.f}, [&] { ++done; }, 0.f);
        EXPECT_TRUE(manager->allTrackObj.empty()) << c.type;
        Frames(10);
        EXPECT_EQ(done, 1) << c.type;
    }
}

TEST_F(TrackMoverTest, FlightTurnsTowardsItsTargetAndSpeedsUpPastAThird) {
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    auto* mover = icon->AddComponent<TrackMover>();
    mover->moveVelocity = 5.f;
    mover->maxVelocity = 12.f;
    mover->acceleration = 20.f;
    mover->rotateVelocity = 720.f;
    icon->GetTransform()->SetEulerAngles({0.f, 90.f, 0.f});  // facing +x, the target lies ahead in +z
    int landed = 0;
    mover->destroyEvent = [&] { ++landed; };
    mover->StartMove(target.Get(), EndType::UI_TF);
    EXPECT_FLOAT_EQ(mover->lastDistance, 40.f);
    EXPECT_NEAR(mover->startAngle, 90.f, 1e-3f);
    float top = 0.f;
    // At the top speed of 12, 40 units take over 3.3 s. The limit of 8 s leaves room for the turn
    // and the slower start, and still ends the loop if the icon never lands.
    for (int i = 0; i < 400 && !landed; ++i) {
        mover->Step(0.02f);
        top = std::max(top, mover->currentVelocity);
        EXPECT_LE(mover->currentVelocity, 12.f);
    }
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(top, 12.f);
    EXPECT_FALSE(mover->isStart);
    EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(TrackMoverTest, UiFlightWithoutTargetFinishesAtOnce) {
    auto* mover = engine::GameObject::Create("Icon")->AddComponent<TrackMover>();
    int landed = 0;
    mover->destroyEvent = [&] { ++landed; };
    // The event fires inside StartMove, with no step run, so destroyEvent has to be set before
    // this call.
    mover->StartMove(nullptr, EndType::UI_TF);
    EXPECT_EQ(landed, 1);
}

}  // namespace
