/*
 * Keeps the list of playing tweens and steps, kills and prunes them. Each pass that can run
 * callbacks walks a copy of the list, since a callback may add to the original, and RemoveFinished
 * drops the dead entries afterwards. Tweens that joined a sequence are skipped here and leave the
 * list too, because the sequence drives them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceState.h"

namespace engine {

TweenSystem* TweenSystem::Current() {
    if (!Engine::Exists()) {
        Log::Error("tweens need a running engine; the tween is ignored");
        return nullptr;
    }
    return &Engine::Instance().GetOrAddSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::Update() {
    const TimeState& time = Engine::Instance().TimeData();
    // A snapshot: callbacks may create or kill tweens; new ones start next frame.
    auto playing = tweens_;
    for (const auto& tween : playing) {
        // The copy can still hold a tween that an earlier callback in this pass has killed.
        if (tween->IsKilled() || tween->IsInSequence()) continue;
        float dt = tween->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        tween->Step(dt * timeScale_);
    }
    RemoveFinished();
}

void TweenSystem::RemoveFinished() {
    std::erase_if(tweens_, [](const auto& t) { return t->IsKilled() || t->IsInSequence(); });
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    auto all = tweens_;
    for (const auto& tween : all) {
        if (tween->IsKilled() || tween->IsInSequence()) continue;
        if (tween->HasTarget(target)) {
            // Complete ends by killing the tween, so the Kill below then does nothing; it matters
            // when complete is false.
            if (complete) tween->Complete();
            tween->Kill();
            ++killed;
        } else if (auto* sequence = dynamic_cast<SequenceState*>(tween.get())) {
            killed += sequence->KillStepsOf(target, complete);
        }
    }
    RemoveFinished();
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    auto all = tweens_;
    for (const auto& tween : all) {
        if (tween->IsKilled() || tween->IsInSequence()) continue;
        if (complete) tween->Complete();
        tween->Kill();
    }
    RemoveFinished();
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->IsKilled() && !t->IsInSequence(); }));
}

}  // namespace engine
