/*
 * Runs the fixed physics step and answers ray and box queries from the boxes held in the broad
 * phase. Moved colliders are only queued, and FlushMoved brings their boxes up to date before
 * bodies move, before contacts are searched and before each query. A step links colliders to
 * bodies, moves the bodies, reports touching pairs to the contact tracker and lets it call the
 * handlers last, when the step's own work is done.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Solid pairs closer than this are in contact, so a resting body keeps its collision stay.
constexpr float kContactSkin = 0.01f;
// A body's trigger test covers the way from its last step's place when it moved less than
// this, so a fast body cannot skip a thin trigger; farther moves are teleports.
constexpr float kMaxSweep = 3.f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

PhysicsWorld::PhysicsWorld() { RegisterPhysicsComponents(); }

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_ != Collider::kNoProxy) return;
    collider.world_ = this;
    collider.proxy_ = broadPhase_.Add(&collider, collider.WorldBounds());
    // Without this, a collider enabled again elsewhere would sweep from the place where it was
    // last active and could hit triggers in between.
    collider.hasSweepStart_ = false;
    collider.moved_ = false;
    topologyDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.proxy_ == Collider::kNoProxy) return;
    broadPhase_.Remove(collider.proxy_);
    collider.proxy_ = Collider::kNoProxy;
    collider.world_ = nullptr;
    // The queue holds raw pointers, so a collider that leaves must not stay in it.
    if (collider.moved_) std::erase(moved_, &collider);
    collider.moved_ = false;
    topologyDirty_ = true;
}

// The moved_ flag keeps a collider in the queue once, however often it changes before the next
// flush.
void PhysicsWorld::MarkMoved(Collider& collider) {
    if (collider.proxy_ == Collider::kNoProxy || collider.moved_) return;
    collider.moved_ = true;
    moved_.push_back(&collider);
}

void PhysicsWorld::ColliderDestroyed(const Collider& collider) { contacts_.DropCollider(collider); }

// Only lists the body; its colliders are linked by RefreshBodies at the next step.
void PhysicsWorld::Add(Rigidbody& body) {
    if (body.inWorld_) return;
    body.inWorld_ = true;
    bodies_.push_back(&body);
    topologyDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body.inWorld_) return;
    body.inWorld_ = false;
    std::erase(bodies_, &body);
    for (Collider* c : body.colliders_)
        if (c->body_ == &body) c->body_ = nullptr;
    body.colliders_.clear();
    topologyDirty_ = true;
}

void PhysicsWorld::RefreshBodies() {
    if (!topologyDirty_) return;
    topologyDirty_ = false;
    for (Rigidbody* body : bodies_) {
        for (Collider* c : body->colliders_)
            if (c->body_ == body) c->body_ = nullptr;
        body->colliders_.clear();
    }
    for (Rigidbody* body : bodies_) {
        for (Collider* c : body->GetGameObject()->GetComponentsInChildren<Collider>()) {
            // A child object may have a body of its own. Its colliders turn up in this search too,
            // but belong to that nearer body and are skipped here.
            if (!c->IsInWorld() || c->AttachedRigidbody() != body) continue;
            c->body_ = body;
            body->colliders_.push_back(c);
        }
    }
}

void PhysicsWorld::FlushMoved() {
    for (Collider* c : moved_) {
        c->moved_ = false;
        if (c->IsInWorld()) broadPhase_.Move(c->proxy_, c->WorldBounds());
    }
    moved_.clear();
}

// True when other is solid, belongs to no body or to a different kinematic one, and its object's
// layer interacts with that of the body's object. It reads the body_ links, so it relies on
// RefreshBodies having run.
bool PhysicsWorld::Blocks(const Collider& other, const Rigidbody& body) const {
    if (other.IsTrigger() || other.body_ == &body) return false;
    if (other.body_ && !other.body_->isKinematic_) return false;  // bodies do not push each other
    return layers_.Interacts(other.GetGameObject()->Layer(), body.GetGameObject()->Layer());
}

void PhysicsWorld::FixedStep(float dt) {
    stepSeconds_ = dt;
    RefreshBodies();
    FlushMoved();
    BodyMover mover(*this);
    for (Rigidbody* body : bodies_) mover.Move(*body, dt);
    // The moves have queued the bodies' colliders again; without this second flush, contacts would
    // be searched at the old places.
    FlushMoved();
    FindContacts();
    // Has to follow FindContacts, which still needs the boxes of the previous step; run earlier,
    // it would make each sweep start where it ends.
    RememberSweepStarts();
    contacts_.Dispatch();
}

// The search starts from the bodies' colliders, so two colliders without a body are not tested
// against each other. A pair with a body on both sides is reported twice, and the tracker keeps
// the first report.
void PhysicsWorld::FindContacts() {
    contacts_.BeginStep();
    for (Rigidbody* body : bodies_)
        for (Collider* c : body->colliders_)
            if (c->IsInWorld()) ReportPairsOf(*body, *c);
}

void PhysicsWorld::ReportPairsOf(Rigidbody& body, Collider& collider) {
    const Aabb bounds = broadPhase_.BoundsOf(collider.proxy_);
    Aabb triggerBox = bounds;
    // Example: a box of size 1 whose centre went from x = 0 to x = 2 is tested over -0.5 to 2.5
    // and finds a thin trigger at 1. After a jump of 5 only the end place is tested.
    if (collider.hasSweepStart_ && glm::length(collider.sweepStart_.Center() - bounds.Center()) <= kMaxSweep)
        triggerBox = bounds.Union(collider.sweepStart_);
    const Aabb solidBox = bounds.Expanded(kContactSkin);

    candidates_.clear();
    broadPhase_.Query(triggerBox.Union(solidBox), [&](BroadPhase::ProxyId id) { candidates_.push_back(id); });
    const int layer = collider.GetGameObject()->Layer();
    for (BroadPhase::ProxyId id : candidates_) {
        Collider* other = broadPhase_.ColliderOf(id);
        if (other == &collider || other->body_ == &body) continue;
        if (!layers_.Interacts(layer, other->GetGameObject()->Layer())) continue;
        const Aabb& otherBox = broadPhase_.BoundsOf(id);
        // One trigger is enough to make the pair a trigger contact, and kinematic bodies are not
        // filtered out here as they are for solid pairs below.
        if (collider.IsTrigger() || other->IsTrigger()) {
            if (triggerBox.Overlaps(otherBox)) contacts_.Report(collider, *other, ContactKind::Trigger, {});
            continue;
        }
        if (!solidBox.Overlaps(otherBox)) continue;
        Rigidbody* otherBody = other->body_;
        // A solid contact needs a non-kinematic body on at least one side.
        if (body.isKinematic_ && (!otherBody || otherBody->isKinematic_)) continue;
        ContactGeometry g;
        Aabb touching{glm::max(solidBox.min, otherBox.min), glm::min(solidBox.max, otherBox.max)};
        g.point = touching.Center();
        int axis = 0;
        float shallowest = 0.f;
        for (int a = 0; a < 3; ++a) {
            // Depth is how far the boxes overlap along an axis, and the axis with the least
            // overlap gives the normal. A body at y 1..2 resting on a wide floor at y 0..1 has
            // depth min(2 - 0, 1 - 1) = 0 on y and more on x and z, so the normal is (0, 1, 0).
            // The unexpanded box is used, so a pair touching only through the skin has a slightly
            // negative depth.
            float depth = std::min(bounds.max[a] - otherBox.min[a], otherBox.max[a] - bounds.min[a]);
            if (a == 0 || depth < shallowest) {
                shallowest = depth;
                axis = a;
            }
        }
        g.normalTowardsA[axis] = bounds.Center()[axis] >= otherBox.Center()[axis] ? 1.f : -1.f;
        g.velocityA = body.velocity_;
        g.velocityB = otherBody ? otherBody->velocity_ : Vec3(0.f);
        contacts_.Report(collider, *other, ContactKind::Collision, g);
    }
}

void PhysicsWorld::RememberSweepStarts() {
    for (Rigidbody* body : bodies_)
        for (Collider* c : body->colliders_) {
            if (!c->IsInWorld()) continue;
            c->sweepStart_ = broadPhase_.BoundsOf(c->proxy_);
            c->hasSweepStart_ = true;
        }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t layerMask, RaycastHit& hit,
                           QueryTriggers triggers) {
    // Cleared first, so a miss or a rejected ray leaves no earlier result in hit.
    hit = RaycastHit{};
    if (!Finite(origin) || !Finite(direction) || glm::dot(direction, direction) < 1e-12f) {
        Log::Error("ray cast needs a finite origin and a non-zero direction");
        return false;
    }
    // Written as a negation so that NaN is rejected as well as zero and negative distances.
    if (!(maxDistance > 0.f)) return false;
    FlushMoved();
    // With a unit direction the distances are in world units, whatever length the caller passed.
    const Vec3 dir = glm::normalize(direction);
    float best = maxDistance;
    Collider* nearest = nullptr;
    int nearestAxis = 0;
    // The callback returns the nearest distance so far, so skipped colliders leave it unchanged.
    // Of two boxes at the same distance, the first one visited is kept.
    broadPhase_.QueryRay(origin, dir, maxDistance, [&](BroadPhase::ProxyId id) {
        Collider* c = broadPhase_.ColliderOf(id);
        if (triggers == QueryTriggers::Ignore && c->IsTrigger()) return best;
        if (!LayerInMask(layerMask, c->GetGameObject()->Layer())) return best;
        RayBoxEntry entry;
        if (IntersectRay(origin, dir, best, broadPhase_.BoundsOf(id), entry) && (!nearest || entry.distance < best)) {
            best = entry.distance;
            nearest = c;
            nearestAxis = entry.axis;
        }
        return best;
    });
    if (!nearest) return false;
    hit.collider = nearest;
    hit.gameObject = nearest->GetGameObject();
    hit.rigidbody = nearest->AttachedRigidbody();
    hit.distance = best;
    hit.point = origin + dir * best;
    // The normal faces against the ray on the axis where it entered: a ray going straight down
    // enters through the top face and gets (0, 1, 0).
    hit.normal[nearestAxis] = dir[nearestAxis] > 0 ? -1.f : 1.f;
    return true;
}

// Tests world-aligned boxes only, so a rotated collider is found by its enclosing box. The result
// may be empty, and its order is that of the broad phase.
std::vector<Collider*> PhysicsWorld::OverlapBox(const Aabb& box, int32_t layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    FlushMoved();
    broadPhase_.Query(box, [&](BroadPhase::ProxyId id) {
        Collider* c = broadPhase_.ColliderOf(id);
        if (triggers == QueryTriggers::Ignore && c->IsTrigger()) return;
        if (!LayerInMask(layerMask, c->GetGameObject()->Layer())) return;
        if (box.Overlaps(broadPhase_.BoundsOf(id))) out.push_back(c);
    });
    return out;
}

// Writes both halves of the matrix to keep it symmetric: turning off (2, 5) clears bit 5 in row 2
// and bit 2 in row 5. With two equal layers the same bit is written twice, which does no harm.
void LayerCollisionMatrix::SetInteracts(int layerA, int layerB, bool interacts) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("layer collision pair (" + std::to_string(layerA) + ", " + std::to_string(layerB) +
                   ") is outside 0..31; ignored");
        return;
    }
    auto set = [interacts](uint32_t& row, int bit) {
        if (interacts) row |= uint32_t{1} << bit;
        else row &= ~(uint32_t{1} << bit);
    };
    set(rows_[layerA], layerB);
    set(rows_[layerB], layerA);
}

}  // namespace engine
