#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// A message from the host to a named game object, as the phone's side sends them: the
// object's name, the method and one text argument.
struct HostMessage {
    std::string objectName;
    std::string methodName;
    std::string argument;
    friend bool operator==(const HostMessage&, const HostMessage&) = default;
};

// The host's messages to the game, in the order sent. The host may post from any thread;
// the game takes them on its main thread once per frame.
class HostMessages {
public:
    static HostMessages& Instance();

    void Post(HostMessage message);
    std::optional<HostMessage> Take();
    size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<HostMessage> queue_;
};

}  // namespace platform
