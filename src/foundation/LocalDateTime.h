#pragma once

#include <compare>
#include <cstdint>

namespace game {

// A local calendar date and time of day, as the device's clock shows it.
struct LocalDateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static LocalDateTime Now();
    static bool IsLeapYear(int year);
    // 1..366
    int DayOfYear() const;
    // The calendar day the next day falls on (time of day kept).
    LocalDateTime NextDay() const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// A calendar day as one number: year x 1000 + day of the year (2025-02-05 is 2025036).
int DayKey(const LocalDateTime& time);

}  // namespace game
