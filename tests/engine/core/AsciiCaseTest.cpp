// Case folding of names: ASCII letters only, so UTF-8 names compare byte for byte.
#include <gtest/gtest.h>

#include "engine/core/AsciiCase.h"

namespace {

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"CMCamera/RoadCamera", "cmcamera/roadcamera", true},
        {"Level1", "LEVEL1", true},
        {"", "", true},
        {"Level1", "Level10", false},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", false},  // "été" / "ÉTÉ": only the t folds
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9", true},
        {"[", "{", false},  // neighbours of the letter ranges stay apart
        {"@", "`", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(engine::AsciiLowerCopy("Noto Sans-CJK \xC3\x89"), "noto sans-cjk \xC3\x89");
}

}  // namespace
