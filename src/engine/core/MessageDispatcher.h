#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Message {
    std::string type;
    std::any data;
};

// Publish/subscribe keyed by message-type strings. Messages without delay are delivered
// at once; delayed ones on the first frame at least `delay` unscaled seconds later.
class MessageDispatcher {
public:
    using Listener = std::function<void(const Message&)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(const std::string& type, Listener listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners(const std::string& type);
    size_t ListenerCount(const std::string& type) const;

    void Send(const std::string& type, std::any data = {}, float delaySeconds = 0.f);
    // Delivers due delayed messages; the frame loop calls it with unscaled time.
    void Update(double now);
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    struct Pending {
        double due;
        uint64_t sequence;
        Message message;
    };
    void Deliver(const Message& message);

    std::unordered_map<std::string, std::vector<Entry>> listeners_;
    std::unordered_map<ListenerId, std::string> typeOf_;
    std::vector<Pending> pending_;
    ListenerId nextId_ = 1;
    uint64_t nextSequence_ = 0;
    double now_ = 0.0;
};

// Removes its listener when it goes out of scope; hold one per subscription in a component.
class MessageSubscription {
public:
    MessageSubscription() = default;
    MessageSubscription(const std::string& type, MessageDispatcher::Listener listener);
    ~MessageSubscription();
    MessageSubscription(MessageSubscription&& other) noexcept;
    MessageSubscription& operator=(MessageSubscription&& other) noexcept;
    MessageSubscription(const MessageSubscription&) = delete;
    MessageSubscription& operator=(const MessageSubscription&) = delete;
    void Reset();

private:
    MessageDispatcher::ListenerId id_ = 0;
};

}  // namespace engine
