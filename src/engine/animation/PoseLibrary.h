#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Animator;

// Procedural poses of primitive-built models: a function moves the child transforms of
// the animator's object ("run" swings the arms and legs) from the state's normalized
// time. Registered by name at start-up; states name the pose they drive.
using PoseFunction = std::function<void(Animator& animator, float normalizedTime, float dt)>;

class PoseLibrary {
public:
    static PoseLibrary& Instance();

    // Registering a name again replaces the earlier pose.
    void Register(const std::string& name, PoseFunction pose);
    void Unregister(const std::string& name);
    const PoseFunction* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, PoseFunction> poses_;
};

}  // namespace engine
