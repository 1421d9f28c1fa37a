/*
 * Pins the foundation helpers with values picked at their edges: memory tiers, screen ratios,
 * digit strings and calendar turns.
 */
#include <gtest/gtest.h>

#include "foundation/LocalDateTime.h"
#include "foundation/Utils.h"

namespace {

using game::LocalDateTime;
using game::Utils;

TEST(DeviceLevel, MemoryBoundaries) {
    EXPECT_EQ(Utils::DeviceLevelFor(1999), 1);
    EXPECT_EQ(Utils::DeviceLevelFor(2000), 2);
    EXPECT_EQ(Utils::DeviceLevelFor(3999), 3);
    EXPECT_EQ(Utils::DeviceLevelFor(4000), 4);
    EXPECT_EQ(Utils::DeviceLevelFor(-1), 1);
}

TEST(IsPad, WideScreensOnly) {
    EXPECT_FALSE(Utils::IsPad(1080, 1920));
    EXPECT_TRUE(Utils::IsPad(1536, 2048));
    EXPECT_FALSE(Utils::IsPad(600, 1000));  // exactly 0.6 is not above
    // A height of zero answers false, although 1080 / 0 in floating point would be infinity and so
    // above 0.6.
    EXPECT_FALSE(Utils::IsPad(1080, 0));
}

TEST(IsNumber, DigitsOnly) {
    EXPECT_TRUE(Utils::IsNumber("0123"));
    EXPECT_FALSE(Utils::IsNumber(""));
    EXPECT_FALSE(Utils::IsNumber("  "));
    EXPECT_FALSE(Utils::IsNumber("-1"));
    EXPECT_FALSE(Utils::IsNumber("1 2"));
}

TEST(IsNewerDay, LaterTimeOnALaterDate) {
    LocalDateTime today{2025, 3, 10, 0, 1, 0};
    LocalDateTime lateToday{2025, 3, 10, 23, 59, 0};
    LocalDateTime lateYesterday{2025, 3, 9, 23, 59, 0};
    struct Case {
        LocalDateTime time0, time1;
        bool newer;
    };
    // The date decides, not the time elapsed: 00:01 on the 10th is newer than 23:59 on the 9th
    // after two minutes. Year and month outrank the day number, as in 1 April against 31 March.
    const Case cases[] = {
        {today, lateYesterday, true},
        {lateToday, today, false},
        {lateYesterday, today, false},
        {today, today, false},
        {{2026, 1, 1}, {2025, 12, 31, 23, 59, 59}, true},
        {{2025, 4, 1}, {2025, 3, 31, 12}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::IsNewerDay(c.time0, c.time1), c.newer);
}

TEST(DayKey, YearTimesThousandPlusDayOfYear) {
    struct Case {
        LocalDateTime date;
        int key;
    };
    // 5 February is day 31 + 5 = 36, giving 2025 * 1000 + 36. 1 March is day 61 in the leap years
    // 2024 and 2000 but day 60 in 2100, a century year not divisible by 400.
    const Case cases[] = {
        {{2025, 2, 5}, 2025036},  {{2025, 1, 1}, 2025001},  {{2024, 12, 31}, 2024366},
        {{2023, 12, 31}, 2023365}, {{2024, 3, 1}, 2024061},  {{2100, 3, 1}, 2100060},
        {{2000, 3, 1}, 2000061},
    };
    for (const Case& c : cases) EXPECT_EQ(game::DayKey(c.date), c.key) << c.date.year << "-" << c.date.month;
    LocalDateTime newYearsEve{2024, 12, 31, 23, 0};
    EXPECT_EQ(game::DayKey(newYearsEve.NextDay()), 2025001);
}

}  // namespace
