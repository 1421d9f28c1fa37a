/*
 * Turns one position on a timeline into loops, values and callbacks. Step and Complete work out a
 * position and pass it to Goto, which fires the callbacks in order and has the derived class show
 * the value through Begin and Apply. A callback may kill the tween, so Goto tests killed_ again
 * before it carries on. Killing is final, while Rewind lets the same state play again.
 */
#include "engine/tween/TweenState.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void TweenState::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    targetLife_ = target ? target->GetLifetime() : nullptr;
    targetKey_ = target;
    targetOwner_ = nullptr;
    if (auto* component = dynamic_cast<const Component*>(target)) targetOwner_ = component->GetGameObject();
}

bool TweenState::HasTarget(const Object* object) const {
    if (!hasTarget_ || !object || TargetDied()) return false;
    return targetKey_ == object || targetOwner_ == object;
}

double TweenState::TotalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void TweenState::Fire(const Callback& callback) {
    if (!callback) return;
    // A copy: the callback may replace or clear itself through its handle.
    Callback copy = callback;
    copy();
}

void TweenState::Step(float dt) {
    if (killed_ || paused_) return;
    if (TargetDied()) {
        Kill(true);
        return;
    }
    Goto(position_ + static_cast<double>(dt) * timeScale);
    if (completed_ && !inSequence_) Kill();
}

void TweenState::Goto(double position) {
    if (killed_) return;
    const double total = TotalLength();
    // An endless tween has an infinite total, so only the lower bound limits it.
    position_ = std::clamp(position, 0.0, total);
    if (position_ < delay) return;
    if (!started_) {
        started_ = true;
        Fire(onStart);
        if (killed_) return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    const bool finished = loops >= 0 && position_ >= total;
    // With delay 1, duration 2 and 3 loops, position 6 gives played 5, loop 2 and local 0.5.
    // Position 7 is finished, so loop stays 2 and local stays 1.
    const double played = position_ - delay;
    int loop = 0;
    double local = 1.0;
    if (finished) {
        loop = std::max(loops - 1, 0);
    } else if (duration > 0.f) {
        loop = static_cast<int>(std::floor(played / duration));
        local = played / duration - loop;
    }
    auto mirrored = [this](int l, double t) {
        return static_cast<float>(loopType == LoopType::Yoyo && l % 2 == 1 ? 1.0 - t : t);
    };
    const int loopsDone = finished ? std::max(loops, 1) : loop;
    while (completedLoops_ < loopsDone) {
        // Finish the loop at its end before the next begins, so nothing is skipped.
        Apply(completedLoops_, mirrored(completedLoops_, 1.0));
        ++completedLoops_;
        Fire(onStepComplete);
        if (killed_) return;
        // Left out after the final loop, so the end state stays on show.
        if (completedLoops_ < loopsDone || !finished) OnLoopWrapped();
    }
    Apply(loop, mirrored(loop, local));
    Fire(onUpdate);
    if (killed_) return;
    if (finished && !completed_) {
        completed_ = true;
        Fire(onComplete);
    }
}

// begun_ stays set, so a replay reuses the start values read the first time.
void TweenState::Rewind() {
    if (begun_) ShowStart();
    position_ = 0.0;
    completedLoops_ = 0;
    started_ = false;
    completed_ = false;
}

void TweenState::Complete() {
    if (killed_) return;
    if (TargetDied()) {
        Kill(true);
        return;
    }
    if (loops < 0) {
        // Endless: end where the running loop ends, as if it were the last one.
        double loopEnd = delay + static_cast<double>(duration) * (completedLoops_ + 1);
        // With delay 1, duration 2 and 3 loops done, loops becomes 4 and loopEnd 9. That equals
        // the new TotalLength, so Goto treats the tween as finished.
        loops = completedLoops_ + 1;
        Goto(loopEnd);
    } else {
        Goto(TotalLength());
    }
    if (!inSequence_) Kill();
}

void TweenState::Kill(bool silent) {
    if (killed_) return;
    // Set before the callbacks, so a Kill made from inside onKill returns at once.
    killed_ = true;
    OnKilled();
    if (!silent) Fire(onKill);
}

}  // namespace engine
