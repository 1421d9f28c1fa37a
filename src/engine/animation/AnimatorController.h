#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

enum class ParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Int;
    float defaultValue = 0.f;  // ints and bools too (0 / 1)
};

enum class ConditionMode { Equals, NotEquals, Greater, Less, If, IfNot };

struct TransitionCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    // With an exit time the transition waits until the state's normalized time reaches it.
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string pose;      // the pose function's registered name; "" for none
    float length = 1.f;    // seconds for normalized time 0 -> 1
    float speed = 1.f;
    bool loop = true;      // false: normalized time stops at 1
};

// A state machine as authored in JSON:
//
//   { "parameters": [ {"name": "State", "type": "int"}, {"name": "Jump", "type": "trigger"} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "pose": "idle"}, {"name": "Run", "pose": "run", "length": 0.6} ],
//     "transitions": [
//       {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "State", "mode": "equals", "value": 1} ]},
//       {"from": "Any", "to": "Jump", "conditions": [ {"parameter": "Jump"} ]},
//       {"from": "Jump", "to": "Idle", "exitTime": 1} ] }
//
// Condition modes: equals, notEquals, greater, less (int and float), if, ifNot (bool,
// trigger). A trigger condition needs no mode.
class AnimatorController {
public:
    // Throws std::runtime_error naming the bad field; `source` names the file in messages.
    static std::shared_ptr<const AnimatorController> Parse(const Json& json, const std::string& source);
    // Loads "Animators/Player" from the built-in resources; null with the reason logged.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);

    const std::string& Source() const { return source_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
