#pragma once

#include <cstdint>

namespace game {

// A coarse clock over the engine's real time. The start mark and the reading both drop
// the fraction of a second, so readings come in whole seconds (1.9 s to 2.1 s reads 1000).
class Stopwatch {
public:
    void Start() { m_ElapsedMilliseconds = WholeSecondMilliseconds(); }
    int64_t ElapsedMilliseconds() const { return WholeSecondMilliseconds() - m_ElapsedMilliseconds; }
    void Stop() {}

private:
    static int64_t WholeSecondMilliseconds();

    int64_t m_ElapsedMilliseconds = 0;
};

}  // namespace game
