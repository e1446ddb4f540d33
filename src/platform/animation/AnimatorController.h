#pragma once
// An animator controller: the parameters, states and transitions of one state
// machine, shared (read-only) by every Animator that plays it. Read from
// content/animations/*.controller.json or built in code, then finalize()d,
// which checks every name and turns it into an index.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace deeplight {

/// Kind of a state-machine parameter.
enum class ParameterKind { Bool, Float, Int, Trigger };

/// "bool", "float", "int" or "trigger".
const char* parameterKindName(ParameterKind kind);

/// A named value that game code sets and transitions test.
struct AnimatorParameter {
    std::string name{};                        ///< as components set it ("isWalking")
    ParameterKind kind = ParameterKind::Bool;
    double defaultValue = 0.0;                 ///< 0/1 for bool and trigger; the number for float and int
};

/// What a condition asks of its parameter.
enum class ConditionTest {
    IsTrue,      ///< bool is true
    IsFalse,     ///< bool is false
    Greater,     ///< float or int above the threshold
    Less,        ///< float or int below the threshold
    Equals,      ///< float or int equal to the threshold
    NotEquals,   ///< float or int not equal to the threshold
    TriggerSet,  ///< trigger is set; taking the transition consumes it
};

/// The name clip files use for a test ("true", "greater", "set", ...).
const char* conditionTestName(ConditionTest test);

struct TransitionCondition {
    std::string parameter{};                   ///< parameter name
    ConditionTest test = ConditionTest::IsTrue;
    double threshold = 0.0;                    ///< compared value of the number tests
    int parameterIndex = -1;                   ///< set by finalize()
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "any";  ///< `from` of a transition taken from every state

    std::string from{};                        ///< source state, or kAnyState
    std::string to{};                          ///< target state
    std::vector<TransitionCondition> conditions{};  ///< all must hold
    /// Normalized time of the source state from which the transition may be
    /// taken (1 = one whole pass of its clip); none: at any time.
    std::optional<float> exitTime{};
    float blendSec = 0.0f;                     ///< cross-fade length; read but not played: changes are cuts
    bool canTransitionToSelf = false;          ///< an any-state transition may restart the state it targets
    int fromIndex = -1;                        ///< set by finalize(); -1 for any state
    int toIndex = -1;                          ///< set by finalize()
};

struct AnimatorState {
    std::string name{};                        ///< played by this name
    std::string clipName{};                    ///< clip asset name; "" for an empty state or a clip set in code
    std::shared_ptr<const AnimationClip> clip{};  ///< the clip played; nullptr: an empty state (holds the pose)
    float speed = 1.0f;                        ///< playback rate, >= 0
    std::optional<bool> loop{};                ///< overrides the clip's own loop flag

    bool loops() const;
    /// One pass in seconds: the clip's length, or kEmptyStateLengthSec for an empty state.
    float lengthSec() const;
};

class AnimatorController {
public:
    /// An empty state counts its normalized time over this many seconds (for exit times).
    static constexpr float kEmptyStateLengthSec = 1.0f;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  ///< checked in this order, any-state ones first
    std::string defaultState;                      ///< entered first; "" takes the first state

    /// Checks names, kinds and values and resolves names to indices. Clips
    /// named by states must already be set (the library loads them first).
    /// False with a message naming the entry.
    bool finalize(std::string& error);

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
    /// Valid after finalize().
    int defaultStateIndex() const { return defaultIndex_; }
    /// Indices into `transitions` of the any-state transitions, in order.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    /// Indices into `transitions` leaving the given state, in order.
    const std::vector<int>& transitionsFrom(int stateIndex) const {
        return fromState_[static_cast<std::size_t>(stateIndex)];
    }

private:
    bool checkParameters(std::string& error);
    bool checkStates(std::string& error) const;
    bool resolveTransition(AnimatorTransition& t, std::string& error) const;
    bool resolveCondition(TransitionCondition& c, std::string& error) const;

    int defaultIndex_ = -1;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> fromState_;
};

}  // namespace deeplight
