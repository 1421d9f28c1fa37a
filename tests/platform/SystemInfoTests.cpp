/*
 * Feeds fixed texts to the parsers behind the system queries, then asks the running machine for
 * its memory and model, where only the presence of an answer can be checked.
 */
#include <gtest/gtest.h>

#include "platform/SystemInfo.h"

namespace {

TEST(LocaleCountry, ReadsTheTerritoryOfAPosixLocaleName) {
    struct Case {
        const char* name;
        const char* country;
    };
    // The territory is the part after the underscore, cut at a dot or @ and put in capitals, so
    // pt_br.utf8 gives BR. In xx_a-b that part is not a pair of letters, so the result is empty.
    const Case cases[] = {
        {"en_US.UTF-8", "US"}, {"de_DE", "DE"}, {"pt_br.utf8", "BR"}, {"sr_RS@latin", "RS"},
        {"C", ""},             {"POSIX", ""},   {"en", ""},           {"", ""},
        {"C.UTF-8", ""},       {"xx_a-b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::CountryOfLocaleName(c.name), c.country) << c.name;
}

TEST(SystemMemory, ParsesMemTotalInMegabytes) {
    // The text counts in kB: 8388608 / 1024 = 8192.
    EXPECT_EQ(platform::ParseMemTotalMegabytes("MemTotal:        8388608 kB\nMemFree: 1 kB\n"), 8192);
    EXPECT_EQ(platform::ParseMemTotalMegabytes("MemFree: 1 kB\n"), std::nullopt);
    EXPECT_EQ(platform::ParseMemTotalMegabytes("MemTotal: lots\n"), std::nullopt);
    EXPECT_EQ(platform::ParseMemTotalMegabytes(""), std::nullopt);
}

TEST(SystemMemory, ThisMachineReportsSomeMemory) {
    auto megabytes = platform::ReadSystemMemoryMegabytes();
    ASSERT_TRUE(megabytes.has_value());
    EXPECT_GT(*megabytes, 0);
}

TEST(DeviceModel, FirmwareFieldsDropBlanksAndPlaceholders) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Blanks and line ends are trimmed from both sides, and filler texts count as no value.
    const Case cases[] = {{"ThinkPad X1 Carbon\n", "ThinkPad X1 Carbon"}, {"  LENOVO \r\n", "LENOVO"},
                          {"To Be Filled By O.E.M.\n", ""},          {"Default string", ""},
                          {"\n", ""},                                {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(platform::FirmwareField(c.text), c.field) << c.text;
    EXPECT_FALSE(platform::ReadDeviceModel().empty());
}

}  // namespace
