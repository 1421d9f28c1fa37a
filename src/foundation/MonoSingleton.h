#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/EngineLog.h"
#include "foundation/SceneQuery.h"

namespace game {

// A component singleton: found among the active objects or created by GetOrCreate(),
// kept across scene loads, one live instance per type, Init called once per process.
// Needs a running engine.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // The live one, or null; never creates anything.
    static T* Find() { return Registered().Get(); }
    // The live one; found among the active objects or made (kept across loads) when absent.
    static T* GetOrCreate() {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (T* live = Registered().Get()) return live;
        if (T* found = FindActiveComponent<T>()) {
            Registered() = found;
            EngineLog::Info("[Singleton] Using instance already created: " + found->GetGameObject()->Name());
        } else {
            engine::GameObject* object = engine::GameObject::Create();
            T* added = object->template AddComponent<T>();
            if (!Registered()) Registered() = added;
            object->SetName(FullTypeName<T>() + "(Singleton) ");
            engine::GameObject::DontDestroyOnLoad(object);
            EngineLog::Info("[Singleton] An instance of " + FullTypeName<T>() + " is needed in the scene, so '" +
                            object->Name() + "'was created with DontDestroyOnLoad.");
        }
        T* instance = Registered().Get();
        if (!Initialized()) {
            Initialized() = true;
            instance->Init();
        }
        return instance;
    }

    // One-time set-up of the type, on the registered instance.
    virtual void Init() {}

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!Registered()) {
            Registered() = self;
        } else if (Registered().Get() != self) {
            EngineLog::Error("Another instance of " + FullTypeName<T>() + " is already exist! Destroying self...");
            engine::GameObject::Destroy(this);
            return;
        }
        if (Initialized()) return;
        engine::GameObject::DontDestroyOnLoad(GetGameObject());
        Initialized() = true;
        Registered()->Init();
    }

    // Only the registered instance clears the registration: a removed duplicate must not
    // leave the surviving singleton unreachable.
    void OnDestroy() override {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (Registered().Get() == static_cast<T*>(this)) Registered().Reset();
    }

private:
    static engine::Ref<T>& Registered() {
        static engine::Ref<T> instance;
        return instance;
    }
    static bool& Initialized() {
        static bool initialized = false;
        return initialized;
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

// A scene-component singleton: registers itself when it wakes, goes with its scene.
template <class T>
class SingleMonoBase : public engine::Component {
public:
    // The live one, or null; never creates anything.
    static T* Find() { return Registered().Get(); }
    // The live one, found among the active objects or made when absent; null without an engine.
    static T* GetOrCreate() {
        if (T* live = Registered().Get()) return live;
        if (!engine::Engine::Exists()) return nullptr;
        T* found = FindActiveComponent<T>();
        if (!found) found = engine::GameObject::Create(FullTypeName<T>())->template AddComponent<T>();
        Registered() = found;
        return found;
    }

    void Awake() override { Registered() = static_cast<T*>(this); }
    void OnDestroy() override {
        if (Registered().Get() == static_cast<T*>(this)) Registered().Reset();
    }

private:
    static engine::Ref<T>& Registered() {
        static engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace game
