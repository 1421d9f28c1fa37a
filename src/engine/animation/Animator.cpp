/*
 * Runs one object's state machine over a shared, read-only controller. Game code writes parameters
 * into values_, and each Advance moves the normalized time on, takes at most one transition and
 * then calls the pose function of the resulting state. While a controller is set, values_ has one
 * float for each of its parameters, in the same order, so an index found in the controller also
 * addresses the value. Enabling and disabling only add the animator to the animation system or
 * take it out.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// CurrentStateName returns a reference, so its "no state" result needs static lifetime.
const std::string kNoState;

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Int: return "int";
        case ParameterType::Float: return "float";
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Starts afresh: cached bones, parameter values and the current state all belong to the previous
// controller's run. With a null controller state_ stays -1, and Advance does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bones_.clear();
    ResetParameters();
    state_ = -1;
    if (controller_) EnterState(controller_->DefaultState(), 0.f);
}

// Rebuilds values_ to match the controller's parameter list. Triggers start unset whatever default
// was authored.
void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->Parameters())
        values_.push_back(p.type == ParameterType::Trigger ? 0.f : p.defaultValue);
}

// Returns the index only if the name exists with exactly this type, otherwise -1, which the
// setters ignore and the getters turn into 0 or false. Without a controller, every name counts as
// missing.
int Animator::ParameterIndex(std::string_view name, ParameterType type, const char* action) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    const char* problem = nullptr;
    if (index < 0) problem = "no such parameter";
    else if (controller_->Parameters()[static_cast<size_t>(index)].type != type) problem = "the parameter is not of that type";
    if (!problem) return index;
    // Keyed by action and name, so a bad name used every frame logs once for SetBool and once for
    // GetBool.
    std::string key = std::string(action) + ":" + std::string(name);
    if (reported_.insert(key).second) {
        std::string owner = GetGameObject() ? GetGameObject()->Name() : "?";
        Log::Error("animator on \"" + owner + "\": " + action + " \"" + std::string(name) + "\" (" + ParameterTypeName(type) +
                   "): " + problem);
    }
    return -1;
}

// Stored as a float, which holds whole numbers exactly up to 16,777,216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, ParameterType::Int, "SetInteger"); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, ParameterType::Float, "SetFloat"); i >= 0) values_[static_cast<size_t>(i)] = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, ParameterType::Bool, "SetBool"); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}

// The trigger stays set across steps until a transition that tests it is taken, ResetTrigger is
// called or the controller is set again.
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger, "SetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 0.f;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}

// Unlike the getters, this checks no type and logs nothing, so it suits probing for optional
// parameters.
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// An unknown state is logged and leaves the current one running. A successful jump leaves set
// triggers alone, and the new pose first shows at the next Advance.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        std::string owner = GetGameObject() ? GetGameObject()->Name() : "?";
        Log::Error("animator on \"" + owner + "\": Play: no state \"" + std::string(stateName) + "\"");
        return;
    }
    EnterState(state, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->States()[static_cast<size_t>(state_)].name;
}

Transform* Animator::Bone(std::string_view name) {
    std::string key(name);
    auto it = bones_.find(key);
    // An entry whose Ref tests false is searched for again and overwritten, so a stale result is
    // not returned.
    if (it != bones_.end() && it->second) return it->second.Get();
    Transform* found = GetTransform() ? GetTransform()->FindDeep(name) : nullptr;
    bones_[key] = found;
    return found;
}

void Animator::EnterState(int state, float normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
}

// All conditions must hold, and an empty list passes, leaving the exit time to decide. Parse
// admits equals and notEquals only for int parameters, hence the exact comparisons.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const auto& c : transition.conditions) {
        float v = values_[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::Equals: holds = v == c.threshold; break;
            case ConditionMode::NotEquals: holds = v != c.threshold; break;
            case ConditionMode::Greater: holds = v > c.threshold; break;
            case ConditionMode::Less: holds = v < c.threshold; break;
            case ConditionMode::If: holds = v != 0.f; break;
            case ConditionMode::IfNot: holds = v == 0.f; break;
        }
        if (!holds) return false;
    }
    // Normalized time is not wrapped in a looping state, so an exit time of 1 is met from the end
    // of the first loop onwards.
    if (transition.exitTime && normalizedTime_ < *transition.exitTime) return false;
    return true;
}

bool Animator::TryTransitions() {
    // Any-state transitions first, then the current state's, each in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->Transitions()) {
            bool fromAny = t.from < 0;
            // Pass 0 keeps only any-state transitions. In pass 1 they drop out by themselves,
            // because their from is -1 while state_ is at least 0 here.
            if (pass == 0 ? !fromAny : t.from != state_) continue;
            // Without this, an any-state transition whose conditions keep holding would restart
            // its own target at every step.
            if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // The transition consumes the triggers it tested.
            for (const auto& c : t.conditions)
                if (controller_->Parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
                    values_[static_cast<size_t>(c.parameter)] = 0.f;
            EnterState(t.to, 0.f);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    const AnimatorState* state = &controller_->States()[static_cast<size_t>(state_)];
    float scaledDt = dt * speed_ * state->speed;
    // With dt 0.03, animator speed 1, state speed 2 and length 0.6, scaledDt is 0.06 and
    // normalized time grows by 0.1. Parse guarantees a length above 0.
    normalizedTime_ += scaledDt / state->length;
    if (!state->loop) normalizedTime_ = std::min(normalizedTime_, 1.f);
    // One transition a step, so a chain of instant transitions cannot spin forever.
    if (TryTransitions()) state = &controller_->States()[static_cast<size_t>(state_)];
    // A state entered just above is posed in this same step, starting from time 0.
    if (state->pose.empty()) return;
    // Looked up at every step, so a pose registered or replaced later takes effect without
    // touching the animator.
    const PoseFunction* pose = PoseLibrary::Instance().Find(state->pose);
    if (!pose) {
        if (reported_.insert("pose:" + state->pose).second)
            Log::Warning("animator on \"" + GetGameObject()->Name() + "\": no pose \"" + state->pose + "\" registered");
        return;
    }
    (*pose)(*this, normalizedTime_, scaledDt);
}

// State, time and parameters are untouched by disabling, so a re-enabled animator resumes where it
// stopped.
void Animator::OnEnable() {
    if (auto* system = AnimationSystem::Current()) system->Add(this);
}

void Animator::OnDisable() {
    if (auto* system = AnimationSystem::Current()) system->Remove(this);
}

}  // namespace engine
