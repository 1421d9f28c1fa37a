/*
 * Fires events through AnalyticHelper and checks which outlets receive them, with what parameters
 * and value types, and in what order. Each outlet has its own queue that sends one item per frame,
 * so tests run frames before they read the written lines through ServicesEnv. Firebase also holds
 * its items until its dependencies are resolved, and drops them if that fails. The later tests
 * cover the queue by itself, the phone or tablet decision and the properties sent at start-up.
 */
#include <gtest/gtest.h>

#include "ServicesTestEnv.h"
#include "data/Prefs.h"
#include "engine/core/Log.h"
#include "foundation/LogCapture.h"
#include "services/AnalyticHelper.h"

namespace {

using game::AnalyticHelper;
using game::FireEventType;
using game::ReportParams;
using servicestest::ServicesEnv;

// The three numbers are the lines expected in each outlet for a single FireEvent call. `name`
// becomes part of the test name, so it must be unique and made of letters and digits.
struct RoutingCase {
    const char* name;
    AnalyticHelper::Outlets outlets;
    int firebase, thinkingData, appsFlyer;
};

class OutletRouting : public testing::TestWithParam<RoutingCase> {};

// Firebase is ready before the event is fired, so the four frames are enough even for the case
// that puts two items in one queue.
TEST_P(OutletRouting, EventReachesTheNamedOutlets) {
    ServicesEnv env;
    env.WaitForFirebase();
    AnalyticHelper::FireEvent("probe", ReportParams{{"k", std::string("v")}}, GetParam().outlets);
    env.Frames(4);
    EXPECT_EQ(env.EventNames("firebase").size(), size_t(GetParam().firebase));
    EXPECT_EQ(env.EventNames("thinkingdata").size(), size_t(GetParam().thinkingData));
    EXPECT_EQ(env.EventNames("appsflyer").size(), size_t(GetParam().appsFlyer));
}

// An empty list means ThinkingData alone, and so does a value outside the enum. An outlet named
// twice gets the event twice, since duplicates are not merged.
INSTANTIATE_TEST_SUITE_P(
    Lists, OutletRouting,
    testing::Values(RoutingCase{"Empty", {}, 0, 1, 0}, RoutingCase{"All", {FireEventType::All}, 1, 1, 1},
                    RoutingCase{"FirebaseAndAppsFlyer", {FireEventType::Firebase, FireEventType::Appflyers}, 1, 0, 1},
                    RoutingCase{"NamedTwice", {FireEventType::Firebase, FireEventType::Firebase}, 2, 0, 0},
                    RoutingCase{"UnknownMeansThinkingData", {static_cast<FireEventType>(9)}, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The default "u" replaces the caller's 5, but only in the copy that is sent. A call without a map
// stays without parameters, while an empty map still receives the defaults, including the current
// location in lower case as "p".
TEST(AnalyticsRouter, DefaultParametersAreAddedToACopy) {
    ServicesEnv env;
    AnalyticHelper::GetOrCreate()->Initialize();  // first run: "u" stays 0
    const ReportParams callers{{"u", int32_t{5}}, {"a", std::string("x")}};
    AnalyticHelper::FireEvent("with_map", callers, {});
    AnalyticHelper::FireEvent("without_map", std::nullopt, {});
    AnalyticHelper::GetOrCreate()->currentLocation = "HomeWnd";
    AnalyticHelper::FireEvent("located", ReportParams{}, {});
    env.Frames(5);

    EXPECT_EQ(std::get<int32_t>(callers.at("u")), 5) << "the caller's map is not changed";
    const auto lines = env.Lines("thinkingdata");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"], (engine::Json{{"a", "x"}, {"u", 0}}));
    EXPECT_EQ(lines[0]["types"]["u"], "int");
    EXPECT_FALSE(lines[1].contains("params"));
    EXPECT_EQ(lines[2]["params"], (engine::Json{{"p", "homewnd"}, {"u", 0}}));
}

// With 100 stored from an earlier start, Initialize marks the player as returning and overwrites
// the value with the current day of the year.
TEST(AnalyticsRouter, ReturningPlayerIsMarkedFromTheStoredDay) {
    ServicesEnv env;
    game::Prefs::SetInt("user_type", 100);
    AnalyticHelper::GetOrCreate()->Initialize();
    EXPECT_EQ(AnalyticHelper::GetOrCreate()->mUseType, 1);
    EXPECT_EQ(game::Prefs::GetInt("user_type"), game::LocalDateTime::Now().DayOfYear());
}

// Ten events for all outlets give one line each in ThinkingData and AppsFlyer after one frame.
// Firebase keeps its ten until it is ready and then sends them at the same pace, oldest first,
// losing none.
TEST(AnalyticsRouter, EachOutletSendsOneItemPerFrameAndFirebaseWaitsUntilReady) {
    ServicesEnv env;
    for (int i = 0; i < 10; ++i) AnalyticHelper::FireEvent("e" + std::to_string(i), ReportParams{}, {FireEventType::All});
    env.Frames(1);
    EXPECT_EQ(env.EventNames("thinkingdata").size(), 1u);
    EXPECT_EQ(env.EventNames("appsflyer").size(), 1u);
    env.WaitForFirebase();
    // Some items may already have gone out during the wait, so the growth is measured from here:
    // three frames, three lines.
    const size_t before = env.EventNames("firebase").size();
    env.Frames(3);
    EXPECT_EQ(env.EventNames("firebase").size(), before + 3);
    env.Frames(20);
    const auto names = env.EventNames("firebase");
    ASSERT_EQ(names.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(names[i], "e" + std::to_string(i)) << "in order";
}

// A song id of 0 means no song and is left out. The caller's own "page" wins over the argument,
// the reverse of "u", where the default wins. Button ids are sent as text and song ids as numbers.
TEST(AnalyticsRouter, PageAndButtonHelpersUseTheirExactKeys) {
    ServicesEnv env;
    AnalyticHelper::SetPageShow("songs", std::nullopt, 0, "");
    AnalyticHelper::SetPageShow("result", std::nullopt, 1002, "Song");
    AnalyticHelper::SetPageShow("shop", ReportParams{{"tab", std::string("skin")}}, 0, "");
    AnalyticHelper::SetPageShow("shop", ReportParams{{"page", std::string("kept")}}, 0, "");
    AnalyticHelper::SetButtonClick("500", "revive", 0);
    AnalyticHelper::SetButtonClick("101", "main", 1002);
    env.Frames(8);
    const auto lines = env.Lines("thinkingdata");
    ASSERT_EQ(lines.size(), 6u);
    using J = engine::Json;
    EXPECT_EQ(lines[0]["name"], "page_show");
    EXPECT_EQ(lines[0]["params"], (J{{"page", "songs"}, {"u", 0}}));
    EXPECT_EQ(lines[1]["params"], (J{{"page", "result"}, {"song_id", 1002}, {"song_name", "Song"}, {"u", 0}}));
    EXPECT_EQ(lines[2]["params"], (J{{"page", "shop"}, {"tab", "skin"}, {"u", 0}}));
    EXPECT_EQ(lines[3]["params"]["page"], "kept");
    EXPECT_EQ(lines[4]["name"], "button_click");
    EXPECT_EQ(lines[4]["params"], (J{{"button_id", "500"}, {"page", "revive"}, {"u", 0}}));
    EXPECT_EQ(lines[5]["params"], (J{{"button_id", "101"}, {"page", "main"}, {"song_id", 1002}, {"u", 0}}));
}

// An outlet that is not registered costs only its own copy of the event: an error is logged and
// the other two still send theirs.
TEST(AnalyticsRouter, MissingOutletLogsAndOthersStillReceive) {
    ServicesEnv env;
    game::ReportOutletRegistry::Instance().Unregister(game::ReportOutletRegistry::kFirebase);
    game::LogCapture log;
    AnalyticHelper::FireEvent("probe", ReportParams{}, {FireEventType::All});
    env.Frames(2);
    EXPECT_TRUE(log.Contains("[ERROR]--Firebase上报未初始化") || log.Contains("Firebase上报未初始化"));
    EXPECT_EQ(env.EventNames("thinkingdata").size(), 1u);
    EXPECT_EQ(env.EventNames("appsflyer").size(), 1u);
}

// The first event is queued while the state of Firebase is still open, and the failure discards
// it. The second arrives after the failure and is not kept either; otherwise the queue would fill
// with items that could never be sent.
TEST(AnalyticsRouter, FailedFirebaseDropsInsteadOfQueueing) {
    ServicesEnv env;
    game::AnalyticsSdks::Instance().Reset(env.AnalyticsFolder(), platform::FirebaseSdk::DependencyStatus::UnavailableOther);
    AnalyticHelper::FireEvent("before", ReportParams{}, {FireEventType::Firebase});
    env.WaitForFirebase();
    ASSERT_EQ(game::FirebaseSDKMgr::Status(), game::FirebaseSDKMgr::FirebaseStatus::FAILED);
    AnalyticHelper::FireEvent("after", ReportParams{}, {FireEventType::Firebase});
    env.Frames(3);
    EXPECT_EQ(AnalyticHelper::GetOrCreate()->FirebaseOutlet()->MessageQueue.Size(), 0u);
    EXPECT_TRUE(env.EventNames("firebase").empty());
}

// Missing dependencies can be repaired, so this start ends in READY, whereas UnavailableOther ends
// in FAILED.
TEST(AnalyticsRouter, MissingDependenciesAreFixedThenReady) {
    ServicesEnv env;
    game::AnalyticsSdks::Instance().Reset(env.AnalyticsFolder(), platform::FirebaseSdk::DependencyStatus::UnavailableMissing);
    env.WaitForFirebase();
    EXPECT_EQ(game::FirebaseSDKMgr::Status(), game::FirebaseSDKMgr::FirebaseStatus::READY);
}

// The caller's integer width matters here: an int32_t arrives as the text "12", while an int64_t
// is sent as a long. Booleans and the default "u" become text as well, and doubles stay numbers.
TEST(AnalyticsRouter, FirebaseTakesIntegersAsTextAndKeepsDoublesAndLongs) {
    ServicesEnv env;
    env.WaitForFirebase();
    AnalyticHelper::FireEvent("typed",
                              ReportParams{{"i", int32_t{12}}, {"d", 0.5}, {"l", int64_t{7}}, {"b", true}},
                              {FireEventType::Firebase});
    env.Frames(2);
    const auto lines = env.Lines("firebase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["i"], "12");
    EXPECT_EQ(lines[0]["params"]["d"], 0.5);
    EXPECT_EQ(lines[0]["types"]["l"], "long");
    EXPECT_EQ(lines[0]["params"]["b"], "true");
    EXPECT_EQ(lines[0]["params"]["u"], "0");
}

// Creating the helper is enough to start AppsFlyer; no event is fired. The ids must be written
// before the start line, so that the start can already be matched with the ThinkingData user.
TEST(AnalyticsRouter, AppsFlyerStartsWithTheThinkingDataIds) {
    ServicesEnv env;
    AnalyticHelper::GetOrCreate();
    env.Frames(3);
    const auto lines = env.Lines("appsflyer");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "additional_data");
    EXPECT_EQ(lines[0]["params"], (engine::Json{{"ta_account_id", "desktop-device"}, {"ta_distinct_id", "desktop-distinct"}}));
    EXPECT_EQ(lines[1]["kind"], "start");
}

// No "u" is added, because whatever is in this map becomes a lasting property of the user and not
// a detail of one event.
TEST(AnalyticsRouter, UserSetsGoToThinkingDataWithoutDefaults) {
    ServicesEnv env;
    AnalyticHelper::AddUserSet("diamond", ReportParams{{"diamond", int32_t{40}}});
    env.Frames(2);
    const auto lines = env.Lines("thinkingdata");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "user_set");
    EXPECT_EQ(lines[0]["params"], (engine::Json{{"diamond", 40}}));
}

// Six pushes into room for three drop e0, e1 and e2, so e3 is the first to come out. Three drops
// give a single error, which keeps a long outage from filling the log.
TEST(ReportQueue, FullQueueDropsTheOldestAndLogsOnce) {
    game::LogCapture log;
    game::ReportQueue queue("Test", 3);
    for (int i = 0; i < 6; ++i) queue.Push({"e" + std::to_string(i), std::nullopt});
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(queue.Dropped(), 3u);
    EXPECT_EQ(queue.Pop()->name, "e3");
    int errors = 0;
    for (const auto& text : log.Texts()) errors += text.find("queue is full") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

struct DeviceCase {
    int width, height;
    float dpi;
    game::ENUM_Device_Type expected;
};

class DeviceClass : public testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceClass, FromScreenSizeAndShape) {
    const DeviceCase& c = GetParam();
    EXPECT_EQ(game::DeviceTypeChecker::GetDeviceType(c.width, c.height, c.dpi), c.expected);
}

// The first screen has a diagonal of about 26 inches at 100 dpi but is a Phone by its long shape,
// 2.2 to 1. The same 1600x2560 pixels measure about 12.6 inches at 240 dpi, a Pad, and 6.3 at 480
// dpi, a Phone. Zeros must give Phone too, without trouble from a dpi of 0.
INSTANTIATE_TEST_SUITE_P(Screens, DeviceClass,
                         testing::Values(DeviceCase{1080, 2400, 100.f, game::ENUM_Device_Type::Phone},
                                         DeviceCase{1600, 2560, 240.f, game::ENUM_Device_Type::Pad},
                                         DeviceCase{1600, 2560, 480.f, game::ENUM_Device_Type::Phone},
                                         DeviceCase{0, 0, 0.f, game::ENUM_Device_Type::Phone}));

// Calling Initialize twice stands for two starts of the game. Each call writes its super
// properties and ends with the play count, which goes from 1 to 2.
TEST(ShushuSetUp, FirstAndLaterStartsReportTheirFlagsAndCounts) {
    ServicesEnv env;
    game::ShushuSdkMgr::GetOrCreate()->Initialize("OrganicA");
    auto lines = env.Lines("thinkingdata");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["kind"], "super_properties");
    EXPECT_EQ(lines[0]["params"]["is_firstStart"], true);
    EXPECT_EQ(lines[0]["params"]["ab_test"], "OrganicA");
    EXPECT_EQ(lines[0]["params"]["#country"], "test_country");
    EXPECT_EQ(lines.back()["params"]["total_game_play"], 1);

    game::ShushuSdkMgr::GetOrCreate()->Initialize("OrganicA");
    lines = env.Lines("thinkingdata");
    EXPECT_EQ(lines.back()["params"]["total_game_play"], 2);
    bool sawLaterStart = false;
    // Starts at 1 to pass over the first start's properties. A later match overwrites the flag, so
    // the last super_properties line decides.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i]["kind"] == "super_properties") sawLaterStart = lines[i]["params"]["is_firstStart"] == false;
    }
    EXPECT_TRUE(sawLaterStart);
}

}  // namespace
