// The game as the game program puts it together (InstallGame), in this process: what the
// app-lifetime object, the frame-rate meter and the SDK start-up do in the running game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "../engine/core/TestEngine.h"
#include "app/GameLayers.h"
#include "app/GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIProbe.h"
#include "data/DataHooks.h"
#include "data/MyDataManager.h"
#include "foundation/HostServices.h"
#include "foundation/MainScript.h"
#include "resources/ResourceHooks.h"
#include "screens/AdPanel.h"
#include "screens/CheatWnd2.h"
#include "screens/DebugItems.h"
#include "services/AdsManager.h"
#include "services/OpenAdManager.h"
#include "services/ServicesStartup.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

namespace {

// Each test gets a fresh engine with a fixed seed and its own data folder, and moves the game on
// by stepping frames, so results don't depend on the machine's speed. Tests first call ReachHome,
// since the objects they look up are built during start-up.
class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        app::Options options;
        options.dataDir = dir.Path() / "data";
        options.seed = 7;
        engine = std::make_unique<engine::Engine>(app::MakeEngineConfig(options), std::make_unique<engine::ManualClock>());
        app::InstallGame(*engine, false);
    }
    // The order matters: windows and prefab instances are released while the engine still exists,
    // then the engine goes, and the hooks are emptied last, when nothing is left running that
    // could call them.
    void TearDown() override {
        game::WindowManager::Clear();
        game::UIItem::DestroyAllPrefabInstance();
        engine.reset();
        game::HostServices::Instance().SetActivity(nullptr);
        app::ResetGameLayers();
    }

    // Returns whether the condition came true within the given seconds, so callers can assert on
    // it.
    template <class F>
    bool StepUntil(F&& done, float seconds) {
        return enginetest::StepUntil(*engine, std::forward<F>(done), seconds);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    // Up to the home window: the UI root has built its shared items.
    bool ReachHome() {
        return StepUntil(
            [] {
                // The root can be absent in the first frames; a null counts as not there yet and
                // the stepping goes on.
                game::UIRoot* root = game::UIRoot::Find();
                return root && root->CommonComponentExists();
            },
            20.f);
    }
    static float ListenerVolume() { return engine::AudioSystem::Get().Audio().Listener().Volume(); }

    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(InstalledGame, GoingToTheBackgroundMutesAndComingBackRestoresFullVolume) {
    ASSERT_TRUE(ReachHome());
    // Starts from 0.4 so that the final 1 shows that full volume is set, not the earlier value
    // brought back. No frame runs between the pause call and the check, so the mute has to happen
    // inside the call.
    engine::AudioSystem::Get().Audio().Listener().SetVolume(0.4f);
    engine->SetApplicationPaused(true);
    EXPECT_EQ(ListenerVolume(), 0.f);
    Frames(3);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(ListenerVolume(), 1.f);
}

TEST_F(InstalledGame, TheConsolesFpsSwitchShowsAMeasuredRate) {
    ASSERT_TRUE(ReachHome());
    game::UIRoot* root = game::UIRoot::Find();
    auto* meter = dynamic_cast<game::UIFps*>(root->Fps());
    ASSERT_TRUE(meter && meter->FpsText());
    EXPECT_FALSE(meter->SelfObject()->ActiveSelf());
    ASSERT_TRUE(game::OpenWnd<game::CheatWnd2>());
    Frames(1);
    game::CheatWnd2::GetOrCreate()->RunCommand("fps");
    Frames(1);
    EXPECT_TRUE(meter->SelfObject()->ActiveInHierarchy());
    // Sixty steps of 1/60 second give the meter one second to measure, so the text should read
    // between 59 and 61. Text that doesn't start with a number reads as 0 and fails the first
    // check.
    Frames(60);
    const std::string shown = meter->FpsText()->GetText();
    EXPECT_GT(std::atof(shown.c_str()), 0.0) << shown;
    EXPECT_NEAR(std::atof(shown.c_str()), 60.0, 1.0) << shown;
}

TEST_F(InstalledGame, TheBottomBannerAreaFollowsTheBannerAdvertisement) {
    ASSERT_TRUE(ReachHome());
    game::UIRoot* root = game::UIRoot::Find();
    ASSERT_TRUE(root->BannerBottom);
    auto& showBanner = game::AdsManager::GetOrCreate()->m_onShowBanner;
    ASSERT_TRUE(showBanner);
    // Calls the slot directly, so no advertisement has to load, and the area must change within
    // the call because no frame is stepped.
    showBanner(true);
    EXPECT_TRUE(root->BannerBottom->ActiveSelf());
    showBanner(false);
    EXPECT_FALSE(root->BannerBottom->ActiveSelf());
}

TEST_F(InstalledGame, TheRedPointHookStoresTheSongListRedPointAndTheVersionIsTheShippedOne) {
    ASSERT_TRUE(ReachHome());
    // Cleared first, so that the true read back can only come from the hook.
    game::MyDataManager::SetSongListRedPoint(false);
    auto& redPoint = game::ResourceHooks::Instance().setSongListRedPoint;
    ASSERT_TRUE(redPoint);
    redPoint();
    EXPECT_TRUE(game::MyDataManager::SongListRedPoint());
    EXPECT_EQ(game::DataHooks::Instance().ApplicationVersion(), "1.0.0");
}

TEST_F(InstalledGame, TheAppOpenManagerHangsUnderTheKeptSdkObjectAcrossScenes) {
    ASSERT_TRUE(ReachHome());
    game::OpenAdManager* openAds = game::OpenAdManager::Find();
    ASSERT_TRUE(openAds);
    engine::Transform* parent = openAds->GetGameObject()->GetTransform()->Parent();
    ASSERT_TRUE(parent);
    // The name is compared letter by letter with the scene object's, so its spelling has to stay
    // as it is.
    EXPECT_EQ(parent->GetGameObject()->Name(), "VonkaSdkManger");
    EXPECT_TRUE(game::ServicesStartup::Instance().DesktopAppOpenAds());
}

TEST_F(InstalledGame, ARewardedAdvertisementShowsThePanelWhoseCloseButtonEndsItEarly) {
    ASSERT_TRUE(ReachHome());
    game::AdsManager* ads = game::AdsManager::GetOrCreate();
    // Advertisements become available only after some frames; showing one earlier would have
    // nothing to show.
    ASSERT_TRUE(StepUntil([&] { return ads->IsAdVideoAvailable(); }, 10.f));
    int rewarded = 0, unfinished = 0;
    // The callbacks write to locals of this test while the manager lives until TearDown, so the
    // listeners are removed at the end of the body.
    ads->AddRewardedViewCallback([&] { ++rewarded; });
    ads->AddRewardedViewNoCompleteCallback([&] { ++unfinished; });
    ads->TryShowRewardAds("revive", "revive", "revive");
    ASSERT_TRUE(game::ServicesStartup::Instance().DesktopAds()->IsShowing());
    game::AdPanelView* panel = game::AdPanelView::Find();
    ASSERT_NE(panel, nullptr);
    // Half a second in, the countdown must still be above zero, which makes the close below an
    // early one. Text that is no number would read as 0 and fail.
    Frames(30);
    const std::string seconds = panel->countdown->GetText();
    EXPECT_GT(std::atoi(seconds.c_str()), 0) << seconds;
    auto where = engine::ui::LocateUIObject("AdPanelClose");
    ASSERT_TRUE(where);
    // Requires that a pointer at this position really reaches the button; the press below goes
    // through the input system and not through a direct call.
    ASSERT_TRUE(where->hittable) << where->screenPosition.x << "," << where->screenPosition.y;
    engine->GetInput().PointerDown(0, where->screenPosition);
    // A frame between press and release lets the interface see the two as separate events.
    Frames(1);
    engine->GetInput().PointerUp(0, where->screenPosition);
    Frames(5);
    EXPECT_FALSE(game::ServicesStartup::Instance().DesktopAds()->IsShowing());
    // The panel is looked up again, as the earlier pointer must not be used once the panel has
    // closed.
    EXPECT_EQ(game::AdPanelView::Find(), nullptr);
    // Closing early must report exactly one unfinished view and no reward; the two outcomes
    // exclude each other.
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(unfinished, 1);
    ads->RemoveAllRewardListeners();
}

}  // namespace
