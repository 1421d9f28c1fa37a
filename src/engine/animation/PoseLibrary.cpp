/*
 * Keeps one process-wide table of pose functions by name.
 */
#include "engine/animation/PoseLibrary.h"

namespace engine {

PoseLibrary& PoseLibrary::Instance() {
    static PoseLibrary library;
    return library;
}

void PoseLibrary::Register(const std::string& name, PoseFunction pose) { poses_[name] = std::move(pose); }

void PoseLibrary::Unregister(const std::string& name) { poses_.erase(name); }

// Null for an unknown name. The pointer survives later insertions but not Unregister of that name.
const PoseFunction* PoseLibrary::Find(std::string_view name) const {
    auto it = poses_.find(std::string(name));
    return it == poses_.end() ? nullptr : &it->second;
}

}  // namespace engine
