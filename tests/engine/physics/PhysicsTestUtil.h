#pragma once

#include <map>
#include <string>
#include <vector>

#include "../core/TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

using namespace engine;

inline const Vec3 kParked{100000.f, 100000.f, 100000.f};

// Counts contact calls by kind and by the other collider's object name.
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", *c.collider), lastNormal = c.normal; }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider), lastNormal = c.normal; }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }

    int Count(const std::string& kind) const {
        auto it = counts.find(kind);
        return it == counts.end() ? 0 : it->second;
    }
    std::map<std::string, int> counts;
    std::vector<std::string> order;  // "TriggerEnter:Item"
    Vec3 lastNormal{0.f};

private:
    void Add(const std::string& kind, Collider& other) {
        ++counts[kind];
        order.push_back(kind + ":" + other.GetGameObject()->Name());
    }
};

// Holds a transform's x and z where a game script would put them, each frame.
class ScriptedXZ : public Component {
public:
    void Update() override {
        Vec3 p = GetTransform()->Position();
        z += speed * Time::DeltaTime();
        GetTransform()->SetPosition({x, p.y, z});
    }
    float x = 0.f, z = 0.f, speed = 0.f;
};

struct PhysicsEnv {
    enginetest::TestEngine env;
    PhysicsWorld& world = Engine::Instance().GetOrAddSystem<PhysicsWorld>();

    // One fixed step per frame keeps the counting simple.
    void Steps(int n) { env.Frames(n, Time::FixedDeltaTime()); }

    // An item as the road builds them: a root with a trigger box child named "Collider".
    GameObject* Item(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.f), bool trigger = true) {
        GameObject* root = GameObject::Create(name);
        root->GetTransform()->SetPosition(position);
        GameObject* child = GameObject::Create("Collider", root->GetTransform());
        auto* box = child->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return root;
    }
    GameObject* SolidBox(const std::string& name, const Vec3& center, const Vec3& size) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // The runner: a body without gravity (scripts place it) and a solid box.
    GameObject* Runner(const Vec3& position, bool gravity = false) {
        GameObject* o = GameObject::Create("Runner");
        o->GetTransform()->SetPosition(position);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        o->AddComponent<BoxCollider>()->SetSize({0.6f, 1.f, 0.6f});
        return o;
    }
};

}  // namespace physicstest
