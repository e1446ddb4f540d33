/*
 * Turns a filled-in controller into one that can be played by index, or refuses it with a message
 * naming the bad entry. finalize() drives the work: it checks parameters, then states, then picks
 * the default state, and last resolves each transition and its conditions. That order matters,
 * because resolving relies on names already known to be present and unique. The first failure
 * stops the run, so a controller for which it returned false may be only partly resolved. The name
 * searches and the state's loop and length answers don't change anything.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>

namespace deeplight {

const char* parameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Bool: return "bool";
        case ParameterKind::Float: return "float";
        case ParameterKind::Int: return "int";
        case ParameterKind::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return "?";
}

const char* conditionTestName(ConditionTest test) {
    switch (test) {
        case ConditionTest::IsTrue: return "true";
        case ConditionTest::IsFalse: return "false";
        case ConditionTest::Greater: return "greater";
        case ConditionTest::Less: return "less";
        case ConditionTest::Equals: return "equals";
        case ConditionTest::NotEquals: return "notEquals";
        case ConditionTest::TriggerSet: return "set";
    }
    return "?";
}

// The state's own setting wins, even when it is false: a looping clip under `loop = false` plays
// as a single pass. An empty state without a setting doesn't loop.
bool AnimatorState::loops() const { return loop.value_or(clip ? clip->loop : false); }

// The fallback keeps the length of an empty state above zero, so normalized time has something to
// count against: an exit time of 0.5 then falls at half a second.
float AnimatorState::lengthSec() const { return clip ? clip->lengthSec : AnimatorController::kEmptyStateLengthSec; }

// Linear search for an exact match; the first one wins, which checkStates() uses to detect
// duplicates.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::checkParameters(std::string& error) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameter& p = parameters[i];
        const std::string where = "parameters[" + std::to_string(i) + "]: ";
        if (p.name.empty()) {
            error = where + "has no name";
            return false;
        }
        // The search returns the first holder of a name, so a repeated name gives an earlier
        // index: if entries 0 and 2 share one, the check at 2 gets 0 and fails.
        if (findParameter(p.name) != static_cast<int>(i)) {
            error = where + "the name '" + p.name + "' is used twice";
            return false;
        }
        if (!std::isfinite(p.defaultValue)) {
            error = where + "'" + p.name + "' has a default that is not a number";
            return false;
        }
        // Rounded to single precision like the thresholds in resolveCondition(), so a default of
        // 0.1 equals a threshold of 0.1.
        if (p.kind == ParameterKind::Float) p.defaultValue = static_cast<float>(p.defaultValue);
    }
    return true;
}

bool AnimatorController::checkStates(std::string& error) const {
    if (states.empty()) {
        error = "has no states";
        return false;
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        const std::string where = "states[" + std::to_string(i) + "]: ";
        if (s.name.empty()) {
            error = where + "has no name";
            return false;
        }
        // resolveTransition() tests `from` against this word before searching the states, so a
        // state with this name could not be the source of its own transitions.
        if (s.name == AnimatorTransition::kAnyState) {
            error = where + "the name '" + s.name + "' is kept for any-state transitions";
            return false;
        }
        if (findState(s.name) != static_cast<int>(i)) {
            error = where + "the name '" + s.name + "' is used twice";
            return false;
        }
        // Zero is allowed; NaN and infinity are refused along with negative values.
        if (!std::isfinite(s.speed) || s.speed < 0.0f) {
            error = where + "'" + s.name + "' has a negative speed";
            return false;
        }
        // Only a clip that was named must be present. With no clip name, the state may be empty or
        // hold a clip set in code.
        if (!s.clipName.empty() && !s.clip) {
            error = where + "'" + s.name + "': clip '" + s.clipName + "' is not loaded";
            return false;
        }
    }
    return true;
}

bool AnimatorController::resolveCondition(TransitionCondition& c, std::string& error) const {
    c.parameterIndex = findParameter(c.parameter);
    if (c.parameterIndex < 0) {
        error = "unknown parameter '" + c.parameter + "'";
        return false;
    }
    const ParameterKind kind = parameters[static_cast<std::size_t>(c.parameterIndex)].kind;
    bool fits = false;
    switch (c.test) {
        case ConditionTest::IsTrue:
        case ConditionTest::IsFalse: fits = kind == ParameterKind::Bool; break;
        case ConditionTest::TriggerSet: fits = kind == ParameterKind::Trigger; break;
        // The four number tests land here and accept float and int alike.
        default: fits = kind == ParameterKind::Float || kind == ParameterKind::Int; break;
    }
    if (!fits) {
        error = "the test '" + std::string(conditionTestName(c.test)) + "' does not apply to the " +
                parameterKindName(kind) + " parameter '" + c.parameter + "'";
        return false;
    }
    if (!std::isfinite(c.threshold)) {
        error = "the value compared with '" + c.parameter + "' is not a number";
        return false;
    }
    // Float parameters hold single-precision values: "equals 0.1" must match setFloat(0.1f).
    if (kind == ParameterKind::Float) c.threshold = static_cast<float>(c.threshold);
    return true;
}

bool AnimatorController::resolveTransition(AnimatorTransition& t, std::string& error) const {
    const bool fromAny = t.from == AnimatorTransition::kAnyState;
    // Here -1 can mean either any state or a failed search; `fromAny` tells them apart. Once this
    // method succeeds, only any-state transitions keep -1.
    t.fromIndex = fromAny ? -1 : findState(t.from);
    if (!fromAny && t.fromIndex < 0) {
        error = "unknown state '" + t.from + "' in \"from\"";
        return false;
    }
    t.toIndex = findState(t.to);
    if (t.toIndex < 0) {
        error = "unknown state '" + t.to + "' in \"to\"";
        return false;
    }
    // Values above 1 are valid: 2.5 means two and a half passes.
    if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f)) {
        error = "exit time must be a fraction of the clip, 0 or more";
        return false;
    }
    if (!std::isfinite(t.blendSec) || t.blendSec < 0.0f) {
        error = "blend time must be 0 or more seconds";
        return false;
    }
    // It would be taken again in every frame, restarting its target forever.
    if (fromAny && t.conditions.empty() && !t.exitTime) {
        error = "an any-state transition needs a condition or an exit time";
        return false;
    }
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        if (!resolveCondition(t.conditions[i], error)) {
            // Each level puts its place in front, giving for example "transitions[3] (idle ->
            // run): conditions[0]: unknown parameter 'x'".
            error = "conditions[" + std::to_string(i) + "]: " + error;
            return false;
        }
    }
    return true;
}

bool AnimatorController::finalize(std::string& error) {
    if (!checkParameters(error) || !checkStates(error)) return false;
    // Index 0 exists here because checkStates() refuses an empty list.
    defaultIndex_ = defaultState.empty() ? 0 : findState(defaultState);
    if (defaultIndex_ < 0) {
        error = "the default state '" + defaultState + "' is not one of the states";
        return false;
    }
    // Starting from empty lists keeps a second call from adding indices twice. Each state gets a
    // list, even with no transitions leaving it, so transitionsFrom() can index by any valid
    // state.
    anyState_.clear();
    fromState_.assign(states.size(), {});
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        if (!resolveTransition(t, error)) {
            error = "transitions[" + std::to_string(i) + "] (" + t.from + " -> " + t.to + "): " + error;
            return false;
        }
        // Appending in file order keeps the order of priority within each list. With idle -> run,
        // any -> hit, idle -> jump, the any-state list is {1} and the one for idle is {0, 2}.
        if (t.fromIndex < 0) anyState_.push_back(static_cast<int>(i));
        else fromState_[static_cast<std::size_t>(t.fromIndex)].push_back(static_cast<int>(i));
    }
    return true;
}

}  // namespace deeplight
