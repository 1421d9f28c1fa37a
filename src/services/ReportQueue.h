#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/AnalyticsSdks.h"

namespace game {

using ReportValue = platform::SdkValue;
using ReportParams = std::map<std::string, ReportValue>;

// One queued analytics item: an event or a property set, with or without parameters.
struct ReportData {
    std::string name;
    std::optional<ReportParams> param;
};

// A first-in first-out queue of report items with a cap: while a service cannot send, the
// oldest items make room for new ones, and the first drop is logged once.
class ReportQueue {
public:
    static constexpr size_t kDefaultCapacity = 2000;

    explicit ReportQueue(std::string label, size_t capacity = kDefaultCapacity)
        : label_(std::move(label)), capacity_(capacity) {}

    void Push(ReportData item);
    std::optional<ReportData> Pop();
    void Clear() { items_.clear(); }
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    size_t Dropped() const { return dropped_; }

private:
    std::string label_;
    size_t capacity_;
    std::deque<ReportData> items_;
    size_t dropped_ = 0;
};

// The parameters in the order a service takes them (the map's order).
platform::SdkProperties ToSdkProperties(const ReportParams& params);

}  // namespace game
