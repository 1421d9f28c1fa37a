#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

// The live state of one tween or sequence, owned by the tween system (or by the sequence
// it was added to) and reached by game code through Tween handles.
//
// Time is a single position since the tween was first played, delay included, so a
// sequence can drive its steps to exact times and a large frame never skips a callback.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    using Callback = std::function<void()>;

    virtual ~TweenState() = default;

    // Settings
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool unscaledTime = false;
    float timeScale = 1.f;

    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Ties the tween's life to an object: once it dies, the tween is killed silently
    // (no callbacks) before it could touch the object again.
    void SetTarget(const Object* target);
    bool TargetDied() const { return hasTarget_ && (!targetLife_ || !targetLife_->alive); }
    bool HasTarget(const Object* object) const;

    // Progress
    bool IsKilled() const { return killed_; }
    bool IsPaused() const { return paused_; }
    bool IsStarted() const { return started_; }
    bool IsCompleted() const { return completed_; }
    bool IsInSequence() const { return inSequence_; }
    double Position() const { return position_; }
    int CompletedLoops() const { return completedLoops_; }
    // Delay plus every loop; infinity for endless loops.
    double TotalLength() const;

    void SetPaused(bool paused) { paused_ = paused; }
    void MarkInSequence() { inSequence_ = true; }

    // Advances by dt of this tween's own time (its time scale is applied here).
    void Step(float dt);
    // Drives the tween to a position; callbacks fire only when moving forward.
    void Goto(double position);
    // Back to the state before its start, start values restored when they were captured.
    void Rewind();
    // Jumps to the end (the end of the last loop), firing OnComplete; endless loops end
    // where the current loop ends.
    void Complete();
    // Stops for good. OnKill runs unless the kill is silent (a dead target).
    void Kill(bool silent = false);

protected:
    // Reads the start values; called once, when the delay has passed.
    virtual void Begin() {}
    // Shows loop `loop` at linear fraction `t` of it (already mirrored for yoyo).
    virtual void Apply(int loop, float t) = 0;
    // Called when a loop ends and the next one begins (sequences rewind their steps).
    virtual void OnLoopWrapped() {}
    // Puts the start values back (Rewind), once Begin has read them.
    virtual void ShowStart() { Apply(0, 0.f); }
    virtual void OnKilled() {}

    void Fire(const Callback& callback);

private:
    bool hasTarget_ = false;
    std::shared_ptr<const Lifetime> targetLife_;
    const Object* targetKey_ = nullptr;
    const GameObject* targetOwner_ = nullptr;

    double position_ = 0.0;
    int completedLoops_ = 0;
    bool killed_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
    bool begun_ = false;
};

// A tween between two values of T read and written through a getter and a setter.
template <class T>
class ValueTweenState final : public TweenState {
public:
    ValueTweenState(std::function<T()> getter, std::function<void(const T&)> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void Begin() override {
        start_ = getter_();
        end_ = relative ? start_ + endValue_ : endValue_;
    }
    void Apply(int loop, float t) override {
        T change = end_ - start_;
        T base = start_;
        if (loopType == LoopType::Incremental) base = start_ + change * static_cast<float>(loop);
        setter_(base + change * Evaluate(ease, t));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T endValue_;
    T start_{};
    T end_{};
};

}  // namespace engine
