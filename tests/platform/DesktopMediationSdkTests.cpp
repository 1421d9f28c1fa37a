/*
 * Plays advertisements through the desktop mediation class without real time: Pump is handed the
 * seconds that pass, and loads and endings follow from it. A test fills a DesktopMediationConfig,
 * builds a Recorder around it, drives loading and showing, then compares the recorded event names
 * in order. The ways a rewarded advertisement can end share one parameterised test, fed from a
 * table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/DesktopMediationSdk.h"

namespace {

using platform::AdInfo;
using platform::DesktopMediationConfig;
using platform::DesktopMediationSdk;

// The stand-in with every event recorded by name.
struct Recorder {
    // The handlers capture this recorder's address, so it has to be built in place and not copied
    // or moved afterwards. rewardedRewardReceived is a list of handlers, hence push_back where the
    // others are assigned.
    explicit Recorder(DesktopMediationConfig config = {}) : sdk(config) {
        platform::MediationSdkEvents events;
        events.rewardedLoaded = [this](const AdInfo&) { seen.push_back("rewarded loaded"); };
        events.rewardedLoadFailed = [this](const std::string&, const std::string&) { seen.push_back("rewarded load failed"); };
        events.rewardedDisplayed = [this](const AdInfo&) { seen.push_back("rewarded displayed"); };
        events.rewardedDisplayFailed = [this](const AdInfo&, const std::string&) { seen.push_back("rewarded display failed"); };
        events.rewardedHidden = [this](const AdInfo&) { seen.push_back("rewarded hidden"); };
        events.rewardedRewardReceived.push_back([this](const AdInfo& info) {
            seen.push_back("reward");
            revenue += info.revenue;
        });
        events.interstitialLoaded = [this](const AdInfo&) { seen.push_back("inter loaded"); };
        events.interstitialHidden = [this](const AdInfo&) { seen.push_back("inter hidden"); };
        sdk.SetEvents(std::move(events));
    }
    DesktopMediationSdk sdk;
    std::vector<std::string> seen;
    double revenue = 0.0;
};

TEST(DesktopMediationConfig, ReadsItsFieldsAndFallsBackOnBadInput) {
    const auto config = DesktopMediationConfig::FromJsonText(
        R"({"loadDelaySeconds": 0.5, "fillRate": 2, "failDisplay": true, "revenuePerImpression": 0.3})", "test");
    EXPECT_EQ(config.loadDelaySeconds, 0.5f);
    EXPECT_EQ(config.fillRate, 1.f) << "clamped";
    EXPECT_TRUE(config.failDisplay);
    EXPECT_EQ(config.revenuePerImpression, 0.3);

    // Capturing starts after the well-formed text, so the count of three below is the two unusable
    // documents plus the one field of the wrong type.
    engine::LogCapture log;
    for (const char* bad : {"{not json", "[1, 2]"}) {
        const auto fallback = DesktopMediationConfig::FromJsonText(bad, "bad.json");
        EXPECT_EQ(fallback.loadDelaySeconds, DesktopMediationConfig{}.loadDelaySeconds) << bad;
    }
    const auto wrongType = DesktopMediationConfig::FromJsonText(R"({"showSeconds": "long"})", "typed.json");
    EXPECT_EQ(wrongType.showSeconds, DesktopMediationConfig{}.showSeconds);
    EXPECT_EQ(log.Count(engine::LogChannel::Error), 3u);
    // A file that cannot be opened yields the defaults instead of an exception.
    EXPECT_EQ(DesktopMediationConfig::FromFile("/nonexistent/ads.json").fillRate, 1.f);
}

TEST(DesktopMediationSdk, LoadsAfterItsDelay) {
    DesktopMediationConfig config;
    config.loadDelaySeconds = 1.f;
    Recorder r(config);
    r.sdk.LoadRewarded("rw");
    r.sdk.Pump(0.9f);
    EXPECT_FALSE(r.sdk.IsRewardedReady("rw"));
    // 0.9 + 0.2 = 1.1 seconds passes the delay of 1 without relying on an exact float sum.
    r.sdk.Pump(0.2f);
    EXPECT_TRUE(r.sdk.IsRewardedReady("rw"));
    EXPECT_FALSE(r.sdk.IsInterstitialReady("rw")) << "units are told apart by kind";
    EXPECT_EQ(r.seen, std::vector<std::string>{"rewarded loaded"});
}

TEST(DesktopMediationSdk, NoFillAndBrokenLoadsFail) {
    // With failLoads on, the load itself breaks; with it off, a fill rate of 0 means no
    // advertisement is found. Listeners get the same event for both.
    for (const bool failLoads : {true, false}) {
        DesktopMediationConfig config;
        config.loadDelaySeconds = 0.f;
        config.failLoads = failLoads;
        config.fillRate = 0.f;
        Recorder r(config);
        r.sdk.LoadRewarded("rw");
        r.sdk.Pump(0.f);
        EXPECT_EQ(r.seen, std::vector<std::string>{"rewarded load failed"});
    }
}

struct EndingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the sdk as
    // their argument.
    void (*end)(DesktopMediationSdk&);
    std::vector<std::string> expected;
    double revenue;
};

class RewardedEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(RewardedEnding, EndsAsScripted) {
    DesktopMediationConfig config;
    config.loadDelaySeconds = 0.f;
    config.showSeconds = 5.f;
    config.revenuePerImpression = 0.5;
    Recorder r(config);
    r.sdk.LoadRewarded("rw");
    r.sdk.Pump(0.f);
    r.sdk.ShowRewarded("rw");
    EXPECT_TRUE(r.sdk.IsShowing());
    GetParam().end(r.sdk);
    // Gives the ending's events a pump in which to arrive, without letting more time pass.
    r.sdk.Pump(0.f);
    std::vector<std::string> expected{"rewarded loaded", "rewarded displayed"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(r.seen, expected);
    // 0.5 is exact in binary, so a plain comparison is enough, and a reward paid twice would show
    // as 1.0.
    EXPECT_EQ(r.revenue, GetParam().revenue);
    EXPECT_FALSE(r.sdk.IsShowing());
}

// TimeUp pumps exactly the 5 seconds of showSeconds, so reaching the limit already ends the
// showing. The first field becomes part of the test's name and therefore has to be unique and free
// of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Endings, RewardedEnding,
    testing::Values(
        EndingCase{"TimeUp", [](DesktopMediationSdk& s) { s.Pump(5.f); }, {"reward", "rewarded hidden"}, 0.5},
        EndingCase{"Complete", [](DesktopMediationSdk& s) { s.Complete(); }, {"reward", "rewarded hidden"}, 0.5},
        EndingCase{"CloseEarly", [](DesktopMediationSdk& s) { s.CloseEarly(); }, {"rewarded hidden"}, 0.0},
        EndingCase{"Fail", [](DesktopMediationSdk& s) { s.FailDisplay(); }, {"rewarded display failed"}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopMediationSdk, ShowingWithoutALoadFailsToDisplay) {
    Recorder r;
    r.sdk.ShowRewarded("rw");
    r.sdk.Pump(0.f);
    EXPECT_EQ(r.seen, std::vector<std::string>{"rewarded display failed"});
}

TEST(DesktopMediationSdk, PanelHooksFollowTheAdvertisement) {
    DesktopMediationConfig config;
    config.loadDelaySeconds = 0.f;
    Recorder r(config);
    std::vector<std::string> panel;
    r.sdk.SetPanelHooks({[&panel](const platform::AdPanel& p) { panel.push_back("open " + p.unitId); },
                         [&panel] { panel.push_back("close"); }});
    r.sdk.LoadInterstitial("i1");
    r.sdk.Pump(0.f);
    r.sdk.ShowInterstitial("i1");
    // No time has been pumped since the show began, so the full duration is left; config still
    // holds the default showSeconds.
    EXPECT_EQ(r.sdk.ShowingSecondsLeft(), config.showSeconds);
    r.sdk.CloseEarly();
    r.sdk.Pump(0.f);
    EXPECT_EQ(panel, (std::vector<std::string>{"open i1", "close"}));
    EXPECT_EQ(r.seen.back(), "inter hidden");
}

}  // namespace
