#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Items as the road lays them: 5,000 per 2 km across five lanes, each a trigger child.
constexpr float kItemsPerMetre = 5000.f / 2000.f;
const Vec3 kParked{100000.f, 100000.f, 100000.f};

class RunnerScript : public Component {
public:
    void Update() override {
        Vec3 p = GetTransform()->Position();
        float z = p.z + 20.f * Time::DeltaTime();
        if (z > roadLength) z = 0.f;  // lap: a teleport back to the start
        GetTransform()->SetPosition({p.x, p.y, z});
    }
    float roadLength = 0.f;
};

GameObject* AddItem(int index, const Vec3& position) {
    GameObject* item = GameObject::Create("Item" + std::to_string(index));
    item->GetTransform()->SetPosition(position);
    GameObject* child = GameObject::Create("Collider", item->GetTransform());
    auto* box = child->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.8f, 1.f, 0.3f});
    return item;
}

void AddRunner(float roadLength) {
    GameObject* runner = GameObject::Create("Runner");
    runner->GetTransform()->SetPosition({0, 0.5f, 0});
    runner->AddComponent<Rigidbody>()->SetUseGravity(false);
    runner->AddComponent<BoxCollider>()->SetSize({0.6f, 1.f, 0.6f});
    runner->AddComponent<RunnerScript>()->roadLength = roadLength;
}

void RunFrames(benchmark::State& state, Engine& engine) {
    engine.RunFrames(50, 0.02f);  // settle
    for (auto _ : state) engine.Step(0.02f);  // one frame = one fixed step
    state.counters["colliders"] = static_cast<double>(Physics::World().ColliderCount());
    state.counters["contacts"] = static_cast<double>(Physics::World().ContactCount());
}

// The road grows with the item count at the game's density.
void BM_TriggerPassRoadGrows(benchmark::State& state) {
    auto engine = std::make_unique<Engine>();
    const int count = static_cast<int>(state.range(0));
    const float length = count / kItemsPerMetre;
    for (int i = 0; i < count; ++i) AddItem(i, {static_cast<float>(i % 5) - 2.f, 0.5f, i / kItemsPerMetre});
    AddRunner(length);
    RunFrames(state, *engine);
}
BENCHMARK(BM_TriggerPassRoadGrows)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A 2 km road of 5,000 items in view plus the rest of the pool parked far away.
void BM_TriggerPassWithParkedPool(benchmark::State& state) {
    auto engine = std::make_unique<Engine>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        AddItem(i, i < 5000 ? Vec3(static_cast<float>(i % 5) - 2.f, 0.5f, i / kItemsPerMetre) : kParked);
    AddRunner(2000.f);
    RunFrames(state, *engine);
}
BENCHMARK(BM_TriggerPassWithParkedPool)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Pooling churn: every frame one item is parked and another brought back ahead of the runner.
void BM_TriggerPassWithRecycling(benchmark::State& state) {
    auto engine = std::make_unique<Engine>();
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> items;
    for (int i = 0; i < count; ++i) items.push_back(AddItem(i, {static_cast<float>(i % 5) - 2.f, 0.5f, i / kItemsPerMetre}));
    AddRunner(count / kItemsPerMetre);
    engine->RunFrames(50, 0.02f);
    int next = 0;
    for (auto _ : state) {
        GameObject* item = items[next];
        item->GetTransform()->SetPosition(next % 2 ? kParked : Vec3(0, 0.5f, next / kItemsPerMetre));
        next = (next + 1) % count;
        engine->Step(0.02f);
    }
}
BENCHMARK(BM_TriggerPassWithRecycling)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
