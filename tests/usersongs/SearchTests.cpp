/*
 * Checks how typed text becomes a list of words and how those words pick songs. The text is put in
 * lower case and split at white space into words joined by "|", and a name matches when it
 * contains one of them literally.
 */
#include <gtest/gtest.h>

#include "usersongs/DIYSongSearch.h"

namespace {

using game::DIYSongSearch;

TEST(DIYSongSearch, WordsMatchAsPlainTextIgnoringCase) {
    struct Case {
        const char* text;
        const char* name;
        bool matches;
    };
    // An empty word is contained in every name, which is why a double space or a leading tab lets
    // everything through. The dot in "l.ve" is just a dot, so "my live" is no match.
    const Case cases[] = {
        {"love song", "my love", true},      {"love song", "Song Two", true},  {"love song", "rain", false},
        {"Love", "my love", true},           {"l.ve", "my live", false},       {"l.ve", "l.ve me", true},
        {"  rain  ", "Rain Drops", true},
        {"a  b", "zzz", true},               // two spaces give an empty word: everything
        {"\train", "zzz", true},             // a leading tab is kept, an empty word again
        {"", "anything", true},              {"^my", "my love", false},        {"(unbalanced", "(unbalanced x", true},
        {"[a", "xyz", false},                {"wait...", "Wait... What", true},
    };
    for (const Case& c : cases) EXPECT_EQ(DIYSongSearch(c.text).Matches(c.name), c.matches) << c.text << " / " << c.name;
    EXPECT_EQ(DIYSongSearch(" Love\tSong ").Pattern(), "love|song");
}

TEST(DIYSongSearch, APatternOfBacktrackingTextReturnsAtOnceAndIsCutToTheBoxLimit) {
    // Neither pattern occurs literally in 42 letters "a", so both give false without trying any
    // repetitions.
    const std::string name(42, 'a');
    EXPECT_FALSE(DIYSongSearch("(.*)*x").Matches(name));
    EXPECT_FALSE(DIYSongSearch("(a|aa)*b").Matches(name));
    // Typed text beyond the limit is not searched for.
    const std::string longText = std::string(40, 'a') + "zzz";
    // The limit is 40 characters: of the 43 typed, the three "z" are dropped, and a name of 40
    // letters "a" still matches.
    EXPECT_EQ(DIYSongSearch(longText).Pattern(), std::string(40, 'a'));
    EXPECT_TRUE(DIYSongSearch(longText).Matches(std::string(40, 'a')));
}

TEST(DIYSongSearch, FilterKeepsTheListOrder) {
    // Pairs of name and path: the name is searched and the path returned.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"b song", "/1"}, {"a", "/2"}, {"c song", "/3"}};
    EXPECT_EQ(DIYSongSearch("song").Filter(entries), (std::vector<std::string>{"/1", "/3"}));
}

}  // namespace
