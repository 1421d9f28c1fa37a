#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "data/MyDataManager.h"
#include "engine/audio/AudioSource.h"
#include "resources/SoundManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/Player.h"

using namespace game;

namespace {

using flowtest::RunIsReady;

// How far the road is ahead of the music, in seconds.
double RoadAhead() {
    engine::AudioSource* music = SoundManager::GetOrCreate()->MusicSource();
    return Player::Current()->RunTime() - music->Time();
}

}  // namespace

// The calibration's stored delay (milliseconds) holds between the road and the music from
// the start of a run, after a pause and after a revive.
TEST(MusicDelayTest, RoadRunsTheStoredDelayAheadOfTheMusic) {
    for (int stored : {0, 120, -80}) {
        SCOPED_TRACE("MusicDelayTime " + std::to_string(stored));
        flowtest::GameWorld world;
        RunScreens::Instance().Reset();
        MyDataManager::SetMusicDelayTime(stored);
        ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
        ASSERT_TRUE(world.StepUntil(RunIsReady, 60.f)) << world.LogTail(30);
        GameManager& flow = *GameManager::GetOrCreate();
        GameController& controller = *GameController::Find();
        const double expected = stored / 1000.0;

        flow.StartGame();
        controller.SetIsPlay(true);
        world.Steps(1.f);
        EXPECT_NEAR(RoadAhead(), expected, 0.02) << "from the start";

        flow.GamePause();
        world.Steps(0.5f);
        flow.ContinueGame();
        world.Steps(0.5f);
        EXPECT_NEAR(RoadAhead(), expected, 0.02) << "after a pause";

        world.Steps(2.f);
        controller.PlayerDeadCallback(false);
        world.Steps(0.5f);
        flow.GameRevive();
        world.Steps(0.5f);
        EXPECT_NEAR(RoadAhead(), expected, 0.02) << "after a revive";
        EXPECT_EQ(MyDataManager::MusicDelayTime(), stored) << "the stored value is kept";
    }
}
