/*
 * Delivers messages to listeners by type, at once or after a delay. Each listener is recorded
 * twice, under its type and by id, and both records must change together: Deliver relies on the id
 * record to see removals made during a delivery. Delayed messages wait in pending_ until Update
 * reaches their time.
 */
#include "engine/core/MessageDispatcher.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

MessageDispatcher::ListenerId MessageDispatcher::AddListener(const std::string& type, Listener listener) {
    ListenerId id = nextId_++;
    listeners_[type].push_back({id, std::move(listener)});
    typeOf_[id] = type;
    return id;
}

void MessageDispatcher::RemoveListener(ListenerId id) {
    auto it = typeOf_.find(id);
    // Unknown or already removed ids are ignored, so a subscription can still be reset after
    // RemoveAllListeners.
    if (it == typeOf_.end()) return;
    auto& list = listeners_[it->second];
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
    typeOf_.erase(it);
}

void MessageDispatcher::RemoveAllListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (const auto& e : it->second) typeOf_.erase(e.id);
    listeners_.erase(it);
}

size_t MessageDispatcher::ListenerCount(const std::string& type) const {
    auto it = listeners_.find(type);
    return it == listeners_.end() ? 0 : it->second.size();
}

void MessageDispatcher::Send(const std::string& type, std::any data, float delaySeconds) {
    Message message{type, std::move(data)};
    if (delaySeconds > 0.f) {
        // Counted from the last Update, not from the moment of the call: with now_ at 10.0 and a
        // delay of 0.5 it is due at 10.5.
        pending_.push_back({now_ + delaySeconds, nextSequence_++, std::move(message)});
        return;
    }
    Deliver(message);
}

void MessageDispatcher::Update(double now) {
    now_ = now;
    if (pending_.empty()) return;
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // Due messages leave pending_ before the first is delivered, because a listener may call Send
    // and grow that vector.
    pending_.erase(split, pending_.end());
    // Equal times go out in sending order: sequences 5, 7 and 3 due at 2.0, 1.5 and 2.0 are
    // delivered as 7, 3, 5.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (const auto& p : due) Deliver(p.message);
}

void MessageDispatcher::Deliver(const Message& message) {
    auto it = listeners_.find(message.type);
    if (it == listeners_.end()) return;
    // A listener may add or remove listeners: deliver to a snapshot, skipping removed ones.
    std::vector<Entry> snapshot = it->second;
    for (const auto& entry : snapshot) {
        // Listeners added during this delivery are not in the snapshot and miss this message.
        if (!typeOf_.contains(entry.id)) continue;
        try {
            entry.listener(message);
        } catch (const std::exception& e) {
            Log::Error("message listener for \"" + message.type + "\" threw: " + e.what());
        }
    }
}

MessageSubscription::MessageSubscription(const std::string& type, MessageDispatcher::Listener listener)
    : id_(Engine::Instance().Dispatcher().AddListener(type, std::move(listener))) {}

MessageSubscription::~MessageSubscription() { Reset(); }

// Id 0 means no listener, so the moved-from object removes nothing.
MessageSubscription::MessageSubscription(MessageSubscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

MessageSubscription& MessageSubscription::operator=(MessageSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void MessageSubscription::Reset() {
    // A subscription can outlive the engine; then there is no dispatcher to call and only the id
    // is cleared.
    if (id_ != 0 && Engine::Exists()) Engine::Instance().Dispatcher().RemoveListener(id_);
    id_ = 0;
}

}  // namespace engine
