#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/HostActivity.h"

namespace platform {

// The desktop has no vibrator: this stand-in records each request so the game's
// haptics can be checked in tests and in headless runs.
class RecordingVibrator final : public HostObject {
public:
    struct Request {
        enum class Kind { Pulse, Pattern, Default, Cancel } kind = Kind::Pulse;
        int64_t milliseconds = 0;
        std::vector<int64_t> pattern;
        int32_t repeat = 0;
    };

    HostValue Call(std::string_view method, std::span<const HostValue> args) override;
    std::string ToString() const override { return "RecordingVibrator"; }

    const std::vector<Request>& Requests() const { return requests_; }
    int PulseCount() const;
    void Clear() { requests_.clear(); }

private:
    std::vector<Request> requests_;
};

}  // namespace platform
