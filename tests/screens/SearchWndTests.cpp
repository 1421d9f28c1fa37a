#include <gtest/gtest.h>

#include "RunWindowsWorld.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "screens/SearchWnd.h"
#include "screens/SongCards.h"
#include "screens/SongListWnd.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

using namespace game;

namespace {

std::vector<int> Ids(const std::vector<SongData*>& songs) {
    std::vector<int> ids;
    for (const SongData* song : songs) ids.push_back(song->SongId);
    return ids;
}

struct SearchWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    // Fresh progress: 101 and 102 are free, 103 to 106 locked; the hot list is 104 101 106 103.
    const std::vector<int> suggestions{104, 106, 103, 105, 101};
};

TEST_F(SearchWndTest, QueriesAreTrimmedLowerCasedAndSplitIntoWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Rock  ", "rock"}, {"Sunny Coin", "sunny|coin"}, {"a  b", "a|b"}, {"a\tb", "a|b"}, {"\t", ""}, {"   ", ""}, {"", ""},
        {"0123456789012345678901234567890123456789tail", "0123456789012345678901234567890123456789"},  // the box's limit
    };
    for (auto [text, query] : cases) EXPECT_EQ(SearchWnd::NormaliseQuery(text), query) << "[" << text << "]";
}

TEST_F(SearchWndTest, MatchesNameOrAuthorOfVisibleSongsAndSurvivesBadPatterns) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"SUNNY", {101}},                 // upper case is ignored
        {"  sunny  ", {101}},             // spaces around are dropped
        {"sunny coin", {101, 102}},       // either word
        {"circuit", {105}},               // the author
        {"zzz", {}},                      // nothing
        {"(neon", {}},                    // no pattern: the words match as they stand
        {"bou.evard", {}},                // a full stop is a full stop
        {"(.*)*x", {}},                   // a backtracking pattern as text returns at once
        {"neon boulevard", {104}},
    };
    for (const auto& [text, ids] : cases)
        EXPECT_EQ(Ids(SearchWnd::MatchSongs(SearchWnd::NormaliseQuery(text))), ids) << text;
    SongDataManager::Instance().GetItem(105)->UnlockType = 99;
    EXPECT_TRUE(SearchWnd::MatchSongs("rush").empty()) << "songs hidden from search stay hidden";
    SongDataManager::Instance().GetItem(105)->UnlockType = 1;
}

TEST_F(SearchWndTest, SuggestionsAreLockedHotSongsThenLockedSongsThenTheHotList) {
    EXPECT_EQ(Ids(SearchWnd::GetMostPopularList()), suggestions);
    Prefs::SetFlag("IsVIP", true);  // nothing is locked: only the hot list is left
    EXPECT_EQ(Ids(SearchWnd::GetMostPopularList()), (std::vector<int>{104, 101, 106, 103}));
}

TEST_F(SearchWndTest, WindowListsMatchesThenSuggestionsAndClosesIntoTheSongList) {
    ASSERT_TRUE(OpenWnd<SearchWnd>());
    SearchWnd& wnd = *SearchWnd::GetOrCreate();
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
    world.Frames(2);
    EXPECT_EQ(Ids(wnd.MatchList()), suggestions) << "an empty box lists the suggestions only";

    wnd.Search("neon");
    std::vector<int> expected{104};
    expected.insert(expected.end(), suggestions.begin(), suggestions.end());
    EXPECT_EQ(Ids(wnd.MatchList()), expected) << "a match that is also suggested is listed twice";
    wnd.Search("[");
    EXPECT_EQ(Ids(wnd.MatchList()), suggestions);

    // The dim strip above the panel.
    ASSERT_TRUE(world.TapAt(engine::ui::UIObjectLocation{{540.f, 1880.f}, true}));
    EXPECT_TRUE(SongListWnd::Live());
    world.Frames(2);
    EXPECT_FALSE(SearchWnd::Live());
}

}  // namespace
