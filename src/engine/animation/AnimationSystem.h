#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
class Animation;

// Steps every enabled animator and clip player once a frame, after the components'
// Update (so parameters set there act in the same frame) and before tweens.
class AnimationSystem final : public EngineSystem {
public:
    // The running engine's system; null when no engine runs.
    static AnimationSystem* Current();

    int Order() const override { return 50; }
    void Update() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Animation* animation);
    void Remove(Animation* animation);

private:
    template <class T>
    static void Compact(std::vector<T*>& list);

    // Null slots are left by removals during a step and compacted after it.
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool stepping_ = false;
};

}  // namespace engine
