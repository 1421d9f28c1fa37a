/*
 * Keeps copies of templates for reuse. Two maps carry the state: one holds the waiting copies per
 * template, keyed by the template's instance id, the other records which template each handed-out
 * object came from. Spawning moves an object from the first to the second, and recycling moves it
 * back, inactive and parented under the pool. The static entry points work on the pool that
 * instance() finds or makes, and objects are held by handles that read as none once destroyed.
 */
#include "foundation/ObjectPool.h"

#include "engine/core/Templates.h"
#include "foundation/EngineLog.h"
#include "foundation/SceneQuery.h"
#include "foundation/Timer.h"

namespace game {

using engine::GameObject;

engine::Ref<ObjectPool>& ObjectPool::Registered() {
    static engine::Ref<ObjectPool> pool;
    return pool;
}

ObjectPool* ObjectPool::instance() {
    // A destroyed pool reads as none here, so the next call searches the scene again before making
    // a new one.
    if (ObjectPool* live = Registered().Get()) return live;
    if (ObjectPool* found = FindActiveComponent<ObjectPool>()) {
        Registered() = found;
        return found;
    }
    GameObject* object = GameObject::Create("ObjectPool");
    object->GetTransform()->SetLocalPosition(engine::Vec3(0.f));
    object->GetTransform()->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    object->GetTransform()->SetLocalScale(engine::Vec3(1.f));
    ObjectPool* pool = object->AddComponent<ObjectPool>();
    Registered() = pool;
    return pool;
}

void ObjectPool::Awake() {
    // Registered before any startup pool is built, since CreatePool reaches its pool through
    // instance() and would otherwise have to search for one.
    Registered() = this;
    if (startupPoolMode == StartupPoolMode::Awake) CreateStartupPoolsOnce();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::Start) CreateStartupPoolsOnce();
}

void ObjectPool::OnDestroy() {
    // Only the registered pool clears the registration, so removing another one leaves it
    // reachable.
    if (Registered().Get() == this) Registered().Reset();
}

void ObjectPool::CreateStartupPools() { instance()->CreateStartupPoolsOnce(); }

void ObjectPool::CreateStartupPoolsOnce() {
    // The flag makes the startup pools a one-time step, whether Awake, Start or a manual call
    // comes first.
    if (startupPoolsCreated) return;
    startupPoolsCreated = true;
    for (const StartupPool& pool : startupPools) CreatePool(pool.prefab.Get(), pool.size);
}

void ObjectPool::CreatePool(GameObject* prefab, int initialPoolSize) {
    if (!prefab) return;
    ObjectPool* self = instance();
    // A template that already has a pool keeps it as it is; the requested size is then ignored.
    if (self->pooledObjects.contains(prefab->GetInstanceID())) return;
    Pool& pool = self->pooledObjects[prefab->GetInstanceID()];
    pool.prefab = prefab;
    if (initialPoolSize <= 0) return;
    // Copies of an inactive template are made inactive and never wake until spawned.
    bool active = prefab->ActiveSelf();
    prefab->SetActive(false);
    while (static_cast<int>(pool.waiting.size()) < initialPoolSize) {
        GameObject* copy = engine::Templates::Instantiate(*prefab, self->GetTransform());
        // A failed copy ends the filling, as the waiting count might otherwise never reach the
        // target.
        if (!copy) break;
        pool.waiting.emplace_back(copy);
    }
    prefab->SetActive(active);
}

GameObject* ObjectPool::Spawn(GameObject* prefab, engine::Transform* parent, const engine::Vec3& position,
                              const engine::Quat& rotation) {
    return instance()->SpawnInternal(prefab, parent, position, &rotation);
}

GameObject* ObjectPool::SpawnDontSetRotate(GameObject* prefab, engine::Transform* parent,
                                           const engine::Vec3& position) {
    return instance()->SpawnInternal(prefab, parent, position, nullptr);
}

GameObject* ObjectPool::SpawnInternal(GameObject* prefab, engine::Transform* parent, const engine::Vec3& position,
                                      const engine::Quat* rotation) {
    if (!prefab) {
        EngineLog::Error("ObjectPool.Spawn: no template given");
        return nullptr;
    }
    // A template without a pool gets one with a single copy, which the loop below then takes. With
    // three copies waiting, three spawns use them up and a fourth makes a new one.
    if (!pooledObjects.contains(prefab->GetInstanceID())) CreatePool(prefab, 1);
    Pool& pool = pooledObjects[prefab->GetInstanceID()];
    GameObject* obj = nullptr;
    while (!obj && !pool.waiting.empty()) {
        obj = pool.waiting.front().Get();  // instances destroyed meanwhile read as none
        pool.waiting.pop_front();
    }
    if (!obj) obj = engine::Templates::Instantiate(*prefab, nullptr);
    if (!obj) {
        EngineLog::Error("ObjectPool.Spawn: could not copy " + prefab->Name());
        return nullptr;
    }
    engine::Transform* transform = obj->GetTransform();
    transform->SetParent(parent, false);
    transform->SetLocalPosition(position);
    // A null rotation leaves the object's own in place, so a reused copy may still show one set
    // during earlier use.
    if (rotation) transform->SetLocalRotation(*rotation);
    transform->SetLocalScale(engine::Vec3(1.f));
    obj->SetActive(true);
    spawnedObjects[obj->GetInstanceID()] = {obj, prefab};
    return obj;
}

void ObjectPool::Park(GameObject* obj) { obj->GetTransform()->SetParent(GetTransform(), false); }

void ObjectPool::Recycle(GameObject* obj) {
    if (!obj) return;
    ObjectPool* self = instance();
    auto it = self->spawnedObjects.find(obj->GetInstanceID());
    // The handle must still lead to this very object, which rules out an entry left under the same
    // id by a destroyed one.
    if (it != self->spawnedObjects.end() && it->second.object.Get() == obj) {
        Recycle(obj, it->second.prefab.Get());
        return;
    }
    // Never handed out by the pool: it is not ours to keep.
    self->Park(obj);
    GameObject::Destroy(obj);
}

void ObjectPool::Recycle(GameObject* obj, GameObject* prefab) {
    if (!obj) return;
    ObjectPool* self = instance();
    self->spawnedObjects.erase(obj->GetInstanceID());
    if (prefab) {
        Pool& pool = self->pooledObjects[prefab->GetInstanceID()];
        pool.prefab = prefab;
        pool.waiting.emplace_back(obj);
    }
    self->Park(obj);
    obj->SetActive(false);
    if (!prefab) GameObject::Destroy(obj);  // its template is gone; nothing would reuse it
}

void ObjectPool::RecycleAll(GameObject* prefab) {
    // GetSpawned returns its own vector, so the erase inside Recycle does not disturb this loop.
    for (GameObject* obj : GetSpawned(prefab)) Recycle(obj, prefab);
}

void ObjectPool::RecycleAll() {
    ObjectPool* self = instance();
    // Recycle erases from spawnedObjects, which would invalidate the iterator of a loop over the
    // map itself, so a copy is walked instead.
    std::vector<Spawned> all;
    for (const auto& [id, spawned] : self->spawnedObjects) all.push_back(spawned);
    for (const Spawned& spawned : all) {
        if (GameObject* obj = spawned.object.Get()) Recycle(obj, spawned.prefab.Get());
    }
}

bool ObjectPool::IsSpawned(GameObject* obj) {
    if (!obj) return false;
    auto& spawned = instance()->spawnedObjects;
    auto it = spawned.find(obj->GetInstanceID());
    return it != spawned.end() && it->second.object.Get() == obj;
}

int ObjectPool::CountPooled(GameObject* prefab) { return static_cast<int>(GetPooled(prefab).size()); }

int ObjectPool::CountSpawned(GameObject* prefab) { return static_cast<int>(GetSpawned(prefab).size()); }

int ObjectPool::CountAllPooled() {
    int count = 0;
    for (const auto& [id, pool] : instance()->pooledObjects) {
        // Handles of destroyed copies stay in the queue until a spawn drops them, so only live
        // ones are counted.
        for (const auto& waiting : pool.waiting) count += waiting ? 1 : 0;
    }
    return count;
}

std::vector<GameObject*> ObjectPool::GetPooled(GameObject* prefab) {
    std::vector<GameObject*> out;
    if (!prefab) return out;
    auto& pools = instance()->pooledObjects;
    auto it = pools.find(prefab->GetInstanceID());
    if (it == pools.end()) return out;
    for (const auto& waiting : it->second.waiting) {
        if (GameObject* obj = waiting.Get()) out.push_back(obj);
    }
    return out;
}

std::vector<GameObject*> ObjectPool::GetSpawned(GameObject* prefab) {
    std::vector<GameObject*> out;
    if (!prefab) return out;
    for (const auto& [id, spawned] : instance()->spawnedObjects) {
        GameObject* obj = spawned.object.Get();
        if (obj && spawned.prefab.Get() == prefab) out.push_back(obj);
    }
    return out;
}

void ObjectPool::RecycleDelay(GameObject* obj, float time) {
    // A handle instead of the pointer, because the object may be destroyed before the time is up;
    // the callback then does nothing.
    engine::Ref<GameObject> handle(obj);
    Timer::GetOrCreate()->AddTimeEvent(MakeTimeEvent(time, [handle] {
        if (GameObject* live = handle.Get()) Recycle(live);
    }, 1, 1));
}

}  // namespace game
