/*
 * Runs JSON files through the remote config loader and checks what the typed static getters and
 * the saved prefs hold afterwards. A test writes a file, lets a component fetch it, then reads
 * from the values store, which is one shared instance. That store goes back to its defaults before
 * each test, so a fetched value does not linger in it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DataTestEnv.h"
#include "data/Prefs.h"
#include "data/RemoteData.h"
#include "platform/LocalRemoteConfig.h"

namespace {

using game::RemoteData;
using game::RemoteKey;
using game::RemoteValues;

class RemoteDataTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteValues::Instance().ResetToDefaults(); }
    std::shared_ptr<platform::LocalRemoteConfig> ServiceWith(const std::string& json) {
        auto file = env.Root() / "remote.json";
        std::ofstream(file) << json;
        return std::make_shared<platform::LocalRemoteConfig>(file);
    }
    // The component dies when this returns, so later reads are answered by the shared store, and
    // the load has to be finished by then.
    void Fetch(std::shared_ptr<platform::LocalRemoteConfig> service) {
        RemoteData component;
        component.SetService(std::move(service));
        component.LoadRemoteConfig();
    }
    datatest::DataTestEnv env;
};

TEST_F(RemoteDataTest, FreshInstallReadsDefaultsAndAFetchedValueSurvivesTheNextCreation) {
    RemoteValues::Instance().LoadFromPrefs();
    EXPECT_EQ(RemoteData::GetInt(RemoteKey::Ad_Show_PlayTime), 300);
    EXPECT_EQ(RemoteData::GetInt(RemoteKey::Ad_Show_FirstAdiCount), 2);
    EXPECT_EQ(RemoteData::GetString(RemoteKey::Revive_Text), "revive_last_checkpoint");
    Fetch(ServiceWith(R"({"Ad_Show_PlayTime": 120, "Revive_Text": "revive", "Unknown_Key": 5})"));
    EXPECT_TRUE(RemoteData::Loaded());
    EXPECT_EQ(game::Prefs::GetInt("Vrel_Ad_Show_PlayTime"), 120);
    // Wipes the values in memory only, so the 120 read below has to come from the prefs.
    RemoteValues::Instance().ResetToDefaults();
    RemoteValues::Instance().LoadFromPrefs();
    EXPECT_EQ(RemoteData::GetInt(RemoteKey::Ad_Show_PlayTime), 120);
    EXPECT_EQ(RemoteData::GetString(RemoteKey::Revive_Text), "revive");
}

TEST_F(RemoteDataTest, FailedFetchKeepsAndSavesTheValues) {
    struct Case {
        const char* name;
        std::string json;
        bool writeFile;
    };
    const Case cases[] = {{"no file", "", false}, {"not JSON", "{oops", true}, {"not an object", "[1,2]", true}};
    for (const auto& c : cases) {
        auto service = c.writeFile ? ServiceWith(c.json)
                                   : std::make_shared<platform::LocalRemoteConfig>(env.Root() / "none.json");
        Fetch(service);
        EXPECT_EQ(service->LastFetch().status, platform::LocalRemoteConfig::FetchStatus::Failure) << c.name;
        EXPECT_EQ(RemoteData::GetInt(RemoteKey::Ad_Show_PlayTime), 300) << c.name;
        // A failed fetch still writes the prefs, here with the default 300.
        EXPECT_EQ(game::Prefs::GetInt("Vrel_Ad_Show_PlayTime"), 300) << c.name;
    }
}

TEST_F(RemoteDataTest, IntegersAreTruncatedTo32BitsWithoutOverflow) {
    // 4294967298 is 2^32 + 2, so its low 32 bits give 2. 1e30 is beyond any 64-bit integer; it
    // only has to get through the fetch, and its result is not checked. The text "7" is read as a
    // number.
    Fetch(ServiceWith(R"({"Ad_Show_PlayCount": 4294967298, "Ad_Show_SwitchTab": 1e30, "Ad_Show_BackMain": "7"})"));
    EXPECT_EQ(RemoteData::GetInt(RemoteKey::Ad_Show_PlayCount), 2);
    EXPECT_EQ(RemoteData::GetInt(RemoteKey::Ad_Show_BackMain), 7);
}

TEST_F(RemoteDataTest, BoolAndFloatArrayRules) {
    Fetch(ServiceWith(R"({"Ad_Show_PlayCount": 2, "Xmas_Triple_Snowflake": 1, "Xmas_Over_Time": "3|4"})"));
    // 2 reads as false although it is not zero, while 1 reads as true.
    EXPECT_FALSE(RemoteData::GetBool(RemoteKey::Ad_Show_PlayCount));
    EXPECT_TRUE(RemoteData::GetBool(RemoteKey::Xmas_Triple_Snowflake));
    struct Case {
        const char* text;
        engine::Vec2 expected;
    };
    // Two whole numbers around the bar are needed. A bad half spoils both: "1.5|2" gives (0, 0),
    // not (0, 2).
    const Case cases[] = {{"3|4", {3, 4}}, {"5", {0, 0}}, {"1.5|2", {0, 0}}, {"", {0, 0}}};
    for (const auto& c : cases) {
        Fetch(ServiceWith(std::string(R"({"Xmas_Over_Time": ")") + c.text + "\"}"));
        engine::Vec2 value = RemoteData::GetFloatArray(RemoteKey::Xmas_Over_Time);
        EXPECT_EQ(value.x, c.expected.x) << c.text;
        EXPECT_EQ(value.y, c.expected.y) << c.text;
    }
    // A text getter of a number key, and number getters of a text key, answer safely.
    EXPECT_FALSE(RemoteData::GetString(RemoteKey::Ad_Show_PlayTime).has_value());
    EXPECT_EQ(RemoteData::GetInt(RemoteKey::Revive_Text), 0);
}

}  // namespace
