/*
 * Keeps the touching collider pairs between steps and turns the difference between two steps into
 * enter, stay and exit calls. Each step runs BeginStep, then Report for the pairs found, then
 * Dispatch, which compares each pair's lastSeen with the step number. Dispatch works on copied
 * events and looks the live pair up again before an enter or stay, because a handler can destroy a
 * collider and so reach DropCollider in the middle of the loop.
 */
#include "engine/physics/ContactTracker.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The smaller id goes into the high half, so both argument orders give one key: ids 7 and 3 give
// (3 << 32) | 7 either way.
uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    auto ia = static_cast<uint32_t>(a.GetInstanceID()), ib = static_cast<uint32_t>(b.GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (uint64_t{ia} << 32) | ib;
}

ContactTracker::Side ContactTracker::MakeSide(Collider& collider) {
    Side side;
    side.collider = &collider;
    GameObject* own = collider.GetGameObject();
    side.receivers[0] = own;
    // The second receiver stays null when the body sits on the collider's own object; otherwise
    // that object would get each call twice.
    if (Rigidbody* body = collider.AttachedRigidbody(); body && body->GetGameObject() != own)
        side.receivers[1] = body->GetGameObject();
    return side;
}

void ContactTracker::Report(Collider& a, Collider& b, ContactKind kind, const ContactGeometry& geometry) {
    Collider* first = &a;
    Collider* second = &b;
    ContactGeometry g = geometry;
    // Pairs are stored with the lower id as side a, matching the key. When the caller's order is
    // the other way round, the normal must flip and the velocities swap, or each side would be
    // told the other's view.
    if (static_cast<uint32_t>(a.GetInstanceID()) > static_cast<uint32_t>(b.GetInstanceID())) {
        std::swap(first, second);
        g.normalTowardsA = -g.normalTowardsA;
        std::swap(g.velocityA, g.velocityB);
    }
    uint64_t key = KeyOf(a, b);
    auto it = pairs_.find(key);
    if (it != pairs_.end()) {
        Pair& pair = it->second;
        if (pair.lastSeen == step_) return;  // already reported from the other side
        if (pair.kind == kind) {
            pair.lastSeen = step_;
            pair.geometry = g;
            return;
        }
        // Solid became trigger (or back): the old contact ends, a new one begins.
        if (pair.delivered) pendingExits_.push_back({key, Phase::Exit, pair});
        pairs_.erase(it);
    }
    Pair pair;
    pair.a = MakeSide(*first);
    pair.b = MakeSide(*second);
    pair.kind = kind;
    pair.geometry = g;
    pair.lastSeen = step_;
    pairs_.emplace(key, std::move(pair));
}

void ContactTracker::Dispatch() {
    // Exits queued by a change of kind come first, so the old contact's exit is delivered before
    // the enter of the pair that replaced it under the same key.
    std::vector<Event> events = std::move(pendingExits_);
    pendingExits_.clear();
    std::vector<Event> enters, stays;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        // The pair was not reported since BeginStep, so the colliders no longer touch.
        if (pair.lastSeen != step_) {
            if (pair.delivered) events.push_back({it->first, Phase::Exit, pair});
            it = pairs_.erase(it);
            continue;
        }
        (pair.delivered ? stays : enters).push_back({it->first, pair.delivered ? Phase::Stay : Phase::Enter, pair});
        ++it;
    }
    // Exits first, so an object leaving one item and entering the next sees them in that order.
    events.insert(events.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
    events.insert(events.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));

    ++dispatching_;
    for (const Event& event : events) {
        if (event.phase == Phase::Exit) {
            Deliver(event);
            continue;
        }
        auto it = pairs_.find(event.key);
        if (it == pairs_.end()) continue;  // dropped by an earlier handler
        Collider* a = event.pair.a.collider.Get();
        Collider* b = event.pair.b.collider.Get();
        // A delivered pair whose collider was merely disabled stays in the map; it is not reported
        // next step and exits then.
        if (!a || !b || !a->IsInWorld() || !b->IsInWorld()) {
            // Left the world before its enter went out: it never began, so it never ends.
            if (!it->second.delivered) pairs_.erase(it);
            continue;
        }
        // Set before the handlers run: if one of them destroys a collider of this pair,
        // DropCollider must already see the enter as delivered to send the exit. The iterator must
        // not be used after Deliver, since a handler may have erased the pair.
        if (event.phase == Phase::Enter) it->second.delivered = true;
        Deliver(event);
    }
    --dispatching_;
}

// The pairs leave the map before any exit is delivered, so a handler that destroys another
// collider cannot disturb the loop or cause the same exit twice. With no engine, or during its
// shutdown, the pairs are dropped without calls.
void ContactTracker::DropCollider(const Collider& collider) {
    bool quiet = !Engine::Exists() || Engine::Instance().IsShuttingDown();
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& pair = it->second;
        if (pair.a.collider.Get() != &collider && pair.b.collider.Get() != &collider) {
            ++it;
            continue;
        }
        if (pair.delivered && !quiet) exits.push_back({it->first, Phase::Exit, pair});
        it = pairs_.erase(it);
    }
    ++dispatching_;
    for (const Event& event : exits) Deliver(event);
    --dispatching_;
}

void ContactTracker::Deliver(const Event& event) {
    Collider* a = event.pair.a.collider.Get();
    Collider* b = event.pair.b.collider.Get();
    if (!a || !b) return;
    if (event.pair.kind == ContactKind::Trigger) {
        DeliverTo(event.pair.a, event.pair.b, event.phase, event.pair.kind, nullptr);
        DeliverTo(event.pair.b, event.pair.a, event.phase, event.pair.kind, nullptr);
        return;
    }
    const ContactGeometry& g = event.pair.geometry;
    auto collisionWith = [&](Collider& other, const Vec3& normal, const Vec3& relativeVelocity) {
        Collision c;
        c.collider = &other;
        c.gameObject = other.GetGameObject();
        c.rigidbody = other.AttachedRigidbody();
        c.point = g.point;
        c.normal = normal;
        c.relativeVelocity = relativeVelocity;
        return c;
    };
    // Each side gets the mirrored view. With velocities (5, 0, 0) and (2, 0, 0), a sees (3, 0, 0)
    // and b sees (-3, 0, 0).
    Collision forA = collisionWith(*b, g.normalTowardsA, g.velocityA - g.velocityB);
    Collision forB = collisionWith(*a, -g.normalTowardsA, g.velocityB - g.velocityA);
    DeliverTo(event.pair.a, event.pair.b, event.phase, event.pair.kind, &forA);
    DeliverTo(event.pair.b, event.pair.a, event.phase, event.pair.kind, &forB);
}

void ContactTracker::DeliverTo(const Side& self, const Side& other, Phase phase, ContactKind kind, const Collision* collision) {
    // The components of both receivers are collected as weak references before the first call,
    // because a handler may add or remove components while the list is being walked. Each
    // reference is resolved again just before its call, and so is the other collider, which an
    // earlier handler may have destroyed.
    std::vector<Ref<Component>> targets;
    for (const Ref<GameObject>& receiver : self.receivers) {
        GameObject* object = receiver.Get();
        if (!object || object->IsDestroyPending()) continue;
        for (const auto& c : object->Components()) targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        Collider* otherCollider = other.collider.Get();
        if (!c || c->IsDestroyPending() || !otherCollider) continue;
        if (kind == ContactKind::Trigger) {
            switch (phase) {
                case Phase::Enter: c->OnTriggerEnter(*otherCollider); break;
                case Phase::Stay: c->OnTriggerStay(*otherCollider); break;
                case Phase::Exit: c->OnTriggerExit(*otherCollider); break;
            }
        } else {
            // collision is null for triggers, so it may be dereferenced in this branch only.
            switch (phase) {
                case Phase::Enter: c->OnCollisionEnter(*collision); break;
                case Phase::Stay: c->OnCollisionStay(*collision); break;
                case Phase::Exit: c->OnCollisionExit(*collision); break;
            }
        }
    }
}

}  // namespace engine
