/*
 * Turns vibrator calls into a list of requests, choosing the kind by method name and argument
 * count. Arguments of the wrong type and unsupported combinations throw HostCallError and record
 * nothing.
 */
#include "platform/RecordingVibrator.h"

namespace platform {

namespace {

RecordingVibrator::Request MakeRequest(RecordingVibrator::Request::Kind kind, int64_t milliseconds = 0) {
    RecordingVibrator::Request request;
    request.kind = kind;
    request.milliseconds = milliseconds;
    return request;
}

}  // namespace

HostValue RecordingVibrator::Call(std::string_view method, std::span<const HostValue> args) {
    if (method == "vibrate") {
        if (args.empty()) {
            requests_.push_back(MakeRequest(Request::Kind::Default));
            return {};
        }
        if (args.size() == 1) {
            // The duration is read before anything is stored. An int32_t of 50 is widened and
            // accepted as 50 milliseconds.
            requests_.push_back(MakeRequest(Request::Kind::Pulse, HostResultAs<int64_t>(args[0], method)));
            return {};
        }
        if (args.size() == 2) {
            Request request = MakeRequest(Request::Kind::Pattern);
            request.pattern = HostResultAs<std::vector<int64_t>>(args[0], method);
            // Unlike the duration, the repeat value must be exactly int32_t; an int64_t throws.
            request.repeat = HostResultAs<int32_t>(args[1], method);
            requests_.push_back(std::move(request));
            return {};
        }
    } else if (method == "cancel" && args.empty()) {
        requests_.push_back(MakeRequest(Request::Kind::Cancel));
        return {};
    }
    // Also reached by vibrate with three or more arguments and by cancel with any.
    throw HostCallError("vibrator has no method " + std::string(method) + " with " +
                        std::to_string(args.size()) + " arguments");
}

// Counts only one-argument vibrations, so patterns, default vibrations and cancels are left out.
int RecordingVibrator::PulseCount() const {
    int count = 0;
    for (const Request& request : requests_) {
        if (request.kind == Request::Kind::Pulse) ++count;
    }
    return count;
}

}  // namespace platform
