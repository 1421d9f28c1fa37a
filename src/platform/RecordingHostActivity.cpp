/*
 * Answers host calls by looking up a scripted function under the method's name, with separate
 * tables for instance and static calls. Each call is logged before the lookup, so calls that end
 * in HostCallError are logged and counted too.
 */
#include "platform/RecordingHostActivity.h"

namespace platform {

RecordingHostActivity::RecordingHostActivity() {
    // The vibrator service is always there, as on a phone.
    SetAnswer("getSystemService", [this](std::span<const HostValue> args) -> HostValue {
        if (args.size() == 1 && HostResultAs<std::string>(args[0], "getSystemService") == "vibrator")
            return std::static_pointer_cast<HostObject>(vibrator_);
        // A null object pointer, not an empty value, so a caller reading the result as a
        // HostObject pointer gets null instead of a type error.
        return std::shared_ptr<HostObject>();
    });
}

void RecordingHostActivity::SetAnswer(std::string method, HostValue value) {
    // The value is captured by copy and returned on every call, whatever the arguments.
    answers_[std::move(method)] = [value](std::span<const HostValue>) { return value; };
}

void RecordingHostActivity::SetAnswer(std::string method, Answer answer) {
    answers_[std::move(method)] = std::move(answer);
}

void RecordingHostActivity::SetStaticAnswer(std::string method, Answer answer) {
    staticAnswers_[std::move(method)] = std::move(answer);
}

HostValue RecordingHostActivity::Call(std::string_view method, std::span<const HostValue> args) {
    // The arguments are copied because the span only borrows the caller's storage.
    calls_.push_back({std::string(method), {args.begin(), args.end()}, false});
    auto it = answers_.find(method);
    if (it == answers_.end()) throw HostCallError("no answer scripted for " + std::string(method));
    return it->second(args);
}

HostValue RecordingHostActivity::CallStatic(std::string_view method, std::span<const HostValue> args) {
    calls_.push_back({std::string(method), {args.begin(), args.end()}, true});
    auto it = staticAnswers_.find(method);
    if (it == staticAnswers_.end()) throw HostCallError("no static answer scripted for " + std::string(method));
    return it->second(args);
}

// Instance and static calls of the same name are counted together.
int RecordingHostActivity::CallCount(std::string_view method) const {
    int count = 0;
    for (const CallRecord& call : calls_) {
        if (call.method == method) ++count;
    }
    return count;
}

}  // namespace platform
