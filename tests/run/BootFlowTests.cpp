/*
 * Drives the game from its Boot scene through loading, play, pause, death, revive and failed
 * loads. The first tests call start-up helpers directly with tables of cases. The later ones share
 * a fixture that loads Boot and steps the world until the first song is ready, then act through
 * the game manager and the controller. Game time moves when a test steps the world, and effects
 * are read from the recorder of windows, hints and progress values, from Prefs and from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "FlowTestWorld.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "foundation/MainScript.h"
#include "resources/AssetManagers.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/HomeScene.h"
#include "run/ServerAddresses.h"

using namespace game;

// ---------------------------------------------------------------- start-up pieces

TEST(StartUpTest, ServerAddressesLayerAndRefuseWhatIsNotAWebAddress) {
    // An address without a placeholder gets "{0}" at its end, with a slash first if it has none.
    // One that already holds "{0}" and an empty one stay as they are.
    struct Case {
        const char* address;
        const char* form;
    } forms[] = {{"", ""},
                 {"http://127.0.0.1:8000/", "http://127.0.0.1:8000/{0}"},
                 {"http://127.0.0.1:8000", "http://127.0.0.1:8000/{0}"},
                 {"https://cdn.example/game/Public/{0}", "https://cdn.example/game/Public/{0}"}};
    for (const Case& c : forms) EXPECT_EQ(game::ServerAddresses::AddressForm(c.address), c.form) << c.address;

    game::ServerAddresses addresses;
    EXPECT_TRUE(addresses.ApplyJson(R"({"contentServer": "http://a/", "countryLookup": "https://geo/"})", "built-in"));
    // A key that is present wins even when its text is empty, and a key that is absent keeps the
    // earlier layer's value. So the lookup address is cleared and contentServer stays.
    EXPECT_TRUE(addresses.ApplyJson(R"({"countryLookup": ""})", "override"));
    EXPECT_EQ(addresses.contentServer, "http://a/");
    EXPECT_EQ(addresses.countryLookup, "");
    // A wrong scheme, a wrong type, a document that is not an object and broken JSON are refused
    // alike, and the value from the earlier layer must survive each of them.
    for (const char* bad : {R"({"contentServer": "file:///etc/"})", R"({"contentServer": 5})", "[1]", "{"}) {
        EXPECT_FALSE(addresses.ApplyJson(bad, "override")) << bad;
        EXPECT_EQ(addresses.contentServer, "http://a/") << bad;
    }
}

TEST(StartUpTest, CountryAnswerIsTwoAsciiLettersOnly) {
    struct Case {
        const char* answer;
        std::optional<std::string> code;
    } cases[] = {
        {R"({"country":"de"})", "DE"},
        {R"({"country":"Us","city":"x"})", "US"},
        {R"({"country":"deu"})", std::nullopt},
        {R"({"country":"d1"})", std::nullopt},
        {R"({"country":"\u00e9s"})", std::nullopt},
        {R"({"country":7})", std::nullopt},
        {R"(["de"])", std::nullopt},
        {R"({"city":"de"})", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HomeScene::ParseCountryAnswer(c.answer), c.code) << c.answer;
}

TEST(StartUpTest, TableShareOfTheBar) {
    // Tables fill the first fifth of the bar: with 6 of 10 outstanding, 4 / 10 * 0.2 = 0.08. A
    // total of zero gives 0 and must not divide.
    struct Case {
        int total, outstanding;
        float value;
    } cases[] = {{10, 6, 0.08f}, {10, 0, 0.2f}, {10, 10, 0.f}, {4, 1, 0.15f}, {0, 0, 0.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HomeScene::TableProgress(c.total, c.outstanding), c.value) << c.total << "/" << c.outstanding;
}

TEST(StartUpTest, FrameRateByDeviceMemory) {
    // 2999 and 3000 stand on the two sides of the limit; 3000 itself already gets the higher rate.
    struct Case {
        int memory;
        int fps;
    } cases[] = {{2999, 30}, {3000, 60}, {1000, 30}, {8000, 60}};
    for (const Case& c : cases) {
        flowtest::GameWorld world(c.memory);
        flowtest::ScreensRecorder screens;
        auto* boot = engine::GameObject::Create("Boot");
        // No step follows, so the frame rate has to be set while the component is being added.
        boot->AddComponent<HomeScene>();
        EXPECT_EQ(engine::Time::TargetFrameRate(), c.fps) << c.memory << " MB";
    }
}

TEST(StartUpTest, UpdateGetsExactlyTheTwoGroups) {
    flowtest::GameWorld world;
    flowtest::ScreensRecorder screens;
    auto* boot = engine::GameObject::Create("Boot");
    auto* home = boot->AddComponent<HomeScene>();
    // The vectors are compared in order, so swapping the two groups would fail as well.
    EXPECT_EQ(home->ResGroup, (std::vector<std::string>{"game-118", "resources"}));
    EXPECT_EQ(screens.Count("StartUpWnd"), 1);
}

// The boot reads every table from the package and makes the app-lifetime object from its
// template, without a line of complaint about either.
TEST(StartUpTest, TablesAndTheAppObjectComeFromThePackage) {
    flowtest::GameWorld world;
    flowtest::ScreensRecorder screens;
    TextAssetManager::Instance().UnloadAll();  // a table cached by an earlier boot would hide the lookup
    ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
    // Find gives null until the scene's object exists, so it is tested before the flag is read.
    ASSERT_TRUE(world.StepUntil([] { return GameScene::Find() && GameScene::Find()->isHaveScene; }, 60.f))
        << world.LogTail(40);
    // Reaching a loaded song does not show that each lookup worked, so the log is searched for the
    // complaints themselves.
    for (const std::string& line : world.log.Texts()) {
        EXPECT_EQ(line.find("failed to preload"), std::string::npos) << line;
        EXPECT_EQ(line.find("Not Found Note in bundle"), std::string::npos) << line;
        EXPECT_EQ(line.find("MainScript Prefab"), std::string::npos) << line;
    }
    MainScript* app = MainScript::GetOrCreate();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->GetGameObject()->Name(), "MainScript(Clone)") << "made from its template, not the stand-in";
}

// ---------------------------------------------------------------- boot to the home window

namespace {

class BootedGame : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which is why the bodies may use Flow
    // and Controller without a null check. The wait asks for both isHaveScene and the end of
    // loading.
    void SetUp() override {
        ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
        ASSERT_TRUE(world.StepUntil([] { return GameController::Find() && GameScene::Find() && GameScene::Find()->isHaveScene && !GameScene::Find()->IsLoading(); }, 60.f))
            << "boot did not reach a loaded song:\n" << world.LogTail(40);
    }
    GameManager& Flow() { return *GameManager::GetOrCreate(); }
    GameController& Controller() { return *GameController::Find(); }
    // Puts the loaded song into play; from here the runner moves as the world is stepped.
    void Start() {
        Flow().StartGame();
        Controller().SetIsPlay(true);
    }

    flowtest::GameWorld world;
    // Built after the world and destroyed before it.
    flowtest::ScreensRecorder screens;
};

}  // namespace

TEST_F(BootedGame, FirstLoadShowsTheHomeWindowAndTheProgressInOrder) {
    engine::Scene* active = world.engine->Scenes().GetActiveScene();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->Name(), "PlayScene_1");
    // The play scene is the active one, but Game stays loaded beside it.
    EXPECT_TRUE(world.engine->Scenes().GetSceneByName("Game"));
    EXPECT_EQ(screens.Count("PrepareWnd"), 1);
    EXPECT_EQ(screens.Count("GuideWnd"), 1) << "first start";
    EXPECT_EQ(screens.Count("DownloadWnd"), 0) << "the first load uses the start-up bar";
    EXPECT_GE(screens.sliderClosings, 1);
    // The load's fixed steps, in order, after the table share.
    std::vector<float> wanted = {0.35f, 0.45f, 0.55f, 0.6f, 0.8f, 0.85f, 0.9f, 1.f};
    auto at = screens.slider.begin();
    for (float w : wanted) {
        // Each search starts where the last match was found, so the steps must appear in this
        // order; other values may lie between them.
        at = std::find_if(at, screens.slider.end(), [w](float v) { return std::abs(v - w) < 1e-5f; });
        ASSERT_NE(at, screens.slider.end()) << "missing " << w;
    }
    // The bar may stand still but must never go back.
    EXPECT_TRUE(std::is_sorted(screens.slider.begin(), screens.slider.end()));
    EXPECT_EQ(Flow().Result(), RunResult::None);
    ASSERT_TRUE(Flow().GetLastSongData());
    EXPECT_EQ(Flow().GetLastSongData()->SongId, Flow().GetCurrentSongData()->SongId);
    // The sort id picks the song, but Prefs stores its SongId.
    EXPECT_EQ(Prefs::GetInt(GameManager::kCurrentSongKey, 0), SongDataManager::Instance().GetSongBySortId(1)->SongId);
}

TEST_F(BootedGame, PauseAndResume) {
    Start();
    world.Steps(1.f);
    float z = Controller().RunnerZ();
    Flow().GamePause();
    EXPECT_TRUE(Flow().PauseGame);
    EXPECT_FALSE(Controller().IsPlay());
    EXPECT_EQ(screens.Count("PauseWnd"), 1);
    world.Steps(1.f);
    EXPECT_FLOAT_EQ(Controller().RunnerZ(), z) << "a paused run stands";
    Flow().ContinueGame();
    world.Steps(1.f);
    EXPECT_FALSE(Flow().PauseGame);
    EXPECT_GT(Controller().RunnerZ(), z);
}

TEST_F(BootedGame, DeathByFallWaitsThenReviveRewindsAndRunsOn) {
    Start();
    world.Steps(4.f);
    // True means a fall, which delays the revive window; false, in the next test, opens it at
    // once.
    Controller().PlayerDeadCallback(true);
    EXPECT_EQ(Flow().Result(), RunResult::Dead);
    world.Steps(1.f);
    EXPECT_EQ(screens.Count("ReviveWnd"), 0) << "1.2 s after the fall";
    // A pause while the revive is due acts as if its window were open: no pause window.
    Flow().GamePause();
    EXPECT_TRUE(Flow().PauseGame);
    EXPECT_EQ(screens.Count("PauseWnd"), 0);
    // 1.0 + 0.3 = 1.3 s, past the 1.2 s wait. The window comes although the game was paused
    // meanwhile, so the wait must not stop with the pause.
    world.Steps(0.3f);
    EXPECT_EQ(screens.Count("ReviveWnd"), 1);
    float before = Controller().RunnerZ();
    Flow().GameRevive();
    // The revive also ends the pause made above; no ContinueGame is called.
    EXPECT_FALSE(Flow().PauseGame);
    EXPECT_TRUE(Controller().IsPlay());
    EXPECT_EQ(Flow().Result(), RunResult::Playing);
    float rewound = Controller().RunnerZ();
    // The runner goes back by about two seconds of running, give or take half a second. At a speed
    // of 10 that is between 15 and 25 units.
    EXPECT_NEAR(before - rewound, 2.f * Controller().m_ActorSpeed, 0.5f * Controller().m_ActorSpeed);
    world.Steps(1.f);
    EXPECT_GT(Controller().RunnerZ(), rewound) << "the run goes on";
}

TEST_F(BootedGame, DeathOffTheRoadOpensTheReviveAtOnce) {
    Start();
    world.Steps(1.f);
    Controller().PlayerDeadCallback(false);
    EXPECT_EQ(screens.Count("ReviveWnd"), 1);
}

TEST_F(BootedGame, StarCountKeepsItsHighest) {
    Flow().SetStarCount(2);
    Flow().SetStarCount(1);
    // LastStartCount keeps the highest value set, while StarCount follows the latest, even
    // downwards.
    EXPECT_EQ(Flow().LastStartCount, 2);
    EXPECT_EQ(Flow().StarCount(), 1);
}

TEST_F(BootedGame, FailedLoadFallsBackToTheLastSongOrTheList) {
    SongData* first = Flow().GetCurrentSongData();
    SongData* broken = SongDataManager::Instance().GetSongBySortId(2);
    // The edits below go through pointers into song data that outlives the load, so the real names
    // are kept here and put back at the end.
    const std::string firstFile = first->File, brokenFile = broken->File;
    broken->File = "no_such_audio";
    // The broken song's audio never comes; at 10 s the last song loads again.
    Flow().InitCurrentSongData(*broken);
    ASSERT_TRUE(world.StepUntil([&] { return !screens.hints.empty(); }, 11.f)) << world.LogTail(30);
    EXPECT_EQ(screens.hints.back(), "network_failed");
    // By the time the hint shows, the last song is already current again and its load has begun.
    EXPECT_EQ(Flow().GetCurrentSongData()->SongId, first->SongId);
    EXPECT_TRUE(GameScene::Find()->IsLoading());
    EXPECT_FALSE(broken->IsPlay);
    ASSERT_TRUE(world.StepUntil([] { return !GameScene::Find()->IsLoading(); }, 30.f));
    EXPECT_EQ(screens.Count("SongListWnd"), 0);

    // When the last song is the one that fails, the song list comes instead of a retry loop.
    first->File = "no_such_audio";
    // The first failure has left a hint in the list, so the second one is seen by growth, not by
    // the list being non-empty.
    size_t hints = screens.hints.size();
    Flow().InitCurrentSongData(*first);
    ASSERT_TRUE(world.StepUntil([&] { return screens.hints.size() > hints; }, 11.f));
    // Gives a wrongly started retry time to show itself before the checks.
    world.Steps(0.5f);
    EXPECT_EQ(screens.Count("SongListWnd"), 1);
    EXPECT_FALSE(GameScene::Find()->IsLoading());
    first->File = firstFile;
    broken->File = brokenFile;
}

TEST_F(BootedGame, BackButtonAfterFiveSecondsAbandonAfterTen) {
    // Sets the scene for a later load: the download window is open and the first start is over,
    // unlike during boot.
    screens.open["DownloadWnd"] = true;
    MyDataManager::Runtime().FirstStart = false;
    // A copy, so the changes below do not touch the song the game will fall back to.
    SongData user = *Flow().GetCurrentSongData();
    user.SongId = 99001;
    user.SetIsDIY(true);
    user.File = "/nowhere/song.mp3";  // never becomes ready: no failure flag, only the limit ends it
    user.Note = "userchart";
    Flow().InitCurrentSongData(user);
    // Nothing is stepped between the call above and this line, so this is the moment the load
    // began.
    float startedAt = engine::Time::GameTime();
    world.Steps(4.9f);
    EXPECT_FALSE(screens.backButton);
    // 4.9 + 0.3 = 5.2 s, just past the five-second mark, with no failure reported yet.
    world.Steps(0.3f);
    EXPECT_TRUE(screens.backButton);
    EXPECT_TRUE(screens.hints.empty());
    // 5.2 s have gone by, so 5.5 s more reach 10.7 s and leave a little room after the ten-second
    // limit.
    ASSERT_TRUE(world.StepUntil([&] { return !screens.hints.empty(); }, 5.5f));
    EXPECT_NEAR(engine::Time::GameTime() - startedAt, 10.f, 0.05f);
    EXPECT_EQ(screens.hints.back(), "network_failed");
    EXPECT_NE(Flow().GetCurrentSongData()->SongId, user.SongId) << "the last song comes back";
    user.SetIsDIY(false);
}

// The next start and a failed load return to the last catalogue song, not to the first one.
TEST_F(BootedGame, AUserSongKeepsTheLastCatalogueSong) {
    const int catalogueSong = Flow().GetCurrentSongData()->SongId;
    ASSERT_EQ(Prefs::GetInt(GameManager::kLastSongKey, 0), catalogueSong);
    const auto chartFolder = engine::Resources::PersistentDataRoot() / "DIYNotes";
    std::filesystem::create_directories(chartFolder);
    // The song's Note is "mine", without folder or extension. Overwriting matters because a copy
    // left by an earlier run would otherwise make copy_file throw.
    std::filesystem::copy_file(std::filesystem::path(GAME_ASSETS_DIR) / "Notes/rush_hour.txt", chartFolder / "mine.txt",
                               std::filesystem::copy_options::overwrite_existing);
    SongData user = *Flow().GetCurrentSongData();
    user.SongId = -7;
    user.SetIsDIY(true);
    user.File = (std::filesystem::path(GAME_ASSETS_DIR) / "Sounds/Songs/bgm_rush_hour.ogg").string();
    user.Note = "mine";
    Flow().InitCurrentSongData(user);
    ASSERT_TRUE(world.StepUntil([] { return GameScene::Find()->isHaveScene && !GameScene::Find()->IsLoading(); }, 30.f))
        << world.LogTail(20);
    // Two keys are kept apart: the current one takes the user song's id, the last one stays on the
    // catalogue song.
    EXPECT_EQ(Prefs::GetInt(GameManager::kCurrentSongKey, 0), user.SongId) << "the user song is being played";
    EXPECT_EQ(Prefs::GetInt(GameManager::kLastSongKey, 0), catalogueSong);
    ASSERT_TRUE(Flow().GetLastSongData());
    EXPECT_EQ(Flow().GetLastSongData()->SongId, catalogueSong);
    user.SetIsDIY(false);
}

TEST_F(BootedGame, UserChartNamesLeavingTheirFolderAreRefused) {
    // Both kinds of slash are refused, and so is ".." standing alone.
    for (const char* name : {"../x", "a/b", "a\\b", ".."}) EXPECT_FALSE(GameScene::IsSafeChartName(name)) << name;
    EXPECT_TRUE(GameScene::IsSafeChartName("my_song"));
    SongData user = *Flow().GetCurrentSongData();
    user.SongId = 99002;
    user.SetIsDIY(true);
    user.Note = "../../secret";
    Flow().InitCurrentSongData(user);
    // The short limit tells a refusal from the ten-second time-out, which ends in a hint as well.
    ASSERT_TRUE(world.StepUntil([&] { return !screens.hints.empty(); }, 2.f)) << "refused at once, not after 10 s";
    bool logged = false;
    for (const auto& line : world.log.Texts()) logged |= line.find("is refused") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_NE(Flow().GetCurrentSongData()->SongId, user.SongId);
    user.SetIsDIY(false);
}

TEST_F(BootedGame, ALateCallbackOfAnAbandonedLoadIsIgnored) {
    uint64_t before = GameScene::Find()->LoadGeneration();
    SongData second = *SongDataManager::Instance().GetSongBySortId(2);
    Flow().InitCurrentSongData(second);
    // Starting again abandons the load just begun. Each start raises the generation by one, hence
    // before + 2, and that number tells a late callback's load from the current one.
    Flow().InitCurrentSongData(second);
    EXPECT_EQ(GameScene::Find()->LoadGeneration(), before + 2);
    ASSERT_TRUE(world.StepUntil([] { return !GameScene::Find()->IsLoading() && GameScene::Find()->isHaveScene; }, 30.f));
    EXPECT_EQ(Controller().m_Map->m_SongData.SongId, second.SongId);
    // Game and one play scene; a play scene left over from an earlier load would make three.
    EXPECT_EQ(world.engine->Scenes().SceneCount(), 2u) << "the first play scene was unloaded";
}
