/*
 * Runs the ads manager and the real adapter over a desktop mediation SDK, and checks when ad units
 * are loaded, retried and counted as revenue. Each test makes a ServicesEnv and then an AdapterRig
 * on it, which wires manager, adapter and SDK together and runs two frames so that the adapter is
 * initialised. The test then acts through the manager or the adapter, moves time with Frames or
 * Seconds, and reads load requests from the SDK object it shares with the adapter. Swapping the
 * SDK's configuration during a test turns failing loads into filled ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ServicesTestEnv.h"
#include "engine/core/GameObject.h"
#include "foundation/LogCapture.h"
#include "platform/DesktopMediationSdk.h"
#include "services/AdMax.h"
#include "services/AdsManager.h"

namespace {

using game::AdMax;
using game::AdsManager;
using platform::DesktopMediationConfig;
using platform::DesktopMediationSdk;
using Kind = platform::DesktopMediationSdk::Kind;
using servicestest::ServicesEnv;

// The policy on the real adapter over the desktop stand-in.
struct AdapterRig {
    // Configuration, SDK and revenue sink are set before the closing frames, because those frames
    // start the adapter. The sink captures `this`, so the rig must stay at its address while the
    // adapter can still report.
    explicit AdapterRig(ServicesEnv& env, DesktopMediationConfig sdkConfig = Instant(), bool doubleUnits = true)
        : env(env) {
        sdk = std::make_shared<DesktopMediationSdk>(sdkConfig);
        ads = AdsManager::GetOrCreate();
        adapter = ads->GetGameObject()->AddComponent<AdMax>();
        game::VonkaGameLibs::VonkaSdkData config;
        config.rewardAdId = "rw";
        config.interAdId = "i1";
        config.interAdId_2 = "i2";
        config.bannerId = "bn";
        config.useInterAdDoubleId = doubleUnits;
        adapter->SetConfig(config);
        adapter->SetSdk(sdk);
        adapter->SetRevenueSink([this](double revenue) { revenues.push_back(revenue); });
        ads->SetConfig(config);
        ads->SetNetwork(adapter);
        ads->SetOpenAdHold([](int) {});
        env.Frames(2);  // the manager starts the adapter, the SDK reports it is ready
    }
    // With no load delay, a frame or two is enough for a load to be answered. 0.25 is exact in
    // binary, so the tests can compare revenues with ==.
    static DesktopMediationConfig Instant() {
        DesktopMediationConfig config;
        config.loadDelaySeconds = 0.f;
        config.revenuePerImpression = 0.25;
        return config;
    }
    // A running total since the SDK was made, so retry tests note a value and check how far it
    // grows.
    int RewardedLoads() const { return sdk->LoadRequests(Kind::Rewarded, "rw"); }

    ServicesEnv& env;
    std::shared_ptr<DesktopMediationSdk> sdk;
    AdsManager* ads = nullptr;
    AdMax* adapter = nullptr;
    std::vector<double> revenues;
};

// Doubling from 2 reaches 64 on the sixth call, the seventh gives 0 and the eighth starts again at
// 2. After nine calls the next delay would be 8, so the 2 after Reset comes from the reset and not
// from the wrap.
TEST(RewardBackoff, DoublesUpToSixtyFourThenRetriesAtOnceAndStartsAgain) {
    game::RewardBackoff backoff;
    std::vector<float> delays;
    for (int i = 0; i < 9; ++i) delays.push_back(backoff.NextDelay());
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 0, 2, 4}));
    backoff.Reset();
    EXPECT_EQ(backoff.NextDelay(), 2.f);
}

// The rig's frames have already initialised the adapter, so the init() here is the second one and
// must end in the error log.
TEST(AdMaxAdapter, InitialisesOnceWithTheConfiguredUnits) {
    ServicesEnv env;
    AdapterRig rig(env);
    EXPECT_TRUE(rig.adapter->isInitialized());
    EXPECT_EQ(rig.adapter->Units().Reward_Android, "rw");
    EXPECT_EQ(rig.sdk->BannerWidth(), 320.f);
    game::LogCapture log;
    rig.adapter->init();
    EXPECT_TRUE(log.Contains("[ERROR]--[AdManager] AppLovin Is Has Initialized"));
}

// The first failure starts a 2 s wait: no new load after 1.8 s, one more by 2.2 s. That one fails
// too, which raises the attempt to 2 and the wait to 4 s.
TEST(AdMaxAdapter, FailedRewardedLoadsRetryOnTheBackoffAndSuccessResetsIt) {
    ServicesEnv env;
    DesktopMediationConfig failing = AdapterRig::Instant();
    failing.failLoads = true;
    AdapterRig rig(env, failing);
    rig.adapter->cacheAdVideo();
    env.Frames(1);  // the load fails
    EXPECT_EQ(rig.adapter->RewardRetry().retryRewardAttempt, 1);
    const int afterFirst = rig.RewardedLoads();
    env.Seconds(1.8f);
    EXPECT_EQ(rig.RewardedLoads(), afterFirst) << "not before 2 s";
    env.Seconds(0.4f);
    EXPECT_EQ(rig.RewardedLoads(), afterFirst + 1);
    EXPECT_EQ(rig.adapter->RewardRetry().retryRewardAttempt, 2);

    // The SDK starts filling while the 4 s wait is running, so the next retry succeeds and sets
    // the attempt back to 0.
    rig.sdk->SetConfig(AdapterRig::Instant());
    env.Seconds(4.2f);  // the second retry (4 s) fills
    EXPECT_TRUE(rig.adapter->isAdVideoAvailable());
    EXPECT_EQ(rig.adapter->RewardRetry().retryRewardAttempt, 0);
}

// The first two fields are the input; the other two are the load requests expected for "i1" and
// "i2".
struct ReloadCase {
    bool doubleUnits;
    game::LastInterAdShowed last;
    int firstLoads, secondLoads;
};

class InterstitialReloadRule : public testing::TestWithParam<ReloadCase> {};

// Requests are counted when made, so no frame is needed before reading them. The totals are
// absolute, so a start-up that loaded interstitials by itself would break these cases.
TEST_P(InterstitialReloadRule, LoadsTheUnitsOfTheLastShown) {
    const ReloadCase& c = GetParam();
    ServicesEnv env;
    AdapterRig rig(env, AdapterRig::Instant(), c.doubleUnits);
    rig.ads->SetLastInterAdShowed(c.last);
    rig.adapter->cacheInterstitialVideo();
    EXPECT_EQ(rig.sdk->LoadRequests(Kind::Interstitial, "i1"), c.firstLoads);
    EXPECT_EQ(rig.sdk->LoadRequests(Kind::Interstitial, "i2"), c.secondLoads);
}

// With a single unit "i1" is loaded whatever was shown last. With two, None loads both,
// SettlementWnd only "i1" and OtherWnd only "i2".
INSTANTIATE_TEST_SUITE_P(Rules, InterstitialReloadRule,
                         testing::Values(ReloadCase{false, game::LastInterAdShowed::OtherWnd, 1, 0},
                                         ReloadCase{true, game::LastInterAdShowed::None, 1, 1},
                                         ReloadCase{true, game::LastInterAdShowed::SettlementWnd, 1, 0},
                                         ReloadCase{true, game::LastInterAdShowed::OtherWnd, 0, 1}));

TEST(AdMaxAdapter, InterstitialLoadFailureRetriesOnceWhenOnline) {
    for (bool online : {true, false}) {
        ServicesEnv env;
        DesktopMediationConfig failing = AdapterRig::Instant();
        failing.failLoads = true;
        AdapterRig rig(env, failing, false);
        rig.adapter->SetReachability([online] { return online; });
        rig.adapter->cacheInterstitialVideo();
        env.Frames(1);
        // Loads fill from here on, so the online retry succeeds and the total stops at 2; offline
        // it stays at 1.
        rig.sdk->SetConfig(AdapterRig::Instant());
        env.Seconds(2.5f);
        EXPECT_EQ(rig.sdk->LoadRequests(Kind::Interstitial, "i1"), online ? 2 : 1) << online;
    }
}

// A rewarded ad earns when the reward is received, not when it is displayed: the first showing,
// closed early, adds nothing, and the second adds a single 0.25 and one to the daily count.
TEST(AdMaxAdapter, RevenueCountsOnlyRewardsReceivedAndShownInterstitials) {
    ServicesEnv env;
    AdapterRig rig(env);
    rig.adapter->cacheAdVideo();
    env.Frames(1);
    rig.ads->TryShowRewardAds("songs", "songs", "songs");
    env.Frames(1);
    rig.sdk->CloseEarly();
    env.Frames(1);
    EXPECT_TRUE(rig.revenues.empty()) << "closed early earns nothing";

    env.Frames(1);  // the hide reloaded the unit
    rig.ads->TryShowRewardAds("songs", "songs", "songs");
    env.Frames(1);
    rig.sdk->Complete();
    env.Frames(2);
    EXPECT_EQ(rig.revenues, std::vector<double>{0.25});
    EXPECT_EQ(game::VonkaGameLibs::DataManager::Instance().DayAdvCount(), 1);
}

// The banner has already failed within the rig's two frames. Its first retry waits 2 s, so five
// frames add no load and 2.2 s bring one that fills.
TEST(AdMaxAdapter, BannerFailureRecreatesItOnTheBackoff) {
    ServicesEnv env;
    DesktopMediationConfig failing = AdapterRig::Instant();
    failing.failLoads = true;
    AdapterRig rig(env, failing);
    EXPECT_EQ(rig.adapter->bannerStatus, game::BANNER_STATUS::FAILED);
    const int loads = rig.sdk->LoadRequests(Kind::Banner, "bn");
    env.Frames(5);
    EXPECT_EQ(rig.sdk->LoadRequests(Kind::Banner, "bn"), loads) << "no reload loop every frame";
    rig.sdk->SetConfig(AdapterRig::Instant());
    env.Seconds(2.2f);
    EXPECT_EQ(rig.adapter->bannerStatus, game::BANNER_STATUS::LOADED);
    EXPECT_TRUE(rig.ads->BannerLoaded);
}

// The page "revive" with two units leads to the second one, so OtherWnd is recorded as soon as the
// ad is shown. The reload after closing follows that record, which is why the requests for "i2"
// must grow.
TEST(AdMaxAdapter, InterstitialShownThroughThePolicyRecordsItsUnitAndReloadsOnClose) {
    ServicesEnv env;
    AdapterRig rig(env);
    rig.adapter->cacheInterstitialVideo();
    env.Frames(1);
    rig.ads->ShowInterstitialVideo("ShowInts", "revive", "revive");
    EXPECT_EQ(rig.ads->GetLastInterAdShowed(), game::LastInterAdShowed::OtherWnd);
    env.Frames(1);
    EXPECT_EQ(rig.revenues, std::vector<double>{0.25}) << "an interstitial earns when displayed";
    const int secondLoads = rig.sdk->LoadRequests(Kind::Interstitial, "i2");
    rig.sdk->Complete();
    env.Frames(2);
    EXPECT_GT(rig.sdk->LoadRequests(Kind::Interstitial, "i2"), secondLoads);
    EXPECT_EQ(game::VonkaGameLibs::DataManager::Instance().DayAdiCount(), 1);
}

}  // namespace
