#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// A multicast callback: listeners run in the order they were added. Running works on a
// copy, so a listener may add, replace or clear listeners while the list runs. Each added
// listener gets an id, so its owner can take back its own and no other.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;  // 0: nothing was added

    Id Add(Listener listener) {
        if (!listener) return 0;
        const Id id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    // The list then holds only this listener.
    Id Replace(Listener listener) {
        Clear();
        return Add(std::move(listener));
    }
    // Removes the listener added under `id`; nothing when it is gone already.
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    bool Contains(Id id) const {
        return id != 0 && std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Size() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) entry.listener(args...);
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    // Shared by every list of this kind: a list emptied by moving it out starts afresh, and
    // an old id must still never name a newer listener. Main thread only.
    static inline Id lastId_ = 0;
};

}  // namespace game
