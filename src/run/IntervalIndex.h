#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

// Fixed intervals [min, max] along the road, indexed once so that finding those that may
// touch a query costs a binary search plus the candidates, not a pass over all of them.
// Candidates are a superset (inclusive bounds); the caller applies its own exact test.
// They are visited in the order they were added, so results match a plain loop.
class IntervalIndex {
public:
    void Add(float min, float max) { entries_.push_back({min, max, entries_.size()}); }

    void Build() {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.min < b.min; });
        reachSoFar_.resize(entries_.size());
        float reach = 0.f;
        for (size_t i = 0; i < entries_.size(); ++i) {
            reach = i == 0 ? entries_[i].max : std::max(reach, entries_[i].max);
            reachSoFar_[i] = reach;
        }
    }

    size_t Size() const { return entries_.size(); }

    // Calls visit(index) for every interval that may overlap [min, max], in insertion order.
    template <class Visit>
    void ForEachCandidate(float min, float max, Visit&& visit) const {
        // Intervals sorted before `first` all end before the query starts.
        auto first = std::lower_bound(reachSoFar_.begin(), reachSoFar_.end(), min) - reachSoFar_.begin();
        auto last = std::upper_bound(entries_.begin(), entries_.end(), max,
                                     [](float value, const Entry& e) { return value < e.min; }) -
                    entries_.begin();
        candidates_.clear();
        for (auto i = first; i < last; ++i)
            if (entries_[static_cast<size_t>(i)].max >= min) candidates_.push_back(entries_[static_cast<size_t>(i)].index);
        std::sort(candidates_.begin(), candidates_.end());
        for (size_t index : candidates_) visit(index);
    }

private:
    struct Entry {
        float min;
        float max;
        size_t index;
    };
    std::vector<Entry> entries_;
    std::vector<float> reachSoFar_;  // running maximum of max over the sorted entries
    mutable std::vector<size_t> candidates_;
};

}  // namespace game
