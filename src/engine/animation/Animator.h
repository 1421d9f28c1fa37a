#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Runs a state machine on its object: parameters set by game code choose the state
// through the controller's transitions, and the current state's pose function moves the
// model's child transforms. Stepped by the animation system after the components' Update.
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // As written in the template (a resource path or an inline object), for copies.
    const Json& AuthoredController() const { return authoredController_; }
    void SetAuthoredController(Json authored) { authoredController_ = std::move(authored); }

    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once (no transition), at the given normalized time.
    void Play(std::string_view stateName, float normalizedTime = 0.f);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // 0 -> 1 over one length of the state; above 1 once a looping state has looped.
    float NormalizedTime() const { return normalizedTime_; }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // A descendant by name (any depth), looked up once; for pose functions.
    Transform* Bone(std::string_view name);

    // One step: transitions, then the pose. Called by the animation system.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    int ParameterIndex(std::string_view name, ParameterType type, const char* action) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool TryTransitions();
    void EnterState(int state, float normalizedTime);
    void ResetParameters();

    std::shared_ptr<const AnimatorController> controller_;
    Json authoredController_;
    std::vector<float> values_;  // per parameter; triggers and bools as 0 / 1
    int state_ = -1;
    float normalizedTime_ = 0.f;
    float speed_ = 1.f;
    bool unscaledTime_ = false;
    std::unordered_map<std::string, Ref<Transform>> bones_;
    mutable std::unordered_set<std::string> reported_;  // bad names logged once each
};

}  // namespace engine
