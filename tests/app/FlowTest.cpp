// The revive offer and the settlement through the real program: what follows each choice,
// what is stored and what the analytics outlets receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "screens/Leaderboard.h"
#include "GameProcess.h"

namespace {

class GameFlow : public apptest::GameProcess {
protected:
    int Play(const std::string& options, const std::string& script) { return PlayScript(script, options); }
    engine::PreferenceStore Prefs() const {
        engine::PreferenceStore prefs;
        EXPECT_TRUE(prefs.Open(Data() / "prefs.db").ok);
        return prefs;
    }
    static std::vector<std::string> Windows(const engine::Json& report) {
        std::vector<std::string> names;
        for (const auto& w : report["windows"]) names.push_back(w.get<std::string>());
        return names;
    }
    // Event names, pages and buttons told apart: "page_show:revive", "button_click:502".
    static std::string Label(const engine::Json& event) {
        std::string name = event["name"].get<std::string>();
        if (name == "page_show") name += ":" + event["params"].value("page", "");
        if (name == "button_click") name += ":" + event["params"].value("button_id", "");
        return name;
    }
    // Revenue events follow every impression, the banner's too, and have tests of their own.
    static bool IsRevenueEvent(const engine::Json& event) {
        const std::string name = event["name"].get<std::string>();
        return name == "Total_Ads_Revenue_001" || name.rfind("Ad_Impression_Revenue", 0) == 0 ||
               name.rfind("AdLTV_OneDay_", 0) == 0;
    }
    std::vector<engine::Json> FlowEvents(const std::string& service) const {
        std::vector<engine::Json> events;
        for (const auto& e : Events(service))
            if (!IsRevenueEvent(e)) events.push_back(e);
        return events;
    }
    std::vector<std::string> Labels(const std::string& service) const {
        std::vector<std::string> labels;
        for (const auto& e : FlowEvents(service)) labels.push_back(Label(e));
        return labels;
    }
    // The parameters of the first event with that label after the first event labelled
    // `after` (from the start when empty); null when there is none.
    static const engine::Json* Params(const std::vector<engine::Json>& events, const std::string& label,
                                      const std::string& after = "") {
        bool seen = after.empty();
        for (const auto& e : events) {
            if (seen && Label(e) == label) return &e["params"];
            if (!seen && Label(e) == after) seen = true;
        }
        return nullptr;
    }
};

std::vector<std::string> From(const std::vector<std::string>& labels, const std::string& first) {
    auto at = std::find(labels.begin(), labels.end(), first);
    return {at, labels.end()};
}

// Nobody touches the revive offer: its countdown runs five seconds, then the run ends, an
// interstitial is shown and the same song comes back on its home window. Nothing of a revive
// or a win is stored, and that song can then be played to the win.
TEST_F(GameFlow, ReviveCountdownRunningOutReloadsTheSongWhichThenPlaysToTheWin) {
    const std::string script = apptest::SteerIntoTheFirstDeath() +
                               "waitfor ReviveWnd 30\n"
                               "wait 4.8\nwaitfor ReviveWnd 0.001\n"  // still counting just before the end
                               "waitfor PrepareWnd 0.5\n"             // and the home window right after it
                               "wait 2\n";
    ASSERT_EQ(Play("", script), 0) << Output();
    engine::Json report = Report();
    EXPECT_EQ(Windows(report), std::vector<std::string>{"PrepareWnd"}) << "the offer and the in-run display are closed";
    EXPECT_EQ(report["run"]["song_id"], 101);
    EXPECT_EQ(report["run"]["result"], "none") << "the song waits for its start again";
    {
        engine::PreferenceStore prefs = Prefs();
        EXPECT_EQ(prefs.GetInt("CurrentSongData_Id"), 101);
        EXPECT_EQ(prefs.GetInt("IsFristShowRevive", 1), 0) << "the first offer was shown";
        EXPECT_EQ(prefs.GetInt("ReviveTimes"), 0);
        EXPECT_EQ(prefs.GetInt("DiamondCount"), 0);
        EXPECT_EQ(prefs.GetInt("101_StarNum"), 0);
        EXPECT_EQ(prefs.GetInt("102_IsUnLock"), 0);
        EXPECT_EQ(prefs.GetInt("PlayGameTimes"), 0) << "no settlement";
    }
    // The offer's page, the interstitial and the reload; no continue or retry press, no revive.
    const std::vector<std::string> expected = {"game_play",          "page_show:revive",  "adi_isready",
                                               "adi_show_success",   "song_load_request", "song_load_success",
                                               "page_show:ready"};
    EXPECT_EQ(From(Labels("thinkingdata"), "game_play"), expected);
    const auto events = Events("thinkingdata");
    const engine::Json* page = Params(events, "page_show:revive");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->contains("song_id")) << page->dump();
    const engine::Json* adi = Params(events, "adi_show_success", "page_show:revive");
    ASSERT_NE(adi, nullptr);
    EXPECT_EQ((*adi)["page"], "revive");
    EXPECT_EQ((*adi)["event_situation1"], "revive");
    EXPECT_EQ((*adi)["ads_type1"], "adi");
    const engine::Json* reload = Params(events, "song_load_request", "page_show:revive");
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ((*reload)["song_id"], 101);
    const auto requests = FlowEvents("firebase");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["name"], "gt_ad_request");
    EXPECT_EQ(requests[0]["params"]["ad_type"], "adi");

    // From that home window the same program plays the song again, to the win.
    std::filesystem::remove_all(Data());
    ASSERT_EQ(Play("", script + "autoplay on\nwaitfor SettlementWnd 300\nwaitfor PrepareWnd 20\nwait 1\n"), 0) << Output();
    report = Report();
    EXPECT_EQ(report["run"]["song_id"], 101);
    EXPECT_EQ(report["run"]["result"], "win");
    EXPECT_GT(report["run"]["diamonds"].get<int>(), 0);
    engine::PreferenceStore prefs = Prefs();
    EXPECT_EQ(prefs.GetInt("ReviveTimes"), 1) << "the first settlement of a player who never revived";
    EXPECT_EQ(prefs.GetInt("DiamondCount"), report["run"]["diamonds"].get<int>()) << "taken without advertisement";
    EXPECT_EQ(prefs.GetInt("101_StarNum"), report["run"]["stars"].get<int>());
    EXPECT_EQ(prefs.GetInt("102_IsUnLock"), 1);
    EXPECT_EQ(prefs.GetInt("CurrentSongData_Id"), 102);
    const auto replay = From(From(Labels("thinkingdata"), "page_show:revive"), "page_show:ready");
    const std::vector<std::string> won = {"game_play", "game_finish", "unlock_song", "page_show:result"};
    std::vector<std::string> seen;
    for (const auto& label : replay)
        if (std::find(won.begin(), won.end(), label) != won.end()) seen.push_back(label);
    EXPECT_EQ(seen, won) << "the replay is played and won once";
}

// The settlement's advertisement: one closed early pays nothing and leaves the offer, one
// watched to the end pays three times the run's diamonds, once, and the next song loads to
// its home window. The leaderboard stores where the player now stands.
TEST_F(GameFlow, SettlementAdvertisementTriplesTheDiamondsOnceThenTheNextSongLoads) {
    constexpr int kRankScore = 250000;
    const std::string script = "pref int RankScore " + std::to_string(kRankScore) + "\n" +
                               "waitfor SettlementWnd 300\nautoplay off\n"
                               "wait 6\n"  // the opening interstitial plays out, the stars light
                               "tap Adbtn\nwait 0.5\nad close\nwait 1.5\n"
                               "tap Adbtn\nwait 0.5\nad complete\n"
                               "waitfor PrepareWnd 5\nwait 2\n";
    ASSERT_EQ(Play("--autoplay", script), 0) << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["run"]["song_id"], 101);
    EXPECT_EQ(report["run"]["result"], "win");
    const int diamonds = report["run"]["diamonds"].get<int>();
    ASSERT_GT(diamonds, 0);
    EXPECT_EQ(report["diamond_balance"], 3 * diamonds);
    const auto windows = Windows(report);
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.front(), "PrepareWnd") << report["windows"].dump();

    engine::PreferenceStore prefs = Prefs();
    EXPECT_EQ(prefs.GetInt("DiamondCount"), 3 * diamonds);
    EXPECT_EQ(prefs.GetInt("DayAdvCount"), 1) << "one advertisement watched to the end";
    EXPECT_EQ(prefs.GetInt("102_IsUnLock"), 1);
    EXPECT_EQ(prefs.GetInt("CurrentSongData_Id"), 102);
    EXPECT_EQ(prefs.GetInt("PlayGameTimes"), 1);

    // The rank score took the run's money; the stored place is where that score fits.
    const int rankScore = prefs.GetInt("RankScore");
    EXPECT_EQ(rankScore, kRankScore + report["run"]["money"].get<int>());
    int place = 0;
    while (place < game::Leaderboard::kGenerated && rankScore < game::Leaderboard::ScoreAt(place)) ++place;
    if (place == game::Leaderboard::kGenerated) place = game::Leaderboard::kUnplaced;
    EXPECT_LT(place, game::Leaderboard::kGenerated) << "the score is on the board";
    EXPECT_EQ(prefs.GetInt("LastRank", 999), place);

    // Two presses of the button, the skipped and the watched advertisement, then the next song.
    const auto labels = From(Labels("thinkingdata"), "game_finish");
    const std::vector<std::string> settlement = {"game_finish",      "unlock_song",      "page_show:result",
                                                 "adi_isready",      "adi_show_success", "button_click:502",
                                                 "adv_show_success", "button_click:502", "adv_show_success",
                                                 "song_load_request", "song_load_success", "page_show:ready"};
    EXPECT_EQ(labels, settlement);
    const auto events = Events("thinkingdata");
    const engine::Json* press = Params(events, "button_click:502");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ((*press)["page"], "SettementWnd");
    EXPECT_EQ((*press)["song_id"], 101);
    const engine::Json* shown = Params(events, "adv_show_success");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["page"], "result");
    EXPECT_EQ((*shown)["event_situation1"], "result");
    const engine::Json* next = Params(events, "page_show:ready", "game_finish");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["song_id"], 102);

    std::vector<std::string> endings;
    for (const auto& e : Events("firebase"))
        if (e["name"] == "gt_ad_show_end") endings.push_back(e["params"].value("result", ""));
    EXPECT_EQ(endings, (std::vector<std::string>{"skip", "success"}));
}

}  // namespace
