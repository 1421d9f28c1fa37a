#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

enum class StartupPoolMode { Awake = 0, Start = 1, CallManually = 2 };

struct StartupPool {
    int size = 0;
    engine::Ref<engine::GameObject> prefab;
};

// Reuses scene objects made from templates (scene objects compared by identity):
// Spawn takes a parked instance or makes one, Recycle parks it again, oldest first.
class ObjectPool : public engine::Component {
public:
    // The registered pool, else one found in the scene, else a new "ObjectPool" object.
    static ObjectPool* instance();

    static void CreateStartupPools();
    static void CreatePool(engine::GameObject* prefab, int initialPoolSize = 0);
    // None for a missing template (logged).
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent = nullptr,
                                     const engine::Vec3& position = engine::Vec3(0.f),
                                     const engine::Quat& rotation = engine::Quat(1.f, 0.f, 0.f, 0.f));
    static engine::GameObject* SpawnDontSetRotate(engine::GameObject* prefab, engine::Transform* parent,
                                                  const engine::Vec3& position);
    static void Recycle(engine::GameObject* obj);
    static void Recycle(engine::GameObject* obj, engine::GameObject* prefab);
    static void RecycleAll(engine::GameObject* prefab);
    static void RecycleAll();
    static bool IsSpawned(engine::GameObject* obj);
    static int CountPooled(engine::GameObject* prefab);
    static int CountSpawned(engine::GameObject* prefab);
    static int CountAllPooled();
    static std::vector<engine::GameObject*> GetPooled(engine::GameObject* prefab);
    static std::vector<engine::GameObject*> GetSpawned(engine::GameObject* prefab);
    // Gives obj back after `time` seconds of game time, if it still exists.
    static void RecycleDelay(engine::GameObject* obj, float time);

    StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
    std::vector<StartupPool> startupPools;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Pool {
        engine::Ref<engine::GameObject> prefab;
        std::deque<engine::Ref<engine::GameObject>> waiting;
    };
    struct Spawned {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::GameObject> prefab;
    };

    static engine::Ref<ObjectPool>& Registered();
    engine::GameObject* SpawnInternal(engine::GameObject* prefab, engine::Transform* parent,
                                      const engine::Vec3& position, const engine::Quat* rotation);
    void CreateStartupPoolsOnce();
    void Park(engine::GameObject* obj);

    std::unordered_map<int, Pool> pooledObjects;
    std::unordered_map<int, Spawned> spawnedObjects;
    bool startupPoolsCreated = false;
};

}  // namespace game
