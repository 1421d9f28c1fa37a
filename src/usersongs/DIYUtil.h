#pragma once

#include <chrono>

namespace game {

class DIYUtil {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // time0 is later than time1 and its year, month or day of the month (local calendar)
    // is greater than that of time1.
    static bool IsNewerDay(TimePoint time0, TimePoint time1);
};

}  // namespace game
