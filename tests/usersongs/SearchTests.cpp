#include <gtest/gtest.h>

#include "foundation/LogCapture.h"
#include "usersongs/DIYSongSearch.h"

namespace {

using game::DIYSongSearch;

TEST(DIYSongSearch, WordsArePatternsOfAlternatives) {
    struct Case {
        const char* text;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"love song", "my love", true},      {"love song", "Song Two", true},  {"love song", "rain", false},
        {"Love", "my love", true},           {"l.ve", "my live", true},        {"  rain  ", "Rain Drops", true},
        {"a  b", "zzz", true},               // two spaces give an empty word: everything
        {"\train", "zzz", true},             // a leading tab is kept, an empty word again
        {"", "anything", true},              {"^my", "my love", true},         {"^my", "oh my", false},
        {"(unbalanced", "(unbalanced x", true},  // not a pattern: its words as text
        {"[a", "xyz", false},
    };
    game::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(DIYSongSearch(c.text).Matches(c.name), c.matches) << c.text << " / " << c.name;
    EXPECT_TRUE(DIYSongSearch("(x").IsLiteral());
    EXPECT_EQ(DIYSongSearch(" Love\tSong ").Pattern(), "love|song");
}

TEST(DIYSongSearch, FilterKeepsTheListOrder) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"b song", "/1"}, {"a", "/2"}, {"c song", "/3"}};
    EXPECT_EQ(DIYSongSearch("song").Filter(entries), (std::vector<std::string>{"/1", "/3"}));
}

}  // namespace
