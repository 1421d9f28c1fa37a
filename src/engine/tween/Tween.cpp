/*
 * Forwards calls on tween handles to the shared state behind them. Each call locks the weak
 * pointer first, so the state cannot vanish while the call runs, even if a callback drops the last
 * other owner. Calls that change a tween go through Live() and do nothing on a killed one.
 * Sequence calls also need the state to be a SequenceState.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceState.h"

namespace engine {

namespace {
std::shared_ptr<TweenState> Live(const std::weak_ptr<TweenState>& weak) {
    auto state = weak.lock();
    return state && !state->IsKilled() ? state : nullptr;
}
}  // namespace

bool Tween::IsActive() const { return Live(state_) != nullptr; }

bool Tween::IsPlaying() const {
    auto s = Live(state_);
    return s && !s->IsPaused();
}

// Locks directly instead of using Live(), because completion also kills the tween and Live() would
// then hide the result.
bool Tween::IsComplete() const {
    auto s = state_.lock();
    return s && s->IsCompleted();
}

float Tween::Duration() const {
    auto s = state_.lock();
    return s ? s->duration : 0.f;
}

// Position() counts the delay too, so the result stays 0 until the delay is over.
float Tween::Elapsed() const {
    auto s = state_.lock();
    return s ? static_cast<float>(std::max(0.0, s->Position() - s->delay)) : 0.f;
}

int Tween::CompletedLoops() const {
    auto s = state_.lock();
    return s ? s->CompletedLoops() : 0;
}

// BODY must be a single expression; one with a top-level comma needs its own parentheses, as in
// SetLoops, or the preprocessor splits it. SetLoops turns 0 into 1 and any negative count into -1.
#define TWEEN_SETTER(NAME, ARGS, BODY)   \
    Tween& Tween::NAME ARGS {            \
        if (auto s = Live(state_)) BODY; \
        return *this;                    \
    }
TWEEN_SETTER(SetEase, (Ease ease), s->ease = ease)
TWEEN_SETTER(SetDelay, (float seconds), s->delay = std::max(seconds, 0.f))
TWEEN_SETTER(SetLoops, (int loops, LoopType type), (s->loops = loops < 0 ? -1 : std::max(loops, 1), s->loopType = type))
TWEEN_SETTER(SetRelative, (bool relative), s->relative = relative)
TWEEN_SETTER(SetUpdate, (bool unscaledTime), s->unscaledTime = unscaledTime)
TWEEN_SETTER(SetTimeScale, (float scale), s->timeScale = std::max(scale, 0.f))
TWEEN_SETTER(SetTarget, (const Object* target), s->SetTarget(target))
TWEEN_SETTER(OnStart, (Callback callback), s->onStart = std::move(callback))
TWEEN_SETTER(OnUpdate, (Callback callback), s->onUpdate = std::move(callback))
TWEEN_SETTER(OnStepComplete, (Callback callback), s->onStepComplete = std::move(callback))
TWEEN_SETTER(OnComplete, (Callback callback), s->onComplete = std::move(callback))
TWEEN_SETTER(OnKill, (Callback callback), s->onKill = std::move(callback))
#undef TWEEN_SETTER

void Tween::Kill(bool complete) {
    auto s = Live(state_);
    if (!s) return;
    if (complete) s->Complete();
    // The target is checked after Complete(), so one lost during its callbacks still counts as
    // dead.
    s->Kill(s->TargetDied());
}

void Tween::Pause() {
    if (auto s = Live(state_)) s->SetPaused(true);
}

void Tween::Play() {
    if (auto s = Live(state_)) s->SetPaused(false);
}

void Tween::Restart(bool includeDelay) {
    auto s = Live(state_);
    if (!s) return;
    // Rewinding would restore start values on a target that is gone.
    if (s->TargetDied()) {
        s->Kill(true);
        return;
    }
    s->Rewind();
    s->SetPaused(false);
    // Must follow Rewind(): with a delay of 0.5 it moves the position from 0 to 0.5, where
    // Elapsed() is still 0.
    if (!includeDelay) s->Goto(s->delay);
}

void Tween::Complete() {
    if (auto s = Live(state_)) s->Complete();
}

// ---- Sequence ----

std::shared_ptr<SequenceState> Sequence::Seq() const {
    return std::dynamic_pointer_cast<SequenceState>(Live(state_));
}

// The step's length is read here, so set its delay and loops before adding it.
Sequence& Sequence::Append(const Tween& step) {
    if (auto seq = Seq()) seq->Append(step.State());
    return *this;
}

// After appending A (0.5 s), a joined B (0.8 s) starts at 0 and the next Append at 0.8.
Sequence& Sequence::Join(const Tween& step) {
    if (auto seq = Seq()) seq->Join(step.State());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& step) {
    if (auto seq = Seq()) seq->Insert(at, step.State());
    return *this;
}

// A Join right after this starts where the interval starts, not where it ends.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = Seq()) seq->AppendInterval(seconds);
    return *this;
}

// Adds no length, so the next Append starts at the callback's time.
Sequence& Sequence::AppendCallback(Callback callback) {
    if (auto seq = Seq()) seq->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    if (auto seq = Seq()) seq->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
