#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Something a person must act on (no window, preferences not saved, a script step not done):
// a log line and, once per text, a line on the notice output (stderr by default).
class UserNotice {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Show(std::string_view message, LogChannel channel = LogChannel::Error);
    // Replaces where notices are shown; returns the previous one. Empty: stderr.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
