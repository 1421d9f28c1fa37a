/*
 * Turns controller JSON into an immutable state machine whose transitions refer to states and
 * parameters by index. Parse reads parameters first, then states, then transitions, because each
 * transition's names are resolved against the lists already built. The Reader helper fetches
 * fields and throws with the source and the field's position on the first error, so a controller
 * is returned only when everything in it checks out. Load wraps Parse for resource files and turns
 * its exceptions into a log line and null.
 */
#include "engine/animation/AnimatorController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// Typed field access for Parse. It keeps a reference to the source name, so that string must
// outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}
    // Messages read like "Animators/Player: states[1].length: must be above 0".
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw std::runtime_error(source_ + ": " + where + ": " + problem);
    }
    // An optional field may be absent, which gives an empty string, but one that is present with
    // the wrong type still fails.
    std::string String(const Json& j, const char* key, const std::string& where, bool required = true) const {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(where, std::string("missing \"") + key + "\"");
            return {};
        }
        if (!it->is_string()) Fail(where + "." + key, "expected a string");
        return it->get<std::string>();
    }
    float Number(const Json& j, const char* key, const std::string& where, float fallback) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        // Booleans count as 1 or 0, so a bool parameter's default, "loop" and
        // "canTransitionToSelf" can be written as true or false.
        if (it->is_boolean()) return it->get<bool>() ? 1.f : 0.f;
        if (!it->is_number()) Fail(where + "." + key, "expected a number");
        return it->get<float>();
    }
    const Json& Array(const Json& j, const char* key, const std::string& where) const {
        // A missing list reads as an empty one. It is static because the function returns a
        // reference.
        static const Json kEmpty = Json::array();
        auto it = j.find(key);
        if (it == j.end()) return kEmpty;
        if (!it->is_array()) Fail(where + "." + key, "expected an array");
        return *it;
    }

private:
    const std::string& source_;
};

std::optional<ParameterType> ParameterTypeOf(const std::string& name) {
    if (name == "int") return ParameterType::Int;
    if (name == "float") return ParameterType::Float;
    if (name == "bool") return ParameterType::Bool;
    if (name == "trigger") return ParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> ConditionModeOf(const std::string& name) {
    if (name == "equals") return ConditionMode::Equals;
    if (name == "notEquals") return ConditionMode::NotEquals;
    if (name == "greater") return ConditionMode::Greater;
    if (name == "less") return ConditionMode::Less;
    if (name == "if") return ConditionMode::If;
    if (name == "ifNot") return ConditionMode::IfNot;
    return std::nullopt;
}

// Floats take only greater and less, since exact equality is unreliable for them. Triggers take
// only "if", because a transition can fire on a set trigger and then consume it.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (type) {
        case ParameterType::Int: return mode != ConditionMode::If && mode != ConditionMode::IfNot;
        case ParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case ParameterType::Trigger: return mode == ConditionMode::If;
    }
    return false;
}

}  // namespace

// Returns the index, or -1 if there is none. Parse refuses duplicate names, so the first match is
// the only one.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& json, const std::string& source) {
    Reader r(source);
    if (!json.is_object()) r.Fail("controller", "expected an object");
    auto controller = std::make_shared<AnimatorController>();
    controller->source_ = source;

    const Json& parameters = r.Array(json, "parameters", "controller");
    for (size_t i = 0; i < parameters.size(); ++i) {
        std::string where = "parameters[" + std::to_string(i) + "]";
        const Json& p = parameters[i];
        if (!p.is_object()) r.Fail(where, "expected an object");
        AnimatorParameter parameter;
        parameter.name = r.String(p, "name", where);
        std::string type = r.String(p, "type", where);
        auto parsed = ParameterTypeOf(type);
        if (!parsed) r.Fail(where + ".type", "unknown type \"" + type + "\" (int, float, bool, trigger)");
        parameter.type = *parsed;
        parameter.defaultValue = r.Number(p, "default", where, 0.f);
        // Checked before the push, or the parameter would find itself. Duplicates must be refused
        // because lookups by name would never reach the second one.
        if (controller->FindParameter(parameter.name) >= 0) r.Fail(where, "duplicate parameter \"" + parameter.name + "\"");
        controller->parameters_.push_back(std::move(parameter));
    }

    const Json& states = r.Array(json, "states", "controller");
    // Guarantees that index 0 exists, which is the default state when "defaultState" is absent.
    if (states.empty()) r.Fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string where = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        if (!s.is_object()) r.Fail(where, "expected an object");
        AnimatorState state;
        state.name = r.String(s, "name", where);
        state.pose = r.String(s, "pose", where, false);
        state.length = r.Number(s, "length", where, 1.f);
        state.speed = r.Number(s, "speed", where, 1.f);
        // States loop unless told otherwise; "loop": false reads as 0 and turns it off.
        state.loop = r.Number(s, "loop", where, 1.f) != 0.f;
        // Animator::Advance divides by the length. Writing the test as a negated comparison also
        // refuses NaN.
        if (!(state.length > 0.f)) r.Fail(where + ".length", "must be above 0");
        if (controller->FindState(state.name) >= 0) r.Fail(where, "duplicate state \"" + state.name + "\"");
        controller->states_.push_back(std::move(state));
    }
    if (json.contains("defaultState")) {
        std::string name = r.String(json, "defaultState", "controller");
        controller->defaultState_ = controller->FindState(name);
        if (controller->defaultState_ < 0) r.Fail("defaultState", "no state \"" + name + "\"");
    }

    const Json& transitions = r.Array(json, "transitions", "controller");
    for (size_t i = 0; i < transitions.size(); ++i) {
        std::string where = "transitions[" + std::to_string(i) + "]";
        const Json& t = transitions[i];
        if (!t.is_object()) r.Fail(where, "expected an object");
        AnimatorTransition transition;
        std::string from = r.String(t, "from", where);
        // "Any" leaves from at its initial -1, the marker TryTransitions looks for, so a state of
        // that name could not be used as a source here.
        if (from != "Any") {
            transition.from = controller->FindState(from);
            if (transition.from < 0) r.Fail(where + ".from", "no state \"" + from + "\"");
        }
        std::string to = r.String(t, "to", where);
        transition.to = controller->FindState(to);
        if (transition.to < 0) r.Fail(where + ".to", "no state \"" + to + "\"");
        // Set only when the key is present: no exit time means no waiting and needs a condition
        // instead, while an explicit 0 is a real exit time that is met at once.
        if (t.contains("exitTime")) transition.exitTime = r.Number(t, "exitTime", where, 1.f);
        transition.canTransitionToSelf = r.Number(t, "canTransitionToSelf", where, 0.f) != 0.f;
        const Json& conditions = r.Array(t, "conditions", where);
        for (size_t c = 0; c < conditions.size(); ++c) {
            // Nested positions build up, as in "transitions[2].conditions[0].mode".
            std::string cwhere = where + ".conditions[" + std::to_string(c) + "]";
            const Json& cj = conditions[c];
            if (!cj.is_object()) r.Fail(cwhere, "expected an object");
            TransitionCondition condition;
            std::string name = r.String(cj, "parameter", cwhere);
            condition.parameter = controller->FindParameter(name);
            if (condition.parameter < 0) r.Fail(cwhere + ".parameter", "no parameter \"" + name + "\"");
            // The parameter has to be resolved before the mode, since its type decides both the
            // default mode and which modes are allowed.
            ParameterType type = controller->parameters_[static_cast<size_t>(condition.parameter)].type;
            std::string mode = r.String(cj, "mode", cwhere, false);
            // Bools and triggers default to "if", the rest to "equals". A float condition
            // therefore has to name its mode, because ModeFits refuses "equals" for floats.
            if (mode.empty()) mode = type == ParameterType::Trigger || type == ParameterType::Bool ? "if" : "equals";
            auto parsed = ConditionModeOf(mode);
            if (!parsed) r.Fail(cwhere + ".mode", "unknown mode \"" + mode + "\"");
            if (!ModeFits(*parsed, type)) r.Fail(cwhere + ".mode", "\"" + mode + "\" does not fit parameter \"" + name + "\"");
            condition.mode = *parsed;
            // Compared by the four numeric modes; if and ifNot ignore it. An int condition with
            // neither mode nor value tests for 0.
            condition.threshold = r.Number(cj, "value", cwhere, 0.f);
            transition.conditions.push_back(condition);
        }
        // With neither, ConditionsHold would be true at every step and the source state would be
        // left as soon as it was entered.
        if (transition.conditions.empty() && !transition.exitTime)
            r.Fail(where, "a transition needs conditions or an exit time");
        controller->transitions_.push_back(std::move(transition));
    }
    return controller;
}

// For callers that want a null result rather than an exception.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("animator controller \"" + std::string(resourcePath) + "\" not found");
        return nullptr;
    }
    try {
        // This form of Json::parse throws on malformed text, so syntax errors and bad fields end
        // in the same handler.
        return Parse(Json::parse(*text), std::string(resourcePath));
    } catch (const std::exception& e) {
        Log::Error(std::string("animator controller: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
