#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

// The first component of type T on an active object of the loaded scenes (and the scene
// kept across loads); inactive objects are not searched.
template <class T>
T* FindActiveComponent() {
    if (!engine::Engine::Exists()) return nullptr;
    for (engine::Scene* scene : engine::Engine::Instance().Scenes().AllScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
        }
    }
    return nullptr;
}

// The full type name of T, namespace included ("game::Timer").
template <class T>
const std::string& FullTypeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    }();
    return name;
}

}  // namespace game
