#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

enum class ContactKind : uint8_t { Trigger, Collision };

// What the narrow phase found about a touching pair this step (seen from collider a).
struct ContactGeometry {
    Vec3 point{0.f};
    Vec3 normalTowardsA{0.f};
    Vec3 velocityA{0.f};
    Vec3 velocityB{0.f};
};

// Remembers which collider pairs touch and turns each step's findings into enter, stay and
// exit calls. A pair's receivers (the objects its calls go to) are fixed when it enters, so
// every object that got an enter gets the matching exit, whatever happens in between.
class ContactTracker {
public:
    // Starts a step: pairs not reported again before Dispatch() exit.
    void BeginStep() { ++step_; }
    void Report(Collider& a, Collider& b, ContactKind kind, const ContactGeometry& geometry);
    // Delivers this step's calls from a snapshot, so handlers may park, deactivate or destroy
    // anything (including the objects in the call).
    void Dispatch();
    // The collider is going away: its pairs exit now, to receivers that are not going too.
    void DropCollider(const Collider& collider);
    void Clear() { pairs_.clear(); }

    size_t PairCount() const { return pairs_.size(); }
    bool IsDispatching() const { return dispatching_ > 0; }

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Side {
        Ref<Collider> collider;
        std::array<Ref<GameObject>, 2> receivers;  // the collider's object and its body's, if different
    };
    struct Pair {
        Side a, b;
        ContactKind kind = ContactKind::Trigger;
        ContactGeometry geometry;
        uint64_t lastSeen = 0;
        bool delivered = false;  // its enter went out; only then may stay and exit follow
    };
    struct Event {
        uint64_t key;
        Phase phase;
        Pair pair;  // a copy: the live pair may be gone by the time the event runs
    };

    static uint64_t KeyOf(const Collider& a, const Collider& b);
    static Side MakeSide(Collider& collider);
    void Deliver(const Event& event);
    static void DeliverTo(const Side& self, const Side& other, Phase phase, ContactKind kind, const Collision* collision);

    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<Event> pendingExits_;  // contacts that changed kind this step
    uint64_t step_ = 0;
    int dispatching_ = 0;
};

}  // namespace engine
