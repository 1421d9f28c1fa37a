#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Object;

// Steps every playing tween once a frame, after the components' Update, on scaled or
// unscaled frame time as each tween asks. Owns the tweens; handles only watch them.
class TweenSystem final : public EngineSystem {
public:
    // The running engine's system, created on first use; null (logged) without an engine.
    static TweenSystem* Current();

    int Order() const override { return 100; }
    void Update() override;

    void Add(std::shared_ptr<TweenState> tween);
    // Kills every tween tied to target (an object, or a component of that object),
    // including steps inside sequences. Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens still alive (sequence steps not counted).
    size_t ActiveCount() const;

    // Applies to every tween on top of its own time scale.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

private:
    void RemoveFinished();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    float timeScale_ = 1.f;
};

}  // namespace engine
