/*
 * Compares two moments by local calendar date; the early return lets the fields be joined by "or",
 * since a later time0 cannot have a smaller year.
 */
#include "usersongs/DIYUtil.h"

#include <ctime>

namespace game {

bool DIYUtil::IsNewerDay(TimePoint time0, TimePoint time1) {
    if (time0 <= time1) return false;
    const std::time_t t0 = std::chrono::system_clock::to_time_t(time0);
    const std::time_t t1 = std::chrono::system_clock::to_time_t(time1);
    std::tm a{}, b{};
    localtime_r(&t0, &a);
    localtime_r(&t1, &b);
    return a.tm_year > b.tm_year || a.tm_mon > b.tm_mon || a.tm_mday > b.tm_mday;
}

}  // namespace game
