/*
 * Runs the services together as the game starts them, then checks the settings they read and the
 * objects they create. The main flow goes from startup through a rewarded advertisement to the end
 * of a game, and compares what each analytics outlet wrote to its own file. ServicesStartup is one
 * shared instance, whereas the engine and its folders belong to each ServicesEnv, so hooks and
 * services are set up again for every environment. Config files must be on disk before the call
 * that loads them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesTestEnv.h"
#include "foundation/LogCapture.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/OpenAdManager.h"
#include "services/ServicesStartup.h"
#include "services/VonkaSdkSettings.h"

namespace {

using game::AdsManager;
using game::AnalyticHelper;
using game::FireEventType;
using game::ReportParams;
using game::VonkaGameLibs::VonkaSDKSettings;
using servicestest::ServicesEnv;

TEST(ServicesFlow, DeathReviveAdvertisementAndWinAreReportedInOrder) {
    ServicesEnv env;
    std::filesystem::create_directories(env.Root() / "data");
    // Written before StartServices so that the desktop advertisements pick it up. The environment
    // itself creates only the assets folder, hence the create_directories call above.
    std::ofstream(env.Root() / "data" / game::ServicesStartup::kDesktopAdsConfigFile)
        << R"({"loadDelaySeconds": 0.5, "showSeconds": 2})";
    game::ServicesStartup& services = game::ServicesStartup::Instance();
    services.InstallHooks();
    AdsManager* ads = services.StartServices();
    // An empty hold keeps this flow from touching the app-open hold.
    ads->SetOpenAdHold([](int) {});
    AnalyticHelper::GetOrCreate()->Initialize();
    env.WaitForFirebase();
    ads->CheckAdLoad();
    // Two seconds cover the configured 0.5 s load; without them no advertisement would be ready to
    // show.
    env.Seconds(2.f);
    ASSERT_TRUE(ads->IsAdVideoAvailable());

    // The revive window, as the screens will drive it.
    bool revived = false;
    AnalyticHelper::SetButtonClick("500", "revive", 1002);
    AnalyticHelper::FireEvent("click_revive", ReportParams{{"song_id", int32_t{1002}}}, {});
    // The callback writes to a local variable by reference, so it must not stay registered beyond
    // this test. The listeners are removed below once the reward has been seen.
    ads->AddRewardedViewCallback([&] {
        AnalyticHelper::FireEvent("click_revive_success", ReportParams{{"song_id", int32_t{1002}}}, {});
        revived = true;
    });
    ads->AddRewardedViewNoCompleteCallback([] {});
    ads->AddRewardAdFailCallback([] {});
    ads->TryShowRewardAds("revive", "revive", "revive");
    ASSERT_TRUE(services.DesktopAds()->IsShowing());
    // Longer than the configured two-second show, so the close and its reports have happened by
    // the next line.
    env.Seconds(2.5f);  // headless: the advertisement runs its time and completes
    ASSERT_TRUE(revived);
    ads->RemoveAllRewardListeners();

    AnalyticHelper::GameFinish(ReportParams{{"song_id", int32_t{1002}}, {"result", std::string("win")}});
    // Reports are queued, so these frames let them reach the files before the names are compared.
    env.Frames(30);

    // The reward's revenue is counted when it is received; the reward action runs inside
    // the close, before the close's own report.
    EXPECT_EQ(env.EventNames("thinkingdata"),
              (std::vector<std::string>{"button_click", "click_revive", "Total_Ads_Revenue_001", "click_revive_success",
                                        "adv_show_success", "game_finish"}));
    // The outlets receive different sets of events, so each order is checked separately. The last
    // Firebase line belongs to gt_ad_show_end and must carry the successful result.
    EXPECT_EQ(env.EventNames("firebase"),
              (std::vector<std::string>{"gt_ad_request", "gt_ad_send", "gt_ad_show", "Total_Ads_Revenue_001",
                                        "Ad_Impression_Revenue", "Ad_Impression_Revenue_IS", "gt_ad_show_end"}));
    EXPECT_EQ(env.Lines("firebase").back()["params"]["result"], "success");
    const auto appsFlyer = env.EventNames("appsflyer");
    EXPECT_EQ(appsFlyer, std::vector<std::string>{"gt_ad_show"});
}

TEST(VonkaSettings, CommittedRecordCarriesNoKeyOrUnitIds) {
    std::ifstream in(std::filesystem::path(GAME_TEST_FIXTURES) / ".." / ".." / "assets" / "Config" / "VonkaSDKSettings.json");
    // Stops here if the file cannot be opened, so that a wrong path is not mistaken for a parsing
    // failure.
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VonkaSDKSettings settings;
    ASSERT_TRUE(settings.ApplyJson(text, "committed"));
    // A new key or unit id field has to be added to this list to be covered. Testing empty() makes
    // a failure print a plain true or false, not the id itself.
    for (const std::string* id : {&settings.appKey, &settings.rewardAdId, &settings.interAdId, &settings.interAdId_2,
                                  &settings.bannerId, &settings.openAdId1, &settings.openAdId2, &settings.openAdId3}) {
        EXPECT_TRUE(id->empty());
    }
}

TEST(VonkaSettings, BadInputLogsWithoutTheValueAndKeepsWhatWasThere) {
    // Must exist before the settings are parsed, since the log texts checked below come from those
    // calls.
    game::LogCapture log;
    VonkaSDKSettings settings;
    settings.appKey = "kept";
    EXPECT_FALSE(settings.ApplyJson("{broken", "override.json"));
    // A field of the wrong type does not reject the whole document: the numeric appKey is skipped
    // and the old value stays, while the other two fields are applied and the call still returns
    // true.
    EXPECT_TRUE(settings.ApplyJson(R"({"appKey": 12345, "useInterAdDoubleId": true, "rewardAdId": "r1"})", "override.json"));
    EXPECT_EQ(settings.appKey, "kept");
    EXPECT_TRUE(settings.useInterAdDoubleId);
    EXPECT_EQ(settings.rewardAdId, "r1");
    bool namedField = false;
    for (const auto& text : log.Texts()) {
        EXPECT_EQ(text.find("12345"), std::string::npos) << "no value in the log";
        // The field's name may come in any one of the messages, so the result is gathered over all
        // of them, while the value must be absent from each.
        namedField |= text.find("\"appKey\"") != std::string::npos;
    }
    EXPECT_TRUE(namedField);
}

TEST(VonkaSettings, LocalOverrideSuppliesTheKeyAtStart) {
    ServicesEnv env;
    env.Frames(1);
    std::filesystem::create_directories(env.Root() / "data");
    // The override lives in the persistent data folder, so the environment's engine has to exist
    // for Load to find it. The second check follows a unit id on into the data object that the
    // managers are given.
    std::ofstream(env.Root() / "data" / VonkaSDKSettings::kOverrideFile) << R"({"appKey": "local-key", "rewardAdId": "r"})";
    const VonkaSDKSettings settings = VonkaSDKSettings::Load();
    EXPECT_EQ(settings.appKey, "local-key");
    const auto data = game::VonkaGameLibs::VonkaSdkData::From(settings);
    EXPECT_EQ(data.rewardAdId, "r");
}

}  // namespace

namespace {

TEST(ServicesStartupObjects, EachEngineGetsTheAppOpenManagerAndTheDeviceServices) {
    // The second pass runs on a new engine with the same ServicesStartup instance. It would fail
    // if startup remembered the first engine's objects and did not create them again.
    for (int run = 0; run < 2; ++run) {
        ServicesEnv env;
        game::ServicesStartup& services = game::ServicesStartup::Instance();
        services.InstallHooks();
        services.StartServices();
        // The folder and the notification file checked below come from the components' start, so
        // frames must run first. No pause is sent, so the notification file does not depend on a
        // reminder being scheduled.
        env.Frames(2);
        game::OpenAdManager* openAds = game::OpenAdManager::Find();
        ASSERT_TRUE(openAds) << run;
        // The parent is checked before use because an object at the top of the scene has none, and
        // the manager is expected under the SDK object.
        engine::Transform* parent = openAds->GetGameObject()->GetTransform()->Parent();
        ASSERT_TRUE(parent) << run;
        EXPECT_EQ(parent->GetGameObject()->Name(), game::ServicesStartup::kSdkManagerObject);
        for (const char* name : {"DailyPush", "ExceptionHandler", "AndroidCallback", "ATTManager"})
            EXPECT_TRUE(engine::GameObject::Find(name)) << name << " " << run;
        EXPECT_TRUE(std::filesystem::is_directory(env.Root() / "data" / "Crashlog")) << run;
        EXPECT_TRUE(std::filesystem::exists(env.Root() / "data" / "notifications.json")) << run;
    }
}

}  // namespace
