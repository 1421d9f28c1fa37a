#pragma once

#include <cstddef>
#include <mutex>

#include <mpg123.h>

namespace engine::detail {

// Before the first handle (a no-op since mpg123 1.27, needed before).
inline void InitMpg123Once() {
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { mpg123_init(); });
}

// Every decoder of ours asks mpg123 for the same output: float samples, mono or stereo, at
// any rate it offers, without its console messages and with gapless trimming.
inline void UseFloatOutput(mpg123_handle* mh) {
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT | MPG123_GAPLESS, 0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
}

}  // namespace engine::detail
