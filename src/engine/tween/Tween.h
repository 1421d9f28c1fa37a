#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

// A handle to a running tween. It never owns the tween: once the tween has completed or
// been killed, every call is a no-op and IsActive() reads false.
//
//   Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
//
// Tweens start playing when created (on the next tween update) and are killed when they
// complete. The default ease is kDefaultEase (out-quad).
class Tween {
public:
    using Callback = TweenState::Callback;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, without delay.
    float Duration() const;
    // Time played since the delay ended, all loops together.
    float Elapsed() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // true: runs on unscaled time, so it keeps moving while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTimeScale(float scale);
    // Ties the tween to an object's life (value tweens; the others are tied already).
    Tween& SetTarget(const Object* target);

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    // After every loop.
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    // When the tween dies by Kill or completion; not when its target died.
    Tween& OnKill(Callback callback);

    // complete = true first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // From the beginning, start values restored; the delay is played again.
    void Restart(bool includeDelay = true);
    // Jumps to the end, fires OnComplete and kills the tween.
    void Complete();

    std::shared_ptr<TweenState> State() const { return state_.lock(); }

protected:
    std::weak_ptr<TweenState> state_;
};

// A handle to a sequence. Steps must be added before the sequence starts playing (in
// the frame it was created); a step's own delay and loops are part of its length.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenState> state) : Tween(std::move(state)) {}

    Sequence& Append(const Tween& step);
    Sequence& Join(const Tween& step);
    Sequence& Insert(float at, const Tween& step);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);

private:
    std::shared_ptr<class SequenceState> Seq() const;
};

}  // namespace engine
