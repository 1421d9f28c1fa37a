#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A list of callbacks widgets raise (onClick, onValueChanged ...). Listeners are removed by
// the id AddListener returned, since std::function cannot be compared. Safe to change
// while invoking: a listener removed during Invoke is not called afterwards.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(ListenerId id) {
        for (auto& entry : listeners_)
            if (entry.id == id) entry.listener = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.listener = nullptr;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& entry : listeners_) n += entry.listener ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        ++invoking_;
        // Index loop: listeners added during the call are not run this time.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i)
            if (auto listener = listeners_[i].listener) listener(args...);
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine::ui
