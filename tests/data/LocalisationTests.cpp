/*
 * Checks how the language manager picks a column of the Languages table, looks up texts, fills
 * placeholders and announces a change. The fixture writes a table with three languages to disk,
 * and Initialize loads it with either a named language or an empty name that leaves the choice to
 * the stored or device language. Since the manager is shared by the whole test binary, tests that
 * change its mode or add handlers undo that themselves.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "data/Prefs.h"
#include "foundation/Constants.h"

namespace {

using game::LanguagesManager;

class LocalisationTest : public ::testing::Test {
protected:
    // This only writes the file. The environment was already built and had loaded without it, so a
    // test must call Initialize before it can see these texts.
    void SetUp() override {
        env.WriteTable("Languages", {
                                        "Key\tEnglish\tSpanish\tArabic",
                                        "language_name\tEnglish\tEspañol\tالعربية",
                                        "greeting\tHello {0}, you have {1} diamonds\tHola {0}, tienes {1} diamantes\tمرحبا {٠}، لديك {١} ماسة",
                                        "two_lines\tFirst\\nSecond\tPrimera\\nSegunda\tالأول\\nالثاني",
                                        "braces\t{{0}} is {0}\t{{0}} es {0}\t{0}",
                                    });
    }
    LanguagesManager& manager() { return LanguagesManager::Instance(); }
    datatest::DataTestEnv env;
};

TEST_F(LocalisationTest, MissingKeysShowTheirNameAndNothingBeforeTheFirstLoad) {
    LanguagesManager fresh;
    // Before any load the key comes back untouched; after a load a missing key has its underscores
    // turned into spaces.
    EXPECT_EQ(fresh.Name("network_failed"), "network_failed");
    manager().Initialize("Languages", "English");
    EXPECT_EQ(manager().Name("network_failed"), "network failed");
    // The table holds a backslash followed by n, which loading or lookup turns into a real line
    // break.
    EXPECT_EQ(manager().Name("two_lines"), "First\nSecond");
    EXPECT_EQ(manager().Name("language_name"), "English");
}

TEST_F(LocalisationTest, HeaderListsTheLanguagesAndTheirDisplayNames) {
    manager().Initialize("Languages", "");
    EXPECT_EQ(manager().SupportedList(), (std::vector<std::string>{"English", "Spanish", "Arabic"}));
    // The display names come from the language_name row, in the same column order as the header.
    EXPECT_EQ(manager().SupportedListShow(), (std::vector<std::string>{"English", "Español", "العربية"}));
}

TEST_F(LocalisationTest, PlaceholdersAreFilledAndOddOnesLeftAlone) {
    manager().Initialize("Languages", "English");
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // An index without an argument stays as written, so {2} survives when one argument is given. A
    // format suffix such as :N2 is dropped and the argument goes in unformatted, doubled braces
    // become single ones, and an index too long for an integer is left as text.
    const Case cases[] = {
        {"Hello {0}, you have {1}", {"Ann", "5"}, "Hello Ann, you have 5"},
        {"Hello {0}, you have {1}", {"Ann"}, "Hello Ann, you have {1}"},
        {"{2}{0}", {"a"}, "{2}a"},
        {"{0:N2} left", {"7"}, "7 left"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"broken { brace", {"x"}, "broken { brace"},
        {"unclosed {0", {"x"}, "unclosed {0"},
        {"{} and {x}", {"x"}, "{} and {x}"},
        {"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguagesManager::FillPlaceholders(c.text, c.args), c.expected) << c.text;
    EXPECT_EQ(manager().NameWith("greeting", "Ann", 12), "Hello Ann, you have 12 diamonds");
}

TEST_F(LocalisationTest, ArabicDigitPlaceholdersAreFilledLikeLatinOnes) {
    game::MyDataManager::SetLanguage("Arabic");
    manager().Initialize("Languages", "");
    // The Arabic-Indic digits in the template select arguments 0 and 1, while the inserted 3 keeps
    // its Latin digit.
    EXPECT_EQ(manager().NameWith("greeting", "Ann", 3), "مرحبا Ann، لديك 3 ماسة");
}

TEST_F(LocalisationTest, ArabicIsKeptLogicalUnlessPreShapingIsAsked) {
    manager().Initialize("Languages", "Arabic");
    std::string logical = manager().Name("language_name");
    EXPECT_EQ(logical, "العربية");
    manager().SetArabicShaping(game::ArabicShaping::PreShaped);
    manager().Initialize("Languages", "Arabic");
    EXPECT_NE(manager().Name("language_name"), logical);
    // DataTestEnv does not reset the shaping mode, so it must be put back here or later tests
    // would get pre-shaped Arabic.
    manager().SetArabicShaping(game::ArabicShaping::AtDraw);
}

TEST_F(LocalisationTest, UnknownLanguageFallsBackToEnglishAndWithoutEnglishToKeyNames) {
    manager().Initialize("Languages", "Klingon");
    EXPECT_EQ(manager().Name("two_lines"), "First\nSecond");
    // Writing again replaces the file, leaving no English column to fall back on.
    env.WriteTable("Languages", {"Key\tSpanish", "language_name\tEspañol", "two_lines\tPrimera"});
    manager().Initialize("Languages", "Klingon");
    EXPECT_EQ(manager().Name("two_lines"), "two lines");
}

TEST_F(LocalisationTest, ChangeEventAndMessageOnlyWithAHandler) {
    int messages = 0;
    env.Engine().Dispatcher().AddListener(std::string(game::EMessageType::LanguagleChangeUI),
                                          [&](const engine::Message&) { ++messages; });
    manager().Initialize("Languages", "English");
    EXPECT_EQ(messages, 0);
    std::vector<std::string> seen;
    // Reading a text inside the handler shows that the new language is already in place when the
    // event fires.
    auto id = manager().OnLanguageChange.AddListener([&] { seen.push_back(manager().Name("two_lines")); });
    manager().Initialize("Languages", "Spanish");
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"Primera\nSegunda"});
    // The handler refers to locals of this test, so it must leave the shared manager before they
    // go. With no handler left, the next change sends no message either.
    manager().OnLanguageChange.RemoveListener(id);
    manager().Initialize("Languages", "English");
    EXPECT_EQ(messages, 1);
}

TEST_F(LocalisationTest, MissingOrBrokenTablesLeaveKeyNames) {
    env.WriteTable("Languages", {"Key\tEnglish", "only\ttwo\textra\tcells"});
    manager().Initialize("Languages", "English");
    EXPECT_EQ(manager().Name("network_failed"), "network failed");
    manager().Initialize("NoSuchTable", "English");
    EXPECT_EQ(manager().Name("network_failed"), "network failed");
}

TEST_F(LocalisationTest, StoredOrDeviceLanguageChoosesTheTexts) {
    manager().Initialize("Languages", "");
    game::DeviceLanguage::SetSource([] { return std::string("Spanish"); });
    manager().Initialize("Languages", "");
    EXPECT_EQ(manager().Name("two_lines"), "Primera\nSegunda");
    game::DeviceLanguage::SetSource([] { return std::string("Japanese"); });
    // The table has no Japanese column, so English is the answer. The earlier Spanish came from
    // the device and does not stick.
    EXPECT_EQ(game::MyDataManager::Language(), "English");
}

TEST(DeviceLanguageNames, FromPosixLocales) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // The encoding after the dot is ignored. For zh the region decides between the simplified and
    // traditional script, and the C and POSIX locales name no language.
    const Case cases[] = {{"es_ES.UTF-8", "Spanish"}, {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"},
                          {"ar_EG", "Arabic"},       {"ru", "Russian"},                 {"C", "Unknown"},
                          {"POSIX", "Unknown"},      {"ja_JP.eucJP", "Japanese"}};
    for (const auto& c : cases) EXPECT_EQ(game::DeviceLanguage::FromLocale(c.locale), c.expected) << c.locale;
}

}  // namespace
