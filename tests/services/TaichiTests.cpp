/*
 * Feeds ad revenue to the Taichi object and checks what reaches the analytics files and what stays
 * in the preferences. Tests of events make a ServicesEnv, then a rig on it, send impressions, run
 * frames so that queued events are written, and read them back by service and name. Tests of
 * threshold tables store, package or serve JSON before InitTaichi runs and then inspect the table
 * in effect. Sums, day and next milestone live in Prefs, so a test that touches them makes a new
 * environment first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ServicesTestEnv.h"
#include "data/Prefs.h"
#include "foundation/LogCapture.h"
#include "services/Taichi.h"

namespace {

using game::Prefs;
using game::Taichi;
using servicestest::ServicesEnv;

bool Logged(const game::LogCapture& log, std::string_view part) {
    for (const std::string& text : log.Texts())
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// The milestone accounting with the country and the day under the test's control.
struct TaichiRig {
    explicit TaichiRig(ServicesEnv& env, std::string country = "US") : env(env), country(std::move(country)) {
        env.WaitForFirebase();
        taichi = Taichi::GetOrCreate();
        // The lambda holds this rig's address and reads `country` on each call, so the rig must
        // stay in place while Taichi may still ask for the country.
        taichi->SetCountrySource([this] { return this->country; });
    }
    // Every queued event reaches its file.
    void Flush() { env.Frames(40); }
    // Keeps the file's order and leaves repeated events as separate entries, so tests can count
    // how often one was sent.
    std::vector<engine::Json> Events(const std::string& service, const std::string& name) {
        std::vector<engine::Json> found;
        for (auto& line : env.Lines(service, "event"))
            if (line["name"] == name) found.push_back(line);
        return found;
    }
    std::vector<std::string> Milestones() {
        std::vector<std::string> names;
        // `rfind` with position 0 can match only at the start of the name, which makes this a
        // prefix test; other events of the same service are left out.
        for (const std::string& name : env.EventNames("appsflyer"))
            if (name.rfind("AdLTV_OneDay_Top", 0) == 0) names.push_back(name);
        return names;
    }

    ServicesEnv& env;
    std::string country;
    Taichi* taichi = nullptr;
};

TEST(TaichiCentEvents, SmallRevenueAddsUpToACentAndAnImplausibleSumIsReportedAsAnError) {
    ServicesEnv env;
    TaichiRig rig(env);
    // Two impressions make 0.008, still below 0.01, so nothing may be sent; the third brings the
    // sum to 0.012 and releases one event carrying all of it.
    rig.taichi->ImpressionSuccessRevenue001Event(0.004);
    rig.taichi->ImpressionSuccessRevenue001Event(0.004);
    rig.Flush();
    EXPECT_TRUE(rig.Events("firebase", "Total_Ads_Revenue_001").empty());
    rig.taichi->ImpressionSuccessRevenue001Event(0.004);
    rig.Flush();
    auto cent = rig.Events("firebase", "Total_Ads_Revenue_001");
    ASSERT_EQ(cent.size(), 1u);
    EXPECT_NEAR(cent[0]["params"]["value"].get<double>(), 0.012, 1e-12);
    EXPECT_EQ(cent[0]["params"]["currency"], "USD");
    // The sum starts over from 0 and does not keep the 0.002 above the cent. ParseRevenue gives an
    // optional, so unreadable stored text would fail this comparison too.
    EXPECT_EQ(Taichi::ParseRevenue(Prefs::GetString("Total_Ads_Revenue")), 0.0);

    // A sum of 5.0 goes out as an error to another service; the count of cent events stays at one
    // and the stored sum is emptied again, so the bad amount cannot leak into the next cent.
    rig.taichi->ImpressionSuccessRevenue001Event(5.0);
    rig.Flush();
    auto error = rig.Events("thinkingdata", "tachi_error");
    ASSERT_EQ(error.size(), 1u);
    EXPECT_DOUBLE_EQ(error[0]["params"]["value"].get<double>(), 5.0);
    EXPECT_EQ(rig.Events("firebase", "Total_Ads_Revenue_001").size(), 1u);
    EXPECT_EQ(Taichi::ParseRevenue(Prefs::GetString("Total_Ads_Revenue")), 0.0);
}

TEST(TaichiCentEvents, UnreadableStoredSumCountsAsZero) {
    ServicesEnv env;
    TaichiRig rig(env);
    Prefs::SetString("Total_Ads_Revenue", "lots");
    game::LogCapture log;
    rig.taichi->ImpressionSuccessRevenue001Event(0.002);
    // The log line ends with the unreadable text itself. Counting then goes on from 0, which
    // leaves just the new 0.002 in the store.
    EXPECT_TRUE(log.Contains("[ERROR]--Total_Ads_Revenue_001 GetString errorlots"));
    EXPECT_NEAR(*Taichi::ParseRevenue(Prefs::GetString("Total_Ads_Revenue")), 0.002, 1e-12);
}

TEST(TaichiRevenueText, ReadsCommasAndBlanksAndRefusesOtherText) {
    EXPECT_EQ(Taichi::ParseRevenue("0,25"), 0.25);
    EXPECT_EQ(Taichi::ParseRevenue(" 1.5 "), 1.5);
    EXPECT_EQ(Taichi::ParseRevenue("1e-3"), 0.001);
    EXPECT_FALSE(Taichi::ParseRevenue("abc"));
    EXPECT_FALSE(Taichi::ParseRevenue(""));
    // NaN has to be refused although common number parsers accept the word: added to a sum it
    // would make the sum NaN, and every later "greater than" test would be false.
    EXPECT_FALSE(Taichi::ParseRevenue("nan"));
    // 0.1 + 0.2 is not exactly 0.3 in binary, so exact equality here shows that the text form
    // keeps enough digits to give back the same double.
    EXPECT_EQ(Taichi::ParseRevenue(Taichi::RevenueText(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(TaichiMilestones, OneMilestonePerImpressionFromTop50ToTop10) {
    ServicesEnv env;
    TaichiRig rig(env);
    rig.taichi->ImpressionSuccessEvent(0.08);  // past Top50 (0.073)
    rig.Flush();
    EXPECT_EQ(rig.Milestones(), std::vector<std::string>{"AdLTV_OneDay_Top50Percent"});
    auto top50 = rig.Events("firebase", "AdLTV_OneDay_Top50Percent");
    ASSERT_EQ(top50.size(), 1u);
    EXPECT_NEAR(top50[0]["params"]["value"].get<double>(), 0.08, 1e-12);

    rig.taichi->ImpressionSuccessEvent(0.32);  // 0.4 passes every threshold, one at a time
    rig.Flush();
    EXPECT_EQ(rig.Milestones().size(), 2u);
    // Of these four small impressions three release Top30, Top20 and Top10, which the total had
    // already passed; the fourth finds no milestone left. That makes six impressions but five
    // milestones.
    for (int i = 0; i < 4; ++i) rig.taichi->ImpressionSuccessEvent(0.001);
    rig.Flush();
    EXPECT_EQ(rig.Milestones(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                                          "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent",
                                                          "AdLTV_OneDay_Top10Percent"}));
    // The index counts down from 4, the Top50 entry of a table row, and -1 means that none is
    // left. The default of 4 makes a missing key fail the check.
    EXPECT_EQ(Prefs::GetInt("UpRevenueIndex", 4), -1);
    EXPECT_EQ(rig.Events("firebase", "Ad_Impression_Revenue").size(), 6u);
    EXPECT_EQ(rig.Events("firebase", "Ad_Impression_Revenue_IS").size(), 6u);
}

TEST(TaichiMilestones, AThresholdMetExactlyIsNotPassed) {
    ServicesEnv env;
    TaichiRig rig(env);
    // The comparison is strict: a total of exactly 0.073 sends nothing, and the tiny impression
    // that follows is enough to pass it.
    rig.taichi->ImpressionSuccessEvent(0.073);
    rig.Flush();
    EXPECT_TRUE(rig.Milestones().empty());
    rig.taichi->ImpressionSuccessEvent(0.000001);
    rig.Flush();
    EXPECT_EQ(rig.Milestones(), std::vector<std::string>{"AdLTV_OneDay_Top50Percent"});
}

TEST(TaichiMilestones, ACountryWithoutThresholdsGetsOnlyTheImpressionEvents) {
    ServicesEnv env;
    TaichiRig rig(env, "DE");
    rig.taichi->ImpressionSuccessEvent(1.0);
    rig.Flush();
    EXPECT_EQ(env.EventNames("firebase"), (std::vector<std::string>{"Ad_Impression_Revenue", "Ad_Impression_Revenue_IS"}));
    // Without a row for the country the day's total is not even stored, so no key appears.
    EXPECT_FALSE(Prefs::HasKey("totalRevenue"));
}

TEST(TaichiMilestones, ALaterDayStartsAgainFromTop50) {
    ServicesEnv env;
    TaichiRig rig(env);
    rig.taichi->ImpressionSuccessEvent(0.2);
    // An impression worth 0.0 still sends the second milestone: the check looks at the running
    // total of 0.2, not at the amount just added.
    rig.taichi->ImpressionSuccessEvent(0.0);
    rig.Flush();
    EXPECT_EQ(rig.Milestones().size(), 2u);
    // After the day changes, only the new 0.08 counts: the total is not 0.28, and the milestones
    // begin at Top50 again.
    env.today = env.today.NextDay();
    rig.taichi->ImpressionSuccessEvent(0.08);
    rig.Flush();
    EXPECT_EQ(rig.Milestones().back(), "AdLTV_OneDay_Top50Percent");
    EXPECT_NEAR(*Taichi::ParseRevenue(Prefs::GetString("totalRevenue")), 0.08, 1e-12);
    EXPECT_EQ(Prefs::GetString("lastRevDate"), "12/27/2026");
}

TEST(TaichiTable, ParsesRowsOfFiveNumbersAndDropsTheRest) {
    // A bad row is dropped alone: FR is too short and JP holds a string, yet US survives. Text
    // that is not a JSON object at all, as in the last two checks, gives no table.
    auto table = Taichi::ParseTable(R"({"US": [5, 4, 3, 2, 1], "FR": [1, 2], "JP": ["a", 1, 1, 1, 1]})");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(table->at("US")[4], 1.0);
    EXPECT_FALSE(Taichi::ParseTable("[1, 2]"));
    EXPECT_FALSE(Taichi::ParseTable("{broken"));
}

struct TableFiles {
    // Writes the packaged table at once but only names the served file, which does not exist until
    // Serve is called. Build this before InitTaichi, which reads the packaged table.
    explicit TableFiles(ServicesEnv& env) {
        std::filesystem::create_directories(env.Root() / "assets" / "LocalData");
        std::ofstream(env.Root() / "assets" / "LocalData" / "Taichi.json") << R"({"GB": [0.5, 0.4, 0.3, 0.2, 0.1]})";
        served = env.Root() / "served.json";
    }
    // The temporary stream closes at the end of the statement, so the body is complete on disk
    // before anything fetches it.
    void Serve(const std::string& body) { std::ofstream(served, std::ios::trunc) << body; }
    std::string Url() const { return "file://" + served.string(); }
    std::filesystem::path served;
};

TEST(TaichiTable, PackagedTableIsStoredAndADownloadedOneReplacesIt) {
    ServicesEnv env;
    TableFiles files(env);
    const std::string download = R"({"FR": [0.9, 0.8, 0.7, 0.6, 0.5]})";
    files.Serve(download);
    Taichi* taichi = Taichi::GetOrCreate();
    taichi->SetTableUrl(files.Url());
    taichi->InitTaichi();
    // The packaged table is in effect as soon as InitTaichi returns; the download needs frames to
    // finish, so GB can be checked before FR takes over.
    EXPECT_TRUE(taichi->revenueDic().count("GB"));
    EXPECT_FALSE(taichi->revenueDic().count("US")) << "the built-in table is replaced";
    EXPECT_NE(Prefs::GetString("Taichi_Json_Data").find("GB"), std::string::npos);
    // The loop is bounded, so a download that never ends fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 100 && !taichi->DownloadDone(); ++i) env.Frames(1, 0.05f);
    ASSERT_TRUE(taichi->DownloadDone());
    // One row is left because the download replaces the table and is not merged with the GB row.
    EXPECT_EQ(taichi->revenueDic().size(), 1u);
    EXPECT_TRUE(taichi->revenueDic().count("FR"));
    EXPECT_EQ(Prefs::GetString("Taichi_Json_Data"), download);
}

TEST(TaichiTable, FailedOrEmptyDownloadsKeepTheTableAndTheStoredText) {
    // Three ways to fail: no file to fetch, text that is not JSON, and valid JSON without a single
    // row. DownloadDone must become true in each of them.
    for (const char* body : {"", "not json", "{}"}) {
        ServicesEnv env;
        TableFiles files(env);
        if (*body) files.Serve(body);  // "" leaves nothing to fetch
        const std::string stored = R"({"VN": [1, 1, 1, 1, 1]})";
        // Stored before InitTaichi, this text is preferred to the packaged GB table, so VN shows
        // that neither the package nor the download displaced it.
        Prefs::SetString("Taichi_Json_Data", stored);
        Taichi* taichi = Taichi::GetOrCreate();
        taichi->SetTableUrl(files.Url());
        taichi->InitTaichi();
        for (int i = 0; i < 100 && !taichi->DownloadDone(); ++i) env.Frames(1, 0.05f);
        ASSERT_TRUE(taichi->DownloadDone()) << body;
        EXPECT_EQ(taichi->revenueDic().size(), 1u) << body;
        EXPECT_TRUE(taichi->revenueDic().count("VN")) << body;
        EXPECT_EQ(Prefs::GetString("Taichi_Json_Data"), stored) << body;
    }
}

TEST(TaichiTable, AnUnreadableStoredTableKeepsTheBuiltInThresholds) {
    ServicesEnv env;
    Prefs::SetString("Taichi_Json_Data", "{oops");
    Taichi* taichi = Taichi::GetOrCreate();
    taichi->SetTableUrl("");
    game::LogCapture log;
    taichi->InitTaichi();
    EXPECT_TRUE(Logged(log, "keeping the built-in one"));
    ASSERT_TRUE(taichi->revenueDic().count("US"));
    EXPECT_EQ(taichi->revenueDic().at("US")[4], 0.073);
}

}  // namespace
