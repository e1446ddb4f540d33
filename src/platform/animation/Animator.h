#pragma once
// The animation state machine of one object. It plays the states of an
// animator controller (content/animations/*.controller.json): game code sets
// parameters by name and plays states by name, transitions move between
// states on parameters and exit times, and the current state's clip poses
// the object and its children and calls its events.
//
// Animators advance in lateFrame(), after every component's frame(), so a
// parameter set during a frame counts in that frame whatever the order of
// the object's components. Switching the component off freezes the pose
// where it is; a time scale of 0 freezes it too unless `unscaledTime` is set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ComponentDecl.h"
#include "platform/Ref.h"
#include "platform/animation/AnimatorController.h"

namespace deeplight {

class AnimatedSpriteTarget;
class SpriteRenderer;
class UIImage;

class Animator : public Component {
public:
    /// A looping clip calls its events for at most this many passes in one
    /// frame (a very short clip at a high speed would otherwise call hundreds).
    static constexpr int kMaxPassesPerFrame = 32;

    std::string controller;              ///< controller name ("hero/heroine" is content/animations/hero/heroine.controller.json)
    float speed = 1.0f;                  ///< rate of every state, times the state's own; 0 holds the pose
    bool unscaledTime = false;           ///< advance by real frame time: menu fades run while the game is paused
    bool keepStateWhenInactive = false;  ///< keep state and parameters while the object is inactive (else it restarts)

    // Parameters by name. An unknown name, or one of another kind, is logged
    // once and ignored; getters then answer false / 0.
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// A bool's value, or whether a trigger is set.
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    /// Plays the named state from its start, unless it is already playing.
    void play(std::string_view stateName);
    /// Plays the named state from `normalizedTime` (0 its start, 1 its end), even when already playing.
    void play(std::string_view stateName, float normalizedTime);
    bool isInState(std::string_view stateName) const;
    /// The current state's name; "" without a controller.
    const std::string& currentStateName() const;
    /// Time in the current state in passes of its clip: 0.5 halfway through
    /// the first pass, 2.25 a quarter into the third pass of a looping clip.
    float normalizedTime() const;
    /// The controller played, or nullptr when it is missing or failed to load.
    const AnimatorController* controllerData() const;

    /// Moves the state machine on by `deltaSec` now (lateFrame() does it with
    /// the frame time; tools call it to preview). Does nothing at 0.
    void advance(float deltaSec);

    /// Operations for buttons and events: play a state / set a trigger by name.
    void playStateByName(const std::string& stateName) { play(stateName); }
    void setTriggerByName(const std::string& name) { setTrigger(name); }

    /// Reads the controller and its clips and finds what they animate now (a
    /// scene does it for every animator it holds when it opens, so that play
    /// never waits for a file or a search).
    void preload();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateFrame() override;

    static void describe(TypeBuilder<Animator>& t);

private:
    /// One drawing component of an animated object, its kinds cast once.
    struct DrawingPart {
        Ref<Component> alive;  ///< the pointers below hold while this reads the component
        SpriteRenderer* renderer = nullptr;
        UIImage* image = nullptr;
        AnimatedSpriteTarget* other = nullptr;
    };
    /// An object the clips animate, found by its path once for the
    /// controller, with its drawing components.
    struct BoundObject {
        std::string path;
        ObjectRef target;
        std::size_t componentCount = 0;  ///< `drawings` was found among this many components
        bool drawingsKnown = false;
        std::vector<DrawingPart> drawings;
    };
    /// Where one track of the current clip writes, set when the state is entered.
    struct TrackBinding {
        int bound = -1;             ///< index in boundObjects_
        int lastKey = -1;           ///< stepped tracks: the key applied last
        bool applied = false;       ///< blended tracks: `lastValue` holds what was written
        bool constant = false;      ///< blended tracks whose keys all hold one value: written once per entry
        glm::vec4 lastValue{0.0f};
    };

    Animator& self() const { return const_cast<Animator&>(*this); }  // binding is a cache filled on first use
    bool bind();
    void restart();
    int parameterIndex(std::string_view name, ParameterKind kind, bool triggerReadsAsBool = false) const;
    int stateIndex(std::string_view name) const;
    void enterState(int index, double timeSec);
    void bindTracks();
    /// Finds the targets and drawings of every state's tracks (on binding).
    void bindAllStates();
    void reserveSpriteNames();
    /// Whether a blended track's keys all hold one value (sampling it cannot change anything).
    static bool holdsOneValue(const AnimationTrack& track);
    /// Looks again for the current state's targets that were missing when bound.
    void findMissingTargets();
    /// The index in boundObjects_ of the object at `path` (found now if it is
    /// new or gone); a missing one is reported as animated by `reportingState` (if >= 0).
    int boundObjectAt(const std::string& path, int reportingState);
    /// The drawing components of a bound object, found again only when its components changed.
    const std::vector<DrawingPart>& drawingsOf(BoundObject& bound, SceneObject& target);
    void applyPose(const AnimatorState& state, double timeSec);
    void applyTrack(const AnimationTrack& track, TrackBinding& binding, float clipTimeSec);
    void applyStepped(const AnimationTrack& track, BoundObject& bound, SceneObject& target, int key);
    void applyBlended(const AnimationTrack& track, BoundObject& bound, SceneObject& target, const glm::vec4& value);
    /// Calls write(spriteRenderer, uiImage, otherTarget) for each drawing
    /// component of the bound object (one of the three set); false when it has none.
    template <class Write>
    bool forEachDrawing(BoundObject& bound, SceneObject& target, Write write);
    void fireEvents(const AnimationClip& clip, bool loops, double fromSec, double toSec, bool fromInclusive);
    bool firePass(const AnimationClip& clip, double passStartSec, double fromSec, double toSec, bool fromInclusive,
                  unsigned serial);
    int chooseTransition(double fromSec, double toSec) const;
    bool canTake(const AnimatorTransition& t, double fromSec, double toSec) const;
    bool exitTimeReached(const AnimatorTransition& t, double fromSec, double toSec) const;
    bool conditionHolds(const TransitionCondition& c) const;
    void take(const AnimatorTransition& t);
    /// The animator was live when advance() began and an event or track has switched it off since.
    bool stoppedMidway() const { return wasLive_ && !isActiveAndEnabled(); }
    /// Logs `message()` the first time the (kind, name) pair comes up, so a
    /// name wrong in a file is reported once, not every frame.
    template <class Message>
    void warnOnce(char kind, std::string_view name, Message message) const;

    std::shared_ptr<const AnimatorController> data_;
    std::string boundName_;      ///< `controller` as it was when bound
    bool bindTried_ = false;
    bool relookPending_ = false;  ///< bound, not yet advanced: missing targets are looked for once more
    bool resetOnEnable_ = false;
    bool wasLive_ = false;        ///< isActiveAndEnabled() when the running advance() began
    std::vector<double> values_;  ///< parameter values by index (bool and trigger 0/1)
    int state_ = -1;
    double stateTimeSec_ = 0.0;   ///< clip time since the state was entered, not wrapped
    bool entryEventsPending_ = false;  ///< events at the entry time itself still to fire
    unsigned stateSerial_ = 0;    ///< changes at every state entry: an event that plays a state ends the old pass
    std::vector<TrackBinding> bindings_;
    std::vector<BoundObject> boundObjects_;          ///< kept while the controller stays
    std::vector<std::vector<int>> stateTracks_;      ///< per state: its tracks' boundObjects_ indices, once entered
    std::vector<Component*> components_;  ///< scratch, kept to spare allocations
    mutable std::vector<std::pair<char, std::string>> warned_;
};

}  // namespace deeplight
