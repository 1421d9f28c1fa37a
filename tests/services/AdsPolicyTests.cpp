/*
 * Checks the ads manager's rules for showing, refusing, delaying and reporting ads, with the ad
 * network replaced by a fake. PolicyRig installs the fake and turns the manager's hooks and
 * callbacks into entries of one list, `seen`, so their order can be compared. A test asks for an
 * ad through the rig, plays the network's callbacks through Policy(), and then reads `seen`, the
 * fake's `shown`, the stored daily counts or the report lines. Reports leave through queues over
 * several frames, so tests call Flush before reading them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestEnv.h"
#include "data/Prefs.h"
#include "engine/core/GameObject.h"
#include "foundation/LogCapture.h"
#include "services/AdDataStore.h"
#include "services/AdsManager.h"

namespace {

using game::AdsManager;
using game::LastInterAdShowed;
using game::VonkaGameLibs::DataManager;
using servicestest::ServicesEnv;

// A network whose readiness the test sets and whose calls it reads.
class FakeNetwork : public game::AdNetwork {
public:
    bool isAdVideoAvailable() override { return rewardedReady; }
    // Only counts the request. Readiness changes when the test sets the flag, which lets a test
    // keep a request waiting as long as it likes.
    void cacheAdVideo() override { ++rewardedLoads; }
    // Records the call and reports nothing back. The test sends open, given and close itself, so
    // it can leave one out or stop halfway.
    void showAdVideo(const std::string&) override { shown.push_back("rewarded"); }
    bool isInterstitialVideoAvailable() override { return firstReady; }
    bool isInterstitialVideoAvailable_New() override { return secondReady; }
    void cacheInterstitialVideo() override { ++interstitialLoads; }
    void showInterstitialVideo() override { Show(LastInterAdShowed::SettlementWnd, "first"); }
    void showInterstitialVideo_New() override { Show(LastInterAdShowed::OtherWnd, "second"); }
    std::string RewardedUnitId() const override { return "reward-unit"; }
    std::string InterstitialUnitId() const override { return "inter-1"; }
    std::string InterstitialUnitId_New() const override { return "inter-2"; }

    // Gives tests the listener the fake reports to, so they can raise network callbacks in the
    // order a case needs.
    game::AdNetworkListener& Policy() { return *listener_; }

    // All units start out ready, so a refusal in a test comes from a rule of the manager unless
    // the test clears a flag.
    bool rewardedReady = true;
    bool firstReady = true;
    bool secondReady = true;
    int rewardedLoads = 0;
    int interstitialLoads = 0;
    // One entry per show call, in order: "rewarded", "first" or "second".
    std::vector<std::string> shown;

private:
    // Unlike the rewarded call, this raises the show event at once, so an accepted interstitial
    // counts as displayed without a frame being run. The last-shown unit is recorded before the
    // event.
    void Show(LastInterAdShowed which, const char* name) {
        listener_->SetLastInterAdShowed(which);
        shown.push_back(name);
        listener_->InterstitialAdShowEvent("");
    }
};

// The policy with a fake network, its hooks recording what the player would see.
struct PolicyRig {
    // The hooks capture `this`, so the rig must not move while the manager holds them. Waiting for
    // Firebase at the end means reports queued later can go out as frames run.
    explicit PolicyRig(ServicesEnv& env) : env(env) {
        ads = AdsManager::GetOrCreate();
        network = ads->GetGameObject()->AddComponent<FakeNetwork>();
        ads->SetNetwork(network);
        // Time for the interstitial spacing is a plain number that the tests move by hand; running
        // frames does not advance it.
        ads->SetWallClock([this] { return wallSeconds; });
        ads->SetOpenAdHold([this](int seconds) { openAdHolds.push_back(seconds); });
        // The 3 returned here fits the wait seen in the tests: a request is still pending after
        // 2.9 s and has been given up by 3.2 s.
        ads->m_onAdWatingWnd = [this] {
            seen.push_back("overlay");
            return 3.f;
        };
        ads->m_onAdWatingWndClose = [this] { seen.push_back("overlay closed"); };
        ads->m_onAdNotReady.Add([this] { seen.push_back("toast network_failed"); });
        ads->m_onDayAdvCountUpperlimit.Add([this] { seen.push_back("toast guanggao_shangxian"); });
        ads->AddRewardedViewCallback([this] { seen.push_back("reward"); });
        ads->AddRewardedViewNoCompleteCallback([this] { seen.push_back("not completed"); });
        ads->AddRewardAdFailCallback([this] { seen.push_back("failed"); });
        env.WaitForFirebase();
    }
    // The callback passed with the request writes "fail" and a reason, while the listener added in
    // the constructor writes "failed", so `seen` tells which of the two ran.
    void AskRewarded(bool wait = false) {
        ads->TryShowRewardAds("revive", "revive", "revive", [this](const std::string& why) { seen.push_back("fail " + why); },
                              wait);
    }
    // The page is passed for both name arguments, so reports carry the same text as page and as
    // situation. It also decides which unit is preferred when there are two.
    void AskInterstitial(const std::string& page) {
        ads->ShowInterstitialVideo("ShowInts", page, page, [this] { seen.push_back("inter shown"); },
                                   [this] { seen.push_back("inter refused"); });
    }
    // Every queued item reaches its file.
    void Flush() { env.Frames(40); }

    ServicesEnv& env;
    AdsManager* ads = nullptr;
    FakeNetwork* network = nullptr;
    double wallSeconds = 1000.0;
    std::vector<std::string> seen;
    // Seconds passed to the open-ad hold, in order: 60 when an ad is shown, and 0 when an
    // interstitial closes.
    std::vector<int> openAdHolds;
};

// The same listener runs for both requests, whereas after a normal ad the reward list is emptied.
// The fake is ready throughout, so an empty `shown` means the membership rule skipped the ad. The
// flush comes first so that a late report would still be noticed.
TEST(AdsPolicy, MemberIsRewardedAtOnceWithoutAdvertisementOrReport) {
    ServicesEnv env;
    PolicyRig rig(env);
    DataManager::Instance().SetIsVIP(true);
    rig.AskRewarded();
    rig.AskRewarded();
    rig.Flush();
    EXPECT_EQ(rig.seen, (std::vector<std::string>{"reward", "reward"})) << "the list is kept for members";
    EXPECT_TRUE(rig.network->shown.empty());
    EXPECT_TRUE(env.EventNames("firebase").empty());
    EXPECT_EQ(DataManager::Instance().DayAdvCount(), 0);
}

// The limit is inclusive: a stored count of 30 is still served and 31 is refused. Counting from 0,
// that allows 31 completed ads in a day.
TEST(AdsPolicy, RewardedCapAllowsCountsUpToThirty) {
    for (const auto& [count, served] : std::vector<std::pair<int, bool>>{{0, true}, {30, true}, {31, false}}) {
        ServicesEnv env;
        PolicyRig rig(env);
        // Storing today's date keeps the count from being taken for an earlier day's and reset to
        // 0 when it is read.
        DataManager::Instance().SetLastAdvAdiLimitDate(env.today);
        DataManager::Instance().SetDayAdvCount(count);
        rig.AskRewarded();
        if (served) {
            EXPECT_EQ(rig.network->shown, std::vector<std::string>{"rewarded"}) << count;
        } else {
            // At the cap the player gets the toast and the registered failure listener runs, but
            // the request's own failure callback does not.
            EXPECT_EQ(rig.seen, (std::vector<std::string>{"toast guanggao_shangxian", "failed"})) << count;
            EXPECT_TRUE(rig.network->shown.empty());
        }
    }
}

// A count of 20 is served and 21 refused, here without a toast. A new environment and rig for each
// count keep the spacing rule between interstitials out of the result.
TEST(AdsPolicy, InterstitialCapAllowsCountsUpToTwenty) {
    for (const auto& [count, served] : std::vector<std::pair<int, bool>>{{20, true}, {21, false}}) {
        ServicesEnv env;
        PolicyRig rig(env);
        DataManager::Instance().SetLastAdvAdiLimitDate(env.today);
        DataManager::Instance().SetDayAdiCount(count);
        rig.AskInterstitial("result");
        EXPECT_EQ(rig.seen, std::vector<std::string>{served ? "inter shown" : "inter refused"}) << count;
    }
}

// Counts are cleared when today is later than the stored date, not merely different from it. A
// clock set six days back keeps 31, so turning the clock back does not renew the allowance.
TEST(AdsPolicy, DailyCountsResetOnALaterDayOnly) {
    ServicesEnv env;
    DataManager& data = DataManager::Instance();
    data.SetLastAdvAdiLimitDate(env.today);
    data.SetDayAdvCount(31);
    data.SetDayAdiCount(21);
    EXPECT_EQ(data.DayAdvCount(), 31);

    env.today = {2026, 12, 20, 9, 0, 0};  // the clock set back
    EXPECT_EQ(data.DayAdvCount(), 31);

    // One minute past midnight is enough, since the calendar date decides. Reading one count
    // clears both and stores the new date.
    env.today = {2026, 12, 27, 0, 1, 0};
    EXPECT_EQ(data.DayAdvCount(), 0);
    EXPECT_EQ(data.DayAdiCount(), 0);
    EXPECT_EQ(game::Prefs::GetString("lastAdvAdiLimitDate"), "2026-12-27");
}

// Both year-first and month-first dates are understood, the latter also with a time behind it.
// Text that cannot be read is treated like a past day: the count goes to 0 and today's date is
// written in year-first form, so the next read finds a valid value.
TEST(AdsPolicy, StoredLimitDateIsReadTolerantly) {
    struct Case {
        const char* stored;
        bool resets;  // today is 2026-12-26
    };
    for (const Case& c : {Case{"2026-12-26", false}, Case{"12/26/2026", false}, Case{"2026-12-25", true},
                          Case{"12/25/2026 11:00:00 PM", true}, Case{"not a date", true}, Case{"", true}}) {
        ServicesEnv env;
        game::LogCapture log;
        // Written straight to the preferences, since the setter takes a date and could not store
        // malformed text.
        game::Prefs::SetString("lastAdvAdiLimitDate", c.stored);
        game::Prefs::SetInt("DayAdvCount", 5);
        EXPECT_EQ(DataManager::Instance().DayAdvCount(), c.resets ? 0 : 5) << c.stored;
        if (c.resets) {
            EXPECT_EQ(game::Prefs::GetString("lastAdvAdiLimitDate"), "2026-12-26") << c.stored;
        }
    }
}

// A request that finds nothing ready opens the overlay and asks for one load. Readiness is checked
// again as frames run: one frame after the flag turns true, the overlay is closed and the ad
// shown. The 1.5 s before that stay inside the 3 s limit.
TEST(AdsPolicy, WaitsBehindTheOverlayAndShowsOnceReady) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.network->rewardedReady = false;
    rig.AskRewarded();
    EXPECT_EQ(rig.seen, std::vector<std::string>{"overlay"});
    EXPECT_EQ(rig.network->rewardedLoads, 1);
    env.Seconds(1.5f);
    EXPECT_TRUE(rig.network->shown.empty());
    rig.network->rewardedReady = true;
    env.Frames(1);
    EXPECT_EQ(rig.seen, (std::vector<std::string>{"overlay", "overlay closed"}));
    EXPECT_EQ(rig.network->shown, std::vector<std::string>{"rewarded"});
    EXPECT_EQ(rig.openAdHolds, std::vector<int>{60});
}

// One load is requested at the start and another after 2 s; the request is given up at about 3 s.
// The overlay closes before the toast appears, and the request's own callback comes last.
TEST(AdsPolicy, NotReadyAfterThreeSecondsFailsWithToast) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.network->rewardedReady = false;
    rig.AskRewarded();
    env.Seconds(2.9f);
    EXPECT_EQ(rig.seen, std::vector<std::string>{"overlay"});
    EXPECT_EQ(rig.network->rewardedLoads, 2) << "asked again after 2 s";
    env.Seconds(0.3f);
    EXPECT_EQ(rig.seen, (std::vector<std::string>{"overlay", "overlay closed", "toast network_failed", "fail error"}));
    rig.Flush();
    const auto lines = env.Lines("firebase");
    // An ASSERT, because the lines below index into the list and an EXPECT would carry on with too
    // few entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "gt_ad_request");
    EXPECT_EQ(lines[1]["name"], "gt_ad_send");
    EXPECT_EQ(lines[1]["params"]["ad_code"], "ad_not_available");
}

// The attempts fall at 1000, 1009.9 and 1010 on the fake clock. Exactly ten seconds is enough, and
// the interval runs from the last interstitial shown: if the refusal at 1009.9 restarted it, the
// third attempt would be refused too.
TEST(AdsPolicy, InterstitialSpacingRefusesWithinTenSeconds) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.AskInterstitial("result");
    rig.wallSeconds += 9.9;
    rig.AskInterstitial("result");
    rig.wallSeconds += 0.1;
    rig.AskInterstitial("result");
    EXPECT_EQ(rig.seen, (std::vector<std::string>{"inter shown", "inter refused", "inter shown"}));
    rig.Flush();
    int requests = 0;
    for (const auto& name : env.EventNames("firebase")) requests += name == "gt_ad_request";
    EXPECT_EQ(requests, 2) << "a spaced-out refusal reports nothing";
}

// Pass 0 sets membership and pass 1 the removed interstitials, so each is shown to be enough by
// itself while both units are ready.
TEST(AdsPolicy, MembershipOrRemovedInterstitialsRefuse) {
    for (int flag = 0; flag < 2; ++flag) {
        ServicesEnv env;
        PolicyRig rig(env);
        if (flag == 0) DataManager::Instance().SetIsVIP(true);
        if (flag == 1) DataManager::Instance().SetRemoveInterAd(true);
        rig.AskInterstitial("result");
        EXPECT_EQ(rig.seen, std::vector<std::string>{"inter refused"});
        EXPECT_TRUE(rig.network->shown.empty());
    }
}

// The setting, the page and the readiness of both units are the input; `shown` is the name the
// fake records for the unit it was told to show.
struct UnitCase {
    bool doubleUnits;
    const char* page;
    bool firstReady, secondReady;
    const char* shown;  // "" when refused
};

class InterstitialUnitChoice : public testing::TestWithParam<UnitCase> {};

TEST_P(InterstitialUnitChoice, PicksByPageAndReadiness) {
    const UnitCase& c = GetParam();
    ServicesEnv env;
    PolicyRig rig(env);
    game::VonkaGameLibs::VonkaSdkData config;
    config.useInterAdDoubleId = c.doubleUnits;
    rig.ads->SetConfig(config);
    rig.network->firstReady = c.firstReady;
    rig.network->secondReady = c.secondReady;
    rig.AskInterstitial(c.page);
    if (*c.shown) {
        EXPECT_EQ(rig.network->shown, std::vector<std::string>{c.shown});
        EXPECT_EQ(rig.seen, std::vector<std::string>{"inter shown"});
    } else {
        EXPECT_TRUE(rig.network->shown.empty());
        EXPECT_EQ(rig.seen, std::vector<std::string>{"inter refused"});
    }
}

// With two units "result" prefers the first and "revive" the second, and each falls back to the
// other when its own is not ready. With one unit the second is ignored, so the last case is
// refused although that unit is ready.
INSTANTIATE_TEST_SUITE_P(Units, InterstitialUnitChoice,
                         testing::Values(UnitCase{true, "result", true, true, "first"},
                                         UnitCase{true, "revive", true, true, "second"},
                                         UnitCase{true, "result", false, true, "second"},
                                         UnitCase{true, "revive", true, false, "first"},
                                         UnitCase{true, "revive", false, false, ""},
                                         UnitCase{false, "revive", true, true, "first"},
                                         UnitCase{false, "result", false, true, ""}));

// Closing without a Given callback is what marks the ad as skipped. ThinkingData still ends with
// adv_show_success, because that event stands for the display and not for the reward.
TEST(AdsPolicy, ClosedBeforeRewardRunsNotCompletedAndCountsNothing) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.AskRewarded();
    rig.network->Policy().RewardedVideoAdDidOpen();
    rig.network->Policy().RewardedVideoAdDidClose();
    EXPECT_EQ(rig.seen, std::vector<std::string>{"not completed"});
    EXPECT_EQ(DataManager::Instance().DayAdvCount(), 0);
    rig.Flush();
    const auto firebase = env.Lines("firebase");
    ASSERT_FALSE(firebase.empty());
    EXPECT_EQ(firebase.back()["name"], "gt_ad_show_end");
    EXPECT_EQ(firebase.back()["params"]["result"], "skip");
    EXPECT_EQ(env.EventNames("thinkingdata").back(), "adv_show_success");
}

// Follows one ad from request to close. Asking yields gt_ad_request and gt_ad_send, and the open,
// click and close callbacks add the other three Firebase events. AppsFlyer gets only gt_ad_show.
// The default "u" is the text "0" for Firebase but the number 0 for ThinkingData, so the expected
// values differ in type.
TEST(AdsPolicy, RewardedFunnelEventsCarryTheirExactParameters) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.AskRewarded();
    auto& policy = rig.network->Policy();
    policy.RewardedVideoAdDidOpen();
    policy.RewardedVideoAdDidClick();
    policy.RewardedVideoAdDidGiven("");
    policy.RewardedVideoAdDidClose();
    EXPECT_EQ(rig.seen, std::vector<std::string>{"reward"});
    EXPECT_EQ(DataManager::Instance().DayAdvCount(), 1);
    EXPECT_TRUE(rig.ads->m_onRewardAdDidClose.Empty()) << "emptied after its close";
    rig.Flush();

    using J = engine::Json;
    const auto firebase = env.Lines("firebase");
    ASSERT_EQ(firebase.size(), 5u);
    EXPECT_EQ(firebase[0]["name"], "gt_ad_request");
    EXPECT_EQ(firebase[0]["params"], (J{{"ad_type", "adv"}, {"u", "0"}}));
    EXPECT_EQ(firebase[1]["name"], "gt_ad_send");
    EXPECT_EQ(firebase[1]["params"], (J{{"ad_type", "adv"}, {"ad_code", "ad_available"}, {"u", "0"}}));
    EXPECT_EQ(firebase[2]["name"], "gt_ad_show");
    EXPECT_EQ(firebase[2]["params"], (J{{"ad_type", "adv"}, {"ad_position", "revive"}, {"ad_position_type", ""}, {"u", "0"}}));
    EXPECT_EQ(firebase[3]["name"], "adv_adclick");
    EXPECT_EQ(firebase[3]["params"], (J{{"ad_position", "revive"}, {"u", "0"}}));
    EXPECT_EQ(firebase[4]["name"], "gt_ad_show_end");
    EXPECT_EQ(firebase[4]["params"]["result"], "success");

    EXPECT_EQ(env.EventNames("appsflyer"), std::vector<std::string>{"gt_ad_show"});
    // The running total goes out as a user property, without the "u" that events carry.
    const auto userSets = env.Lines("thinkingdata", "user_set");
    ASSERT_EQ(userSets.size(), 1u);
    EXPECT_EQ(userSets[0]["params"], (J{{"total_adv_show", 1}}));
    const auto shushu = env.Lines("thinkingdata", "event");
    ASSERT_EQ(shushu.size(), 1u);
    EXPECT_EQ(shushu[0]["name"], "adv_show_success");
    EXPECT_EQ(shushu[0]["params"], (J{{"page", "revive"}, {"event_situation1", "revive"}, {"ads_type1", "adv"},
                                      {"ads_id1", "reward-unit"}, {"u", 0}}));
}

// The fake raises the show event by itself, so the test adds only the click and the close. The
// hold is 60 at the showing and goes back to 0 at the close. Firebase gets the request and the
// click here, while the display is reported to ThinkingData.
TEST(AdsPolicy, InterstitialEventsAndCounts) {
    ServicesEnv env;
    PolicyRig rig(env);
    int closes = 0;
    rig.ads->ShowIntersAdCallback = [&closes] { ++closes; };
    rig.AskInterstitial("result");
    rig.network->Policy().InterstitialAdClickedEvent("");
    rig.network->Policy().InterstitialAdClosedEvent();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(DataManager::Instance().DayAdiCount(), 1) << "closed interstitials are counted";
    EXPECT_EQ(rig.openAdHolds, (std::vector<int>{60, 0}));
    rig.Flush();
    using J = engine::Json;
    const auto shushu = env.Lines("thinkingdata", "event");
    ASSERT_EQ(shushu.size(), 2u);
    EXPECT_EQ(shushu[0]["params"], (J{{"ready", 1}, {"u", 0}}));
    EXPECT_EQ(shushu[0]["name"], "adi_isready");
    EXPECT_EQ(shushu[1]["name"], "adi_show_success");
    EXPECT_EQ(shushu[1]["params"], (J{{"page", "result"}, {"event_situation1", "result"}, {"ads_type1", "adi"},
                                      {"ads_id1", "inter-1"}, {"u", 0}}));
    const auto userSets = env.Lines("thinkingdata", "user_set");
    ASSERT_EQ(userSets.size(), 1u);
    EXPECT_EQ(userSets[0]["params"], (J{{"total_adi_show", 1}}));
    EXPECT_EQ(env.EventNames("firebase"), (std::vector<std::string>{"gt_ad_request", "adi_adclick"}));
}

// A load can fail in the background when nobody has asked for an ad, and that must not reach a
// window. After a request the first failure runs the listener once; the second finds no ad being
// shown and adds nothing.
TEST(AdsPolicy, FailListenersRunOnlyForTheAdvertisementBeingShown) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.network->Policy().RewardedVideoAdShowFailedEvent("background load failed");
    EXPECT_TRUE(rig.seen.empty()) << "a background load failure concerns nobody";

    rig.AskRewarded();
    rig.network->Policy().RewardedVideoAdShowFailedEvent("display failed");
    EXPECT_EQ(rig.seen, std::vector<std::string>{"failed"});
    rig.network->Policy().RewardedVideoAdShowFailedEvent("later load failed");
    EXPECT_EQ(rig.seen, std::vector<std::string>{"failed"});
    rig.Flush();
    EXPECT_EQ(env.Lines("firebase").back()["params"]["result"], "fail");
}

// The scope ends with the inner block. If an entry stayed in one of the three lists, a later ad
// would call into a window that has gone.
TEST(AdsPolicy, ListenerScopeRemovesTheWindowsListeners) {
    ServicesEnv env;
    PolicyRig rig(env);
    {
        game::RewardListenerScope revive([] {}, [] {}, [] {});
        EXPECT_FALSE(rig.ads->m_onRewardAdFail.Empty());
    }
    EXPECT_TRUE(rig.ads->m_onRewardAdFail.Empty());
    EXPECT_TRUE(rig.ads->m_onRewardAdDidClose.Empty());
    EXPECT_TRUE(rig.ads->m_onRewardAdNoCompleteClose.Empty());
}

// A window closing after another screen bound its reward leaves that reward in place, and
// the failure callback of its own request no longer reaches it.
TEST(AdsPolicy, AReleasedScopeTakesBackOnlyItsOwnActions) {
    ServicesEnv env;
    PolicyRig rig(env);
    // Separate from the rig's own `seen`, so entries from the rig's listeners do not mix with
    // those of the two scopes.
    std::vector<std::string> seen;
    // Held by pointer so that the test can end this scope while `open`, made after it, is still
    // alive.
    auto closing = std::make_unique<game::RewardListenerScope>();
    closing->Set([&] { seen.push_back("closed window's reward"); }, {}, [&] { seen.push_back("closed window's failure"); });
    // WhileSet ties the action to the scope. Calling `notReady` after the release must do nothing,
    // as a request may fail after its window has closed.
    const AdsManager::FailCallback notReady = closing->WhileSet([&] { seen.push_back("closed window not ready"); });
    game::RewardListenerScope open;
    open.Set([&] { seen.push_back("open window's reward"); });
    closing.reset();
    EXPECT_TRUE(open.IsRewardSet());
    notReady("error");
    rig.AskRewarded();
    auto& policy = rig.network->Policy();
    policy.RewardedVideoAdDidGiven("");
    policy.RewardedVideoAdDidClose();
    EXPECT_EQ(seen, std::vector<std::string>{"open window's reward"});
    EXPECT_FALSE(open.IsRewardSet()) << "used up by its advertisement";
}

// The state changes one frame after the callback: it is still Load right after the open and
// becomes PLAY with the next frame. Code that reads it inside a callback sees the earlier state.
TEST(AdsPolicy, PlayStateSettlesOnTheNextFrame) {
    ServicesEnv env;
    PolicyRig rig(env);
    rig.AskRewarded();
    rig.network->Policy().RewardedVideoAdDidOpen();
    EXPECT_EQ(rig.ads->PlayState(), game::AdPlayState::Load);
    env.Frames(1);
    EXPECT_EQ(rig.ads->PlayState(), game::AdPlayState::PLAY);
    rig.network->Policy().RewardedVideoAdDidClose();
    env.Frames(1);
    EXPECT_EQ(rig.ads->PlayState(), game::AdPlayState::NONE);
}

// The hook hears of the first show and of the hide, but not of the show asked for by a member,
// hence two entries for three calls. Hiding has to work for members so that a banner already on
// screen goes away once membership starts.
TEST(AdsPolicy, BannerIsNotShownToMembersButHiddenForAll) {
    ServicesEnv env;
    PolicyRig rig(env);
    std::vector<bool> banner;
    rig.ads->m_onShowBanner = [&banner](bool shown) { banner.push_back(shown); };
    rig.ads->ShowBanner();
    EXPECT_EQ(rig.ads->GetBannerStatus(), game::BANNER_STATUS::SHOWED);
    DataManager::Instance().SetIsVIP(true);
    rig.ads->ShowBanner();
    rig.ads->HideBanner();
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.ads->GetBannerStatus(), game::BANNER_STATUS::HIDE);
}

}  // namespace
