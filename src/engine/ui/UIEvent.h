#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

class UIEventSubscription;

// A list of callbacks widgets raise (onClick, onValueChanged ...). Listeners are removed by
// the id AddListener returned, since std::function cannot be compared; a listener that must
// go before the widget is held by a UIEventSubscription instead. Safe to change while
// invoking: a listener removed during Invoke is not called afterwards.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    UIEvent() = default;
    // A copy has the listeners but not the subscriptions, which stay with the original.
    UIEvent(const UIEvent& other) : listeners_(other.listeners_), nextId_(other.nextId_) {}
    UIEvent& operator=(const UIEvent& other) {
        listeners_ = other.listeners_;
        nextId_ = other.nextId_;
        return *this;
    }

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
    bool HasListeners() const { return ListenerCount() > 0; }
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
    friend class UIEventSubscription;
    // Read by subscriptions: expires with this event.
    std::weak_ptr<void> Lifetime() {
        if (!lifetime_) lifetime_ = std::make_shared<char>();
        return lifetime_;
    }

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
    std::shared_ptr<void> lifetime_;
};

// Holds one listener of a widget event and removes it when it goes out of scope (or on
// Reset); nothing happens when the event went first. Hold one per listener in the component
// whose `this` the listener uses, the way MessageSubscription holds a dispatcher listener.
class UIEventSubscription {
public:
    UIEventSubscription() = default;
    template <class... Args>
    UIEventSubscription(UIEvent<Args...>& event, typename UIEvent<Args...>::Listener listener)
        : lifetime_(event.Lifetime()),
          remove_([&event, id = event.AddListener(std::move(listener))] { event.RemoveListener(id); }) {}
    ~UIEventSubscription() { Reset(); }
    UIEventSubscription(UIEventSubscription&& other) noexcept
        : lifetime_(std::move(other.lifetime_)), remove_(std::exchange(other.remove_, nullptr)) {}
    UIEventSubscription& operator=(UIEventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            lifetime_ = std::move(other.lifetime_);
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    UIEventSubscription(const UIEventSubscription&) = delete;
    UIEventSubscription& operator=(const UIEventSubscription&) = delete;

    void Reset() {
        if (remove_ && !lifetime_.expired()) remove_();
        remove_ = nullptr;
        lifetime_.reset();
    }
    bool Active() const { return remove_ && !lifetime_.expired(); }

private:
    std::weak_ptr<void> lifetime_;
    std::function<void()> remove_;
};

}  // namespace engine::ui
