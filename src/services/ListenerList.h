#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// A multicast callback: listeners run in the order they were added. Running works on a
// copy, so a listener may add, replace or clear listeners while the list runs.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    // The list then holds only this listener.
    void Replace(Listener listener) {
        Clear();
        Add(std::move(listener));
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Size() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace game
