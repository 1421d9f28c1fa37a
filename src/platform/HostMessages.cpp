/*
 * Passes host messages to the game through one process-wide queue, oldest first. Each access locks
 * the mutex.
 */
#include "platform/HostMessages.h"

namespace platform {

HostMessages& HostMessages::Instance() {
    static HostMessages messages;
    return messages;
}

void HostMessages::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::optional<HostMessage> HostMessages::Take() {
    // One lock covers both the empty check and the removal, so two callers cannot take the same
    // message.
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    HostMessage message = std::move(queue_.front());
    queue_.pop_front();
    return message;
}

size_t HostMessages::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostMessages::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace platform
