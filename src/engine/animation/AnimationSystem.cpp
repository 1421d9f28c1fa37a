/*
 * Steps the registered animators, then the clip players, once per Update. The two lists hold raw
 * pointers that Add and Remove maintain, and stepping_ tells Remove whether a loop may be walking
 * them.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

AnimationSystem* AnimationSystem::Current() {
    return Engine::Exists() ? &Engine::Instance().GetOrAddSystem<AnimationSystem>() : nullptr;
}

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list) {
    std::erase(list, nullptr);
}

void AnimationSystem::Update() {
    const TimeState& time = Engine::Instance().TimeData();
    stepping_ = true;
    // By index: a pose or clip may enable another animator, which joins next frame.
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(a->UnscaledTime() ? time.unscaledDeltaTime : time.deltaTime);
    // Counted only now, so a clip player added during the animators' loop is still stepped this
    // frame.
    count = animations_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animation* a = animations_[i]) a->Advance(time.deltaTime);
    stepping_ = false;
    Compact(animators_);
    Compact(animations_);
}

// A second Add of the same animator is ignored; a duplicate slot would advance it twice a frame.
void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

// During a step the slot is only nulled. With [A, B, C], erasing A while i is 0 would move B into
// slot 0, and i = 1 would then skip it.
void AnimationSystem::Remove(Animator* animator) {
    std::replace(animators_.begin(), animators_.end(), animator, static_cast<Animator*>(nullptr));
    if (!stepping_) Compact(animators_);
}

void AnimationSystem::Add(Animation* animation) {
    if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end()) animations_.push_back(animation);
}

void AnimationSystem::Remove(Animation* animation) {
    std::replace(animations_.begin(), animations_.end(), animation, static_cast<Animation*>(nullptr));
    if (!stepping_) Compact(animations_);
}

}  // namespace engine
