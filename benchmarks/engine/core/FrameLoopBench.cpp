/*
 * Measures what a frame costs the engine: one benchmark steps a fixed population of objects with
 * differing shares of active and updating ones, the other creates and destroys objects within the
 * frame. Both drive Engine::Step by hand at 1/60 s.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// The smallest useful update: it reads the transform, moves it by the frame time and writes it
// back, so the transform changes in each frame.
class Spinner : public Component {
public:
    void Update() override {
        Transform* t = GetTransform();
        Vec3 p = t->LocalPosition();
        p.z += Time::DeltaTime();
        t->SetLocalPosition(p);
    }
};

class Idle : public Component {};

// 10,000 objects; `updating` of them carry a component with an Update. The rest are
// either inactive (pooled, parked) or active without per-frame work.
void BM_FrameLoop(benchmark::State& state) {
    const int total = 10000;
    const int updating = static_cast<int>(state.range(0));
    const bool restActive = state.range(1) != 0;
    EngineConfig config;
    Engine engine(config);
    for (int i = 0; i < total; ++i) {
        GameObject* go = GameObject::Create("Item" + std::to_string(i));
        if (i < updating) {
            go->AddComponent<Spinner>();
        } else {
            go->AddComponent<Idle>();
            if (!restActive) go->SetActive(false);
        }
    }
    // An untimed first step, so that first-frame work on 10,000 new objects stays out of the
    // figures.
    engine.Step(1.f / 60.f);
    for (auto _ : state) engine.Step(1.f / 60.f);
    state.SetLabel(std::to_string(updating) + " updating, rest " + (restActive ? "active" : "inactive"));
}
// The pairs are {updating, restActive}: {500, 0} leaves 9,500 objects inactive, {500, 1} leaves
// them active but idle, and {0, 0} is the floor with nothing active.
BENCHMARK(BM_FrameLoop)->Args({500, 0})->Args({500, 1})->Args({0, 0})->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) GameObject::Destroy(GameObject::Create("Tmp"));
        // Stepping inside the timed loop charges any clean-up left to the frame to the 100 objects
        // that caused it.
        engine.Step(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
