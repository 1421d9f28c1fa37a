/*
 * Boots the game, counts the ticks of one countdown, and checks that a pause holds it and a
 * continue lets it run on.
 */
#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "engine/core/GameObject.h"
#include "foundation/MyTimer.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/GameScene.h"

using namespace game;

namespace {

using flowtest::RunIsReady;

}  // namespace

// A countdown of the scene's countdown component holds while the player has the run paused
// and goes on when the run continues.
TEST(CountdownPauseTest, CountdownsHoldWhileTheRunIsPaused) {
    flowtest::GameWorld world;
    RunScreens::Instance().Reset();
    ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
    ASSERT_TRUE(world.StepUntil(RunIsReady, 60.f)) << world.LogTail(30);
    GameManager& flow = *GameManager::GetOrCreate();
    GameController::Find()->SetIsPlay(true);
    flow.StartGame();

    MyTimer* timer = engine::GameObject::Create("Countdowns")->AddComponent<MyTimer>();
    int events = 0;
    auto countdown = timer->StartTimer(10.f, 0.5f, [&](TimerHandler&, const TimeEventArgs&) { ++events; });
    // Ticks fall at 0.5 and 1.0 s, so 1.1 s gives two.
    world.Steps(1.1f);
    EXPECT_EQ(events, 2) << "running";

    flow.GamePause();
    ASSERT_TRUE(flow.PauseGame);
    // Without the pause these 2 s would add four more ticks.
    world.Steps(2.f);
    EXPECT_EQ(events, 2) << "paused";
    const float leftWhilePaused = countdown->mUpdateTime;

    flow.ContinueGame();
    // The countdown has now run 1.1 + 1.2 = 2.3 s, so the ticks at 1.5 and 2.0 s bring the count
    // to 4.
    world.Steps(1.2f);
    EXPECT_EQ(events, 4) << "continued";
    EXPECT_LT(countdown->mUpdateTime, leftWhilePaused);
}
