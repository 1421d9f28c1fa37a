/*
 * Turns the system clock into local calendar fields and does day arithmetic on them: day of the
 * year, the following date and a one-number day key. Month lengths come from one helper, so the
 * leap-day rule sits in a single place.
 */
#include "foundation/LocalDateTime.h"

#include <chrono>
#include <ctime>

namespace game {

namespace {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && LocalDateTime::IsLeapYear(year)) return 29;
    // Needs a month of at least 1: the remainder folds 13 back to January, but 0 would index
    // before the table.
    return kDays[(month - 1) % 12];
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sinceEpoch = now.time_since_epoch();
    int milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    // tm counts years from 1900 and months from 0. The millisecond remainder is negative for a
    // clock before 1970, hence the floor at 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            milliseconds < 0 ? 0 : milliseconds};
}

bool LocalDateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int LocalDateTime::DayOfYear() const {
    int days = day;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days;
}

LocalDateTime LocalDateTime::NextDay() const {
    LocalDateTime next = *this;
    if (++next.day > DaysInMonth(year, month)) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

// The day of the year stays below 1000, so keys sort by date across a year's end: 2024-12-31 gives
// 2024366, the next day 2025001.
int DayKey(const LocalDateTime& time) { return time.year * 1000 + time.DayOfYear(); }

}  // namespace game
