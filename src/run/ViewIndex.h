#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace game {

// Entries (z, id) kept sorted by z, so a view pass finds what lies near the runner in
// logarithmic time instead of walking the whole road.
class ViewIndex {
public:
    struct Entry {
        float z;
        size_t id;
    };

    void Clear() { entries_.clear(); }
    void Reserve(size_t n) { entries_.reserve(n); }
    // Append in any order, then Sort once.
    void Add(float z, size_t id) { entries_.push_back({z, id}); }
    void Sort() {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    }
    // Keeps the order; for entries added after the build.
    void Insert(float z, size_t id) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), z, [](float v, const Entry& e) { return v < e.z; });
        entries_.insert(at, Entry{z, id});
    }
    // Entries with lo <= z <= hi.
    std::span<const Entry> Range(float lo, float hi) const {
        if (!(lo <= hi)) return {};
        auto first = std::lower_bound(entries_.begin(), entries_.end(), lo, [](const Entry& e, float v) { return e.z < v; });
        auto last = std::upper_bound(first, entries_.end(), hi, [](float v, const Entry& e) { return v < e.z; });
        return {first, last};
    }
    size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
