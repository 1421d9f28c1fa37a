/*
 * Holds report items in arrival order under a cap and converts their parameters for the SDK calls.
 */
#include "services/ReportQueue.h"

#include "foundation/GameLog.h"

namespace game {

void ReportQueue::Push(ReportData item) {
    if (capacity_ == 0) return;
    if (items_.size() >= capacity_) {
        if (dropped_ == 0) {
            GameLog::Error("[Analytics] " + label_ + " queue is full (" + std::to_string(capacity_) +
                           " items); dropping the oldest from now on");
        }
        // Counted after the test above, so only the first drop logs. Clear does not reset the
        // count, so the message is not repeated after one.
        ++dropped_;
        items_.pop_front();
    }
    items_.push_back(std::move(item));
}

std::optional<ReportData> ReportQueue::Pop() {
    if (items_.empty()) return std::nullopt;
    ReportData item = std::move(items_.front());
    items_.pop_front();
    return item;
}

platform::SdkProperties ToSdkProperties(const ReportParams& params) {
    return platform::SdkProperties(params.begin(), params.end());
}

}  // namespace game
