/*
 * Checks money texts, easing curves, host queries, text scaling, piece lookup and song ids,
 * largely as tables of inputs and expected results. The host tests share a fixture that installs a
 * recording activity with scripted answers, so each device reply is chosen by the test. That
 * activity and the country source are held in shared state and are cleared after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "foundation/GlobalFunc.h"
#include "foundation/HostServices.h"
#include "foundation/LogCapture.h"
#include "foundation/Utils.h"
#include "platform/RecordingHostActivity.h"

namespace {

using game::GlobalFunc;
using platform::HostValue;

TEST(MoneyText, AmountsOfEveryRange) {
    struct Case {
        int money;
        const char* twoDecimals;
        const char* shortest;
        const char* oneDecimal;
    };
    // The unit is picked from the amount before rounding, so 999999 stays in thousands and becomes
    // 1000.00k rather than 1.00M. The two fixed forms round, 12345 giving 12.35k and 12.3k, while
    // the shortest form drops trailing zeros. Negative amounts get no unit, however large they
    // are.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {-5000, "-5000", "-5000", "-5000"},
        {INT_MIN, "-2147483648", "-2147483648", "-2147483648"},
        {1000, "1.00k", "1k", "1.0k"},
        {1500, "1.50k", "1.5k", "1.5k"},
        {2000, "2.00k", "2k", "2.0k"},
        {12345, "12.35k", "12.345k", "12.3k"},
        {1005, "1.01k", "1.005k", "1.0k"},
        {999999, "1000.00k", "999.999k", "1000.0k"},
        {1000000, "1.00M", "1M", "1.0M"},
        {2500000, "2.50M", "2.5M", "2.5M"},
        {INT_MAX, "2147.48M", "2147.4836M", "2147.5M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalFunc::MoneyToString(c.money), c.twoDecimals) << c.money;
        EXPECT_EQ(GlobalFunc::MoneyToStringInt(c.money), c.shortest) << c.money;
        EXPECT_EQ(GlobalFunc::MoneyToStringInt2(c.money), c.oneDecimal) << c.money;
    }
}

TEST(Easing, CurvesMeetTheirEndsAndKnownMidpoints) {
    using Ease = float (*)(float, float, float);
    struct Case {
        const char* name;
        Ease ease;
        float atHalf;  // from 0 to 1
    };
    // The midpoints follow from the formulas: easeOutQuart gives 1 - 0.5^4 = 0.9375, and
    // easeInExpo gives 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125.
    const Case cases[] = {
        {"easeInQuad", GlobalFunc::easeInQuad, 0.25f},
        {"easeOutQuad", GlobalFunc::easeOutQuad, 0.75f},
        {"easeOutQuart", GlobalFunc::easeOutQuart, 0.9375f},
        {"easeInExpo", GlobalFunc::easeInExpo, 0.03125f},
        {"easeOutExpo", GlobalFunc::easeOutExpo, 0.96875f},
        {"easeInCirc", GlobalFunc::easeInCirc, 1.f - std::sqrt(0.75f)},
        {"easeInSine", GlobalFunc::easeInSine, 1.f - std::cos(0.7853982f)},
        {"easeInOutSine", GlobalFunc::easeInOutSine, 0.5f},
        {"easeInOutCubic", GlobalFunc::easeInOutCubic, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.ease(0.f, 1.f, 0.5f), c.atHalf, 1e-6f) << c.name;
        // The exponential curves stop 1/1024 short of their far end.
        if (c.ease != GlobalFunc::easeOutExpo) {
            // The second argument is the end value, not a distance: from 2 to 6 at time 1 the
            // result is 6, not 8.
            EXPECT_NEAR(c.ease(2.f, 6.f, 1.f), 6.f, 1e-5f) << c.name;
        }
        // easeInExpo starts at 2^-10 of the way, here 2 + 4/1024, which is outside the tolerance,
        // so its start is not compared.
        if (c.ease != GlobalFunc::easeInExpo) {
            EXPECT_NEAR(c.ease(2.f, 6.f, 0.f), 2.f, 1e-5f) << c.name;
        }
    }
    // The two halves mirror each other: 4 * 0.25^3 = 0.0625, and at 0.75 the value is 1 - 0.0625.
    EXPECT_NEAR(GlobalFunc::easeInOutCubic(0.f, 1.f, 0.25f), 0.0625f, 1e-7f);
    EXPECT_NEAR(GlobalFunc::easeInOutCubic(0.f, 1.f, 0.75f), 0.9375f, 1e-7f);
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture keeps its own pointer to the activity, so tests can script answers and count
        // calls after handing it over.
        host = std::make_shared<platform::RecordingHostActivity>();
        game::HostServices::Instance().SetActivity(host);
    }
    void TearDown() override {
        game::HostServices::Instance().SetActivity(nullptr);
        GlobalFunc::SetCountryCodeByIpSource(nullptr);
    }
    std::shared_ptr<platform::RecordingHostActivity> host;
    game::LogCapture capture;
};

TEST_F(HostTest, FreeDiskSpaceMustExceedTenMegabytes) {
    // The limit itself is not enough: 10 fails and 11 passes.
    host->SetAnswer("GetFreeDiskSpace", HostValue(int64_t{10}));
    EXPECT_FALSE(GlobalFunc::IsFreeDiskSpace());
    host->SetAnswer("GetFreeDiskSpace", HostValue(int64_t{11}));
    EXPECT_TRUE(GlobalFunc::IsFreeDiskSpace());
    EXPECT_EQ(GlobalFunc::GetFreeDiskSpace("C"), 11);
}

TEST_F(HostTest, HostFaultsGiveSafeAnswersAndALogLine) {
    // Nothing scripted: every host question fails.
    EXPECT_EQ(GlobalFunc::GetFreeDiskSpace(), 0);
    EXPECT_FALSE(GlobalFunc::IsFreeDiskSpace());
    EXPECT_EQ(GlobalFunc::GetSimCountryCode(), "");
    // The bound is a minimum, because each of the three questions must leave at least one line and
    // the exact number is left open.
    EXPECT_GE(capture.Lines().size(), 3u);
}

TEST_F(HostTest, CountryCodeLogsEveryCall) {
    host->SetLocaleCountry("FR");
    EXPECT_EQ(GlobalFunc::GetCountryCode(), "FR");
    EXPECT_EQ(GlobalFunc::GetCountryCode(), "FR");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"country code:FR", "country code:FR"}));
    // The country code goes to the error channel even though the query succeeded.
    EXPECT_EQ(capture.Lines()[0].channel, game::LogChannel::Error);
}

TEST_F(HostTest, IsCountryCodeMatchesLocaleSimOrIpExactly) {
    host->SetLocaleCountry("US");
    host->SetAnswer("GetSimCountryCode", HostValue(std::string("BR")));
    // The three sources give three different codes, so each positive check below can be satisfied
    // by only one of them. The lower-case "us" fails because the comparison is exact.
    GlobalFunc::SetCountryCodeByIpSource([] { return std::string("IN"); });
    EXPECT_TRUE(GlobalFunc::IsCountryCode("US"));
    EXPECT_TRUE(GlobalFunc::IsCountryCode("BR"));
    EXPECT_TRUE(GlobalFunc::IsCountryCode("IN"));
    EXPECT_FALSE(GlobalFunc::IsCountryCode("us"));
    EXPECT_FALSE(GlobalFunc::IsCountryCode("RU"));
    // Both host questions are asked on every call.
    EXPECT_EQ(host->CallCount("GetSimCountryCode"), 5);
}

TEST_F(HostTest, DeviceClassFollowsMemory) {
    struct Case {
        int megabytes;
        int level;
        bool lowEnd;
    };
    // The values sit on both sides of each boundary. A class begins at its round number, so 1999
    // is level 1 and 2000 is level 2, and the low-end answer holds for levels 1 and 2, that is
    // below 3000.
    const Case cases[] = {{0, 1, true},     {1999, 1, true},  {2000, 2, true},   {2999, 2, true},
                          {3000, 3, false}, {3999, 3, false}, {4000, 4, false}, {16000, 4, false}};
    for (const Case& c : cases) {
        host->SetSystemMemoryMegabytes(c.megabytes);
        EXPECT_EQ(game::Utils::DeviceLevel(), c.level) << c.megabytes;
        EXPECT_EQ(GlobalFunc::Is2GGame(), c.lowEnd) << c.megabytes;
    }
}

TEST(TextScale, FitsTheSmallerRatioAndLeavesScaleOnZeroDivisors) {
    // The first vector is divided by the second: 4 / 2 = 2 across and 1 / 2 = 0.5 down. The
    // smaller ratio is used for both x and y, so the proportions stay the same.
    auto scale = GlobalFunc::TextScaleToFit({4.f, 1.f, 0.f}, {2.f, 2.f, 1.f}, {1.f, 1.f, 1.f});
    ASSERT_TRUE(scale);
    EXPECT_EQ(*scale, engine::Vec3(0.5f, 0.5f, 0.f));
    // A zero in the second or the third vector would be a divisor, so no scale is returned and the
    // caller has nothing to apply.
    EXPECT_FALSE(GlobalFunc::TextScaleToFit({4.f, 1.f, 0.f}, {0.f, 2.f, 1.f}, {1.f, 1.f, 1.f}));
    EXPECT_FALSE(GlobalFunc::TextScaleToFit({4.f, 1.f, 0.f}, {2.f, 2.f, 1.f}, {1.f, 0.f, 1.f}));
}

TEST(ContainsPieces, CountsAndFindsSeparatedPieces) {
    EXPECT_EQ(GlobalFunc::GetContainsCount("a,b,a,,a", "a", ','), 3);
    // Splitting an empty text gives one empty piece, which matches the empty search text.
    EXPECT_EQ(GlobalFunc::GetContainsCount("", "", ','), 1);
    EXPECT_EQ(GlobalFunc::GetContainsIndexOf("x,y,z", "z", ','), 2);
    // Indices count from 0, and a piece that is not found also gives 0, the same number as the
    // first piece.
    EXPECT_EQ(GlobalFunc::GetContainsIndexOf("x,y,z", "w", ','), 0);
}

TEST(UserSongId, IsNegativeAndStable) {
    for (const char* name : {"My Song", "", "a", "another song.mp3"}) {
        int id = GlobalFunc::GetDIYSongId(name);
        // Zero is allowed by this check, so callers can rely on ids not being positive, but not on
        // them being below zero.
        EXPECT_LE(id, 0) << name;
        EXPECT_EQ(id, GlobalFunc::GetDIYSongId(name));
    }
    EXPECT_NE(GlobalFunc::GetDIYSongId("a"), GlobalFunc::GetDIYSongId("b"));
}

TEST(UserSongId, FollowsTheFixedHashOfTheNamesUtf16Units) {
    // Stored keys of earlier installs are found from these ids, so they must never drift.
    EXPECT_EQ(GlobalFunc::GetDIYSongId("abc"), -1099313834);
    EXPECT_EQ(GlobalFunc::GetDIYSongId(""), -371857150);
    EXPECT_NE(GlobalFunc::GetDIYSongId("Abc"), GlobalFunc::GetDIYSongId("abc"));
    // Non-Latin names hash their UTF-16 units: one unit for "é", a surrogate pair for "𝄞".
    EXPECT_NE(GlobalFunc::GetDIYSongId("caf\xc3\xa9"), GlobalFunc::GetDIYSongId("cafe"));
    EXPECT_NE(GlobalFunc::GetDIYSongId("\xf0\x9d\x84\x9e"), GlobalFunc::GetDIYSongId(""));
    // A malformed byte still gives an id, the one of U+FFFD.
    EXPECT_EQ(GlobalFunc::GetDIYSongId("\xff"), GlobalFunc::GetDIYSongId("\xef\xbf\xbd"));
}

}  // namespace
