#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. Its steps are owned here and
// driven to exact times, so Join and Insert overlap them and a long frame still reaches
// every step's end and every callback in order.
class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    // At the end of the timeline.
    void Append(std::shared_ptr<TweenState> step);
    // At the start of the step appended last.
    void Join(std::shared_ptr<TweenState> step);
    void Insert(float at, std::shared_ptr<TweenState> step);
    void AppendInterval(float seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(float at, Callback callback);

    // Kills the steps tied to target (the sequence itself runs on). Returns how many.
    int KillStepsOf(const Object* target, bool complete);
    void KillSteps();

protected:
    void Apply(int loop, float t) override;
    void OnLoopWrapped() override;
    void ShowStart() override { RewindSteps(); }
    void OnKilled() override { KillSteps(); }

private:
    struct Item {
        float start = 0.f;
        std::shared_ptr<TweenState> tween;  // null for a callback
        Callback callback;
        bool fired = false;
    };
    bool Adopt(const std::shared_ptr<TweenState>& step);
    void Place(float at, std::shared_ptr<TweenState> step);
    void Extend(float end);
    void RewindSteps();

    std::vector<Item> items_;
    float lastAppendStart_ = 0.f;
};

}  // namespace engine
