#include "engine/tween/SequenceState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool SequenceState::Adopt(const std::shared_ptr<TweenState>& step) {
    if (!step || step->IsKilled()) {
        Log::Warning("tween sequence: a dead or empty tween cannot be added");
        return false;
    }
    if (step.get() == this || step->IsInSequence()) {
        Log::Error("tween sequence: a tween can be in one sequence only, once");
        return false;
    }
    if (step->loops < 0) {
        Log::Warning("tween sequence: a step cannot loop forever; it plays once");
        step->loops = 1;
    }
    if (IsStarted()) Log::Warning("tween sequence: a step added after the sequence started");
    step->MarkInSequence();
    return true;
}

void SequenceState::Extend(float end) { duration = std::max(duration, end); }

void SequenceState::Place(float at, std::shared_ptr<TweenState> step) {
    if (!Adopt(step)) return;
    at = std::max(at, 0.f);
    Extend(at + static_cast<float>(step->TotalLength()));
    items_.push_back({at, std::move(step), {}, false});
}

void SequenceState::Append(std::shared_ptr<TweenState> step) {
    lastAppendStart_ = duration;
    Place(duration, std::move(step));
}

void SequenceState::Join(std::shared_ptr<TweenState> step) { Place(lastAppendStart_, std::move(step)); }

void SequenceState::Insert(float at, std::shared_ptr<TweenState> step) { Place(at, std::move(step)); }

void SequenceState::AppendInterval(float seconds) {
    lastAppendStart_ = duration;
    Extend(duration + std::max(seconds, 0.f));
}

void SequenceState::AppendCallback(Callback callback) { InsertCallback(duration, std::move(callback)); }

void SequenceState::InsertCallback(float at, Callback callback) {
    if (!callback) return;
    items_.push_back({std::max(at, 0.f), nullptr, std::move(callback), false});
}

void SequenceState::Apply(int /*loop*/, float t) {
    const float time = Evaluate(ease, t) * duration;
    // Steps and callbacks in timeline order; items may be added by a callback, so index.
    for (size_t i = 0; i < items_.size() && !IsKilled(); ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            if (!item.fired && time >= item.start) {
                item.fired = true;
                Callback copy = item.callback;
                copy();
            }
            continue;
        }
        std::shared_ptr<TweenState> step = item.tween;
        if (step->IsKilled()) continue;
        if (step->TargetDied()) {
            step->Kill(true);
            continue;
        }
        // A finished step is left alone while the timeline stays past its end, so code or
        // another tween may move the same value afterwards; moving back (yoyo) replays it.
        const double local = static_cast<double>(time) - item.start;
        if (step->IsCompleted() && local >= step->TotalLength()) continue;
        if (time >= item.start || step->IsStarted()) step->Goto(local);
    }
}

void SequenceState::OnLoopWrapped() {
    // Yoyo plays its steps back by position; restart and incremental begin afresh.
    if (loopType != LoopType::Yoyo) RewindSteps();
}

void SequenceState::RewindSteps() {
    // Latest first, so overlapping steps restore the earliest start value last.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (it->tween && !it->tween->IsKilled() && !it->tween->TargetDied()) it->tween->Rewind();
    }
}

int SequenceState::KillStepsOf(const Object* target, bool complete) {
    int killed = 0;
    for (auto& item : items_) {
        if (!item.tween || item.tween->IsKilled() || !item.tween->HasTarget(target)) continue;
        if (complete) item.tween->Complete();
        item.tween->Kill();
        ++killed;
    }
    return killed;
}

void SequenceState::KillSteps() {
    for (auto& item : items_)
        if (item.tween) item.tween->Kill(item.tween->TargetDied());
}

}  // namespace engine
