#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Something a person must act on (no window, preferences not saved): an error line in the
// log and, once per text, a line on the notice output (stderr by default).
class UserNotice {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Show(std::string_view message);
    // Replaces where notices are shown; returns the previous one. Empty: stderr.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
