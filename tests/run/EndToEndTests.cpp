#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Json.h"
#include "FlowTestWorld.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/RunParts.h"
#include "run/Player.h"
#include "run/LadderRoad.h"
#include "run/RoadManager.h"
#include "services/ReportOutlets.h"
#include "services/ServicesStartup.h"

using namespace game;

namespace {

// Every ThinkingData event written so far, by name, with its properties.
std::vector<engine::Json> TrackedEvents(const std::filesystem::path& file, const std::string& name) {
    std::vector<engine::Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        engine::Json j = engine::Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (line.find("\"" + name + "\"") != std::string::npos) out.push_back(j);
    }
    return out;
}

bool Ready() {
    GameScene* loader = GameScene::Find();
    GameController* controller = GameController::Find();
    return loader && controller && loader->isHaveScene && !loader->IsLoading() && controller->HasLiveRunner();
}

}  // namespace

// Boot, tables, scene "Game", each song of the default catalogue loaded, started, run by the
// autopilot over the end ladder to the win, and the stored results checked.
TEST(WholeRoadTest, EverySongOfTheCatalogueFromBootToTheWin) {
    // No screens: the run settles its won runs itself.
    flowtest::GameWorld world(8000, app::TopLayer::Run, /*services=*/true);
    RunParts::SetAutoplay(true);

    ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
    ASSERT_TRUE(world.StepUntil(Ready, 60.f)) << world.LogTail(40);

    std::vector<SongData*> songs = SongDataManager::Instance().GetSongsBySortId();
    ASSERT_GE(songs.size(), 6u);
    GameManager& flow = *GameManager::GetOrCreate();
    int64_t balance = MyDataManager::DiamondCount();
    for (size_t i = 0; i < songs.size(); ++i) {
        SongData& song = *songs[i];
        SCOPED_TRACE("song " + std::to_string(song.SongId));
        if (flow.GetCurrentSongData()->SongId != song.SongId) {
            flow.InitCurrentSongData(song);
            ASSERT_TRUE(world.StepUntil(Ready, 60.f)) << world.LogTail(30);
        }
        ASSERT_EQ(GameController::Find()->m_Map->m_SongData.SongId, song.SongId);
        flow.StartGame();
        GameController::Find()->SetIsPlay(true);
        EXPECT_EQ(flow.Result(), RunResult::Playing);
        // The autopilot runs the road without a death; the end sequence starts when the
        // road's progress reaches 1 and climbs the end ladder to the win by itself.
        ASSERT_TRUE(world.StepUntil([&] { return flow.Result() == RunResult::Dead || (Player::Current() && Player::Current()->IsTrusteeshipMode()); }, 600.f))
            << world.LogTail(30);
        ASSERT_NE(flow.Result(), RunResult::Dead) << "the autopilot died at z " << GameController::Find()->RunnerZ();
        ASSERT_TRUE(world.StepUntil([] { return LadderRoad::Find() && LadderRoad::Find()->State() != LadderState::Ladder_Idle; }, 60.f));
        ASSERT_TRUE(world.StepUntil([&] { return flow.Result() == RunResult::Win; }, 60.f)) << world.LogTail(30);

        std::optional<RunFigures> figures = world.providers.run();
        ASSERT_TRUE(figures);
        EXPECT_EQ(figures->songId, song.SongId);
        EXPECT_EQ(figures->result, "win");
        EXPECT_GT(figures->money, 0);
        EXPECT_GE(figures->multiplier, 1);
        EXPECT_EQ(figures->stars, 3);
        EXPECT_GT(flow.m_diamondCount, 0);
        balance += flow.m_diamondCount;
        EXPECT_EQ(world.providers.diamondBalance(), balance);
        EXPECT_EQ(song.StarNum(), 3);
        SongData* next = SongDataManager::Instance().GetNextMusic(song);
        ASSERT_TRUE(next);
        EXPECT_TRUE(next->IsUnLock());
    }
    EXPECT_GT(MyDataManager::RankScore(), 0);
    EXPECT_EQ(MyDataManager::StarCount(), static_cast<int>(3 * songs.size()));

    // The analytics queues send one item per frame.
    world.Steps(2.f);
    std::vector<engine::Json> finishes = TrackedEvents(AnalyticsSdks::Instance().ThinkingData().File(), "game_finish");
    EXPECT_EQ(finishes.size(), songs.size());
    RunParts::SetAutoplay(false);
    AnalyticsSdks::Instance().Reset();
}
