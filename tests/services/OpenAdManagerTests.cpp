#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesTestEnv.h"
#include "data/Prefs.h"
#include "engine/core/GameObject.h"
#include "foundation/GlobalFunc.h"
#include "foundation/HostServices.h"
#include "platform/DesktopAppOpenAds.h"
#include "platform/RecordingHostActivity.h"
#include "services/AdDataStore.h"
#include "services/OpenAdManager.h"
#include "services/VonkaSdkSettings.h"

namespace {

using game::OpenAdManager;
using game::Prefs;
using game::VonkaGameLibs::DataManager;
using platform::AppState;
using platform::DesktopAppOpenAds;
using platform::DesktopMediationConfig;
using servicestest::ServicesEnv;

// No load delay and a one-second show keep the waits in these tests down to a few frames.
DesktopMediationConfig Instant() {
    DesktopMediationConfig config;
    config.loadDelaySeconds = 0.f;
    config.showSeconds = 1.f;
    return config;
}

// The app-open manager over the desktop stand-in, on a wall clock and a run state the
// test sets. `returning` marks an install whose first run has been played.
struct OpenAdRig {
    // Both lambdas capture this rig, so it must stay where it was built. The first-run flag is
    // written before the component is added, because the launch decision depends on it.
    OpenAdRig(ServicesEnv& env, bool returning, DesktopMediationConfig sdkConfig = Instant(), bool useOpenAd = true)
        : env(env) {
        DataManager& data = DataManager::Instance();
        data.SetWallClock([this] { return wall; });
        data.SetLastOpenAdTime(wall);
        game::VonkaGameLibs::VonkaSDKSettings settings;
        settings.useOpenAd = useOpenAd;
        settings.openAdId1 = "open-1";
        settings.openAdId2 = "open-2";
        settings.openAdId3 = "open-3";
        game::VonkaGameLibs::VonkaSdkController::GetOrCreate()->UseSettings(settings);
        OpenAdManager::SetRunPlayingProbe([this] { return runPlaying; });
        if (returning) OpenAdManager::SetIsFirstInGame(false);
        sdk = std::make_shared<DesktopAppOpenAds>(sdkConfig);
        manager = engine::GameObject::Create(OpenAdManager::kObjectName)
                      ->AddComponent<OpenAdManager>(sdk, game::VonkaGameLibs::VonkaSdkData::From(settings));
    }
    // The clock and the probe sit in state that outlives the rig. Left in place, they would read a
    // destroyed object in the next test.
    ~OpenAdRig() {
        DataManager::Instance().SetWallClock({});
        OpenAdManager::SetRunPlayingProbe({});
    }
    // Real seconds pass on the wall clock and in frames.
    void Pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.3 / 0.1 can come out just under 3, and plain
        // truncation would then run two frames instead of three.
        const int frames = static_cast<int>(seconds / 0.1 + 0.5);
        for (int i = 0; i < frames; ++i) {
            wall += 0.1;
            env.Frames(1, 0.1f);
        }
    }
    // The long absence moves only the wall clock, as no frames run while an app is suspended. The
    // two frames after the resume give the manager time to act on it. Background(30) thus adds
    // 30.3 s to the wall clock but runs three frames.
    void Background(double seconds) {
        manager->OnApplicationPause(true);
        Pass(0.1);
        wall += seconds;
        manager->OnApplicationPause(false);
        Pass(0.2);
    }

    ServicesEnv& env;
    double wall = 1.0e9;
    bool runPlaying = false;
    std::shared_ptr<DesktopAppOpenAds> sdk;
    OpenAdManager* manager = nullptr;
};

TEST(OpenAdManager, AFreshInstallSkipsItsLaunchAdvertisementAndALaterLaunchShowsIt) {
    {
        ServicesEnv env;
        OpenAdRig rig(env, false);
        rig.Pass(0.3);
        ASSERT_TRUE(rig.manager->ad);
        EXPECT_EQ(rig.sdk->ShowCount(), 0);
        EXPECT_FALSE(OpenAdManager::IsFirstInGame()) << "the first chance is given up";
        EXPECT_EQ(Prefs::GetInt("open_ad_manager_first"), 1);
    }
    ServicesEnv env;
    // A new environment has empty preferences, so the rig has to mark the install as returning;
    // otherwise this launch would be skipped like the one above.
    OpenAdRig rig(env, true);
    rig.Pass(0.3);
    EXPECT_EQ(rig.sdk->ShowCount(), 1);
    EXPECT_TRUE(rig.manager->isShowingAd);
    rig.Pass(1.5);  // the advertisement runs its time and is dismissed
    EXPECT_FALSE(rig.manager->isShowingAd);
    // Forty frames let the queued events reach the file and the replacement finish loading.
    rig.Pass(40 * 0.1);
    EXPECT_EQ(env.EventNames("thinkingdata"),
              (std::vector<std::string>{"open_ads_request_success", "open_ads_show_success"}));
    EXPECT_EQ(env.Lines("thinkingdata", "event").back()["params"]["page"], "OpenAd");
    EXPECT_EQ(rig.sdk->LoadedUnits(), (std::vector<std::string>{"open-1", "open-2"})) << "reloaded after the dismissal";
    EXPECT_TRUE(rig.manager->ad);
}

TEST(OpenAdManager, FailedLoadsRotateTheUnitsRetryThreeTimesAtOnceThenWaitTenSeconds) {
    ServicesEnv env;
    DesktopMediationConfig failing = Instant();
    failing.failLoads = true;
    OpenAdRig rig(env, true, failing);
    // The first load and three immediate retries make four requests, so the units wrap round from
    // "open-3" to "open-1".
    rig.Pass(1.0);
    EXPECT_EQ(rig.sdk->LoadedUnits(), (std::vector<std::string>{"open-1", "open-2", "open-3", "open-1"}));
    EXPECT_TRUE(rig.manager->waitCheckNewAd);
    // This brings the total to 9.5 s, just short of the wait. Loads are then made to succeed
    // before the next second crosses 10 s, so the fifth request, for "open-2", is the one that
    // fills the advertisement.
    rig.Pass(8.5);
    EXPECT_EQ(rig.sdk->LoadedUnits().size(), 4u) << "not before 10 s";
    rig.sdk->SetConfig(Instant());
    rig.Pass(1.0);
    EXPECT_EQ(rig.sdk->LoadedUnits().size(), 5u);
    EXPECT_EQ(rig.sdk->LoadedUnits().back(), "open-2");
    EXPECT_TRUE(rig.manager->ad);
    EXPECT_EQ(rig.manager->adLoadIndex, 2);
}

TEST(OpenAdManager, ReturningFromTheBackgroundShowsOnlyOutsideARunAndOutsideTheHold) {
    ServicesEnv env;
    OpenAdRig rig(env, true);
    // Must be cleared before the first frames run, or the launch would use up the advertisement.
    rig.manager->isLaunchGame = false;  // keep the launch advertisement for the returns
    rig.Pass(0.3);
    ASSERT_TRUE(rig.manager->ad);

    rig.runPlaying = true;
    rig.Background(30);
    EXPECT_EQ(rig.sdk->ShowCount(), 0) << "a run is being played";

    // The run is ended before the hold is set, so the hold alone can block the next return.
    rig.runPlaying = false;
    game::VonkaGameLibs::Utils::SetOpenAdWaitTime(60);  // a rewarded advertisement went to a store page
    rig.Background(30);
    EXPECT_EQ(rig.sdk->ShowCount(), 0) << "held back for 60 s";

    // The hold began 30.3 s ago on the wall clock. Another 31 s makes 61.3 s, past the 60.
    rig.Pass(31);  // the hold has expired
    rig.Background(5);
    EXPECT_EQ(rig.sdk->ShowCount(), 1);
}

TEST(OpenAdManager, WithoutAppOpenAdsInUseTheHoldNeverMoves) {
    ServicesEnv env;
    OpenAdRig rig(env, true, Instant(), false);
    rig.manager->isLaunchGame = false;
    rig.Pass(0.3);
    // With useOpenAd off this call has no effect, so a return about a second later still shows the
    // advertisement that was loaded.
    game::VonkaGameLibs::Utils::SetOpenAdWaitTime(60);
    rig.Background(1);
    EXPECT_EQ(rig.sdk->ShowCount(), 1);
}

TEST(OpenAdManager, AnAdvertisementOlderThanFourHoursIsReloadedInsteadOfShown) {
    ServicesEnv env;
    OpenAdRig rig(env, true);
    rig.manager->isLaunchGame = false;
    rig.Pass(0.3);
    // No frame runs during this jump, so the age can only come from the wall clock. The stale
    // advertisement is replaced within the show call, and the second call finds the fresh one.
    rig.wall += 4 * 3600;
    rig.manager->ShowAdIfAvailable();
    EXPECT_EQ(rig.sdk->ShowCount(), 0);
    EXPECT_EQ(rig.sdk->LoadedUnits().size(), 2u);
    rig.Pass(0.3);
    rig.manager->ShowAdIfAvailable();
    EXPECT_EQ(rig.sdk->ShowCount(), 1);
}

TEST(OpenAdManager, AFailedPresentationDropsTheAdvertisementAndLoadsAnother) {
    ServicesEnv env;
    DesktopMediationConfig broken = Instant();
    broken.failDisplay = true;
    OpenAdRig rig(env, true, broken);
    rig.Pass(0.5);
    EXPECT_FALSE(rig.manager->isShowingAd);
    // A lower bound: the test requires a replacement request and leaves open how many follow.
    EXPECT_GE(rig.sdk->LoadedUnits().size(), 2u);
}

TEST(HostOpenAdHold, TellsTheHostAndReleasesOnlyTheLastHold) {
    ServicesEnv env;
    auto host = std::make_shared<platform::RecordingHostActivity>();
    game::HostServices::Instance().SetActivity(host);
    auto held = [&] {
        std::vector<int32_t> seconds;
        // Other calls to the host are passed over; only the seconds of each hold are kept, in call
        // order.
        for (const auto& call : host->Calls())
            if (call.method == "SetOpenAdWaitTime") seconds.push_back(std::get<int32_t>(call.args.at(0)));
        return seconds;
    };
    game::GlobalFunc::SetOpenAdWaitTime(60, true);
    env.Seconds(1.f);
    game::GlobalFunc::SetOpenAdWaitTime(30, true);
    // 29.5 s after the second call nothing has been released, and one second later the 0 arrives.
    // The first hold would have ended 60 s after its start, which the final 40 s wait covers, so a
    // leftover release would appear as a second 0.
    env.Seconds(29.5f);
    EXPECT_EQ(held(), (std::vector<int32_t>{60, 30}));
    env.Seconds(1.f);
    EXPECT_EQ(held(), (std::vector<int32_t>{60, 30, 0}));
    env.Seconds(40.f);
    EXPECT_EQ(held(), (std::vector<int32_t>{60, 30, 0})) << "the first hold's release was replaced";
    // HostServices outlives the test, so the recording host is taken out again.
    game::HostServices::Instance().SetActivity(nullptr);
}

}  // namespace
