/*
 * Plays an animator controller on an object as a state machine. Binding fetches the controller by
 * name, looks up the objects its clips animate and enters the default state; nearly every public
 * call binds first if needed. Each frame then advances the state's time, fires the clip events
 * passed, writes the pose and takes at most one transition, in that order. Events run game code
 * that may change the state or the controller midway, so a serial number, raised on every state
 * entry, tells the running frame to stop. Targets are held by index into one list shared by all
 * states.
 */
#include "platform/animation/Animator.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/animation/AnimatedSpriteTarget.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

namespace {
// An object with a lasting address, because currentStateName() returns a reference and needs
// something to refer to when there is no state.
const std::string kNoState;

Color toColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("keepStateWhenInactive", &Animator::keepStateWhenInactive)
        .operation("PlayState", &Animator::playStateByName)
        .operation("SetTrigger", &Animator::setTriggerByName);
}

// Writes a warning once per kind and name, so a fault met every frame does not flood the log. The
// message comes as a function and is built only when it is written. The kind letter keeps equal
// names apart: a missing state "run" and a missing parameter "run" are both reported.
template <class Message>
void Animator::warnOnce(char kind, std::string_view name, Message message) const {
    for (const auto& [k, n] : warned_) {
        if (k == kind && n == name) return;
    }
    warned_.emplace_back(kind, std::string(name));
    engine().log().write("Animator on '" + object().name() + "': " + message());
}

// --- binding ------------------------------------------------------------------

bool Animator::bind() {
    // Cheap when nothing changed, as it runs on every call. A failure is remembered too: the same
    // name is not tried again until bindTried_ is cleared or the controller name changes.
    if (bindTried_ && boundName_ == controller) return data_ != nullptr;
    bindTried_ = true;
    boundName_ = controller;
    // Everything derived from the previous controller goes before the new one is fetched, since
    // parameter, state and track indices mean nothing in another controller. If the fetch fails,
    // the animator is left with no data and state -1.
    data_.reset();
    state_ = -1;
    values_.clear();
    bindings_.clear();
    boundObjects_.clear();
    stateTracks_.clear();
    if (controller.empty()) {
        warnOnce('c', controller, [] { return std::string("has no controller"); });
        return false;
    }
    std::string error;
    data_ = engine().animations().controller(controller, error);
    if (!data_) {
        warnOnce('c', controller, [&] { return error; });
        return false;
    }
    // Must come before restart(): entering the default state reads the track lists filled here.
    bindAllStates();
    restart();
    // Lets the first advance() look once more for targets that did not exist yet.
    relookPending_ = true;
    return true;
}

void Animator::findMissingTargets() {
    // Bound while the scene was loading: a target made since (by a start())
    // is found before the first pose, as it would have been by a later bind.
    const AnimationClip* clip = state_ >= 0 ? data_->states[std::size_t(state_)].clip.get() : nullptr;
    // bindings_ runs parallel to the tracks of the current state's clip, so the same i serves
    // both. A state without a clip skips the loop.
    for (std::size_t i = 0; clip && i < bindings_.size() && i < clip->tracks.size(); ++i) {
        const int b = bindings_[i].bound;
        if (b >= 0 && !boundObjects_[std::size_t(b)].target.get()) {
            bindings_[i].bound = boundObjectAt(clip->tracks[i].path, state_);
        }
    }
}

void Animator::bindAllStates() {
    // Every state's targets and drawings now, so that entering a state in
    // play finds them ready; a target missing now is looked for (and
    // reported) when its state is entered.
    stateTracks_.assign(data_->states.size(), {});
    std::size_t most = 0;
    for (std::size_t s = 0; s < data_->states.size(); ++s) {
        const AnimationClip* clip = data_->states[s].clip.get();
        if (!clip) continue;
        stateTracks_[s].reserve(clip->tracks.size());
        // The -1 keeps a missing target quiet here; a state the game never enters should not cause
        // a warning.
        for (const AnimationTrack& track : clip->tracks) stateTracks_[s].push_back(boundObjectAt(track.path, -1));
        most = std::max(most, clip->tracks.size());
    }
    // Room for the clip with the most tracks, so that refilling the list on a state change need
    // not allocate during play.
    bindings_.reserve(most);
    for (BoundObject& b : boundObjects_) {
        if (SceneObject* target = b.target.get()) drawingsOf(b, *target);
    }
    reserveSpriteNames();
}

void Animator::reserveSpriteNames() {
    // A picture key copies its name into the drawing: room for the longest
    // now, so that a pose in play never grows the string.
    for (std::size_t s = 0; s < data_->states.size(); ++s) {
        const AnimationClip* clip = data_->states[s].clip.get();
        // A target that was not found has no drawings, so its track reserves nothing. Index t
        // reads both the clip's tracks and the bound indices, hence both bounds.
        for (std::size_t t = 0; clip && t < clip->tracks.size() && t < stateTracks_[s].size(); ++t) {
            const AnimationTrack& track = clip->tracks[t];
            if (track.property != TrackProperty::Sprite) continue;
            std::size_t longest = 0;
            for (const TrackKey& k : track.keys) longest = std::max(longest, k.sprite.name.size());
            for (const DrawingPart& part : boundObjects_[std::size_t(stateTracks_[s][t])].drawings) {
                if (part.renderer) part.renderer->sprite.name.reserve(longest);
                if (part.image) part.image->sprite.name.reserve(longest);
            }
        }
    }
}

void Animator::preload() {
    // Binding reads the files and finds every target now; a failure is
    // reported as when it is played first.
    // A controller added to the library later is still found at first use.
    if (!controller.empty() && !bind()) bindTried_ = false;
}

void Animator::awake() {
    if (!bindTried_) preload();
}

// Sets every parameter back to its default and enters the default state at time 0. Needs data_ to
// be set. Targets and drawings already found are kept.
void Animator::restart() {
    values_.resize(data_->parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = data_->parameters[i].defaultValue;
    enterState(data_->defaultStateIndex(), 0.0);
}

void Animator::onEnable() {
    if (!resetOnEnable_) return;
    resetOnEnable_ = false;
    // Nothing is bound yet if data_ is null; the first bind will start from the defaults anyway.
    if (data_) restart();
}

void Animator::onDisable() {
    // Still enabled: the object itself went inactive (or is being removed).
    // Like a shown effect, the machine then starts over when it comes back.
    if (enabled() && !keepStateWhenInactive) resetOnEnable_ = true;
}

// --- parameters ---------------------------------------------------------------

int Animator::parameterIndex(std::string_view name, ParameterKind kind, bool triggerReadsAsBool) const {
    if (!self().bind()) return -1;
    const int i = data_->findParameter(name);
    if (i < 0) {
        warnOnce('p', name, [&] { return "has no parameter '" + std::string(name) + "'"; });
        return -1;
    }
    const ParameterKind actual = data_->parameters[static_cast<std::size_t>(i)].kind;
    if (actual == kind || (triggerReadsAsBool && actual == ParameterKind::Trigger)) return i;
    warnOnce('k', name, [&] {
        return "parameter '" + std::string(name) + "' is a " + parameterKindName(actual) + ", not a " +
               parameterKindName(kind);
    });
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int i = parameterIndex(name, ParameterKind::Bool); i >= 0) values_[std::size_t(i)] = value ? 1.0 : 0.0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (const int i = parameterIndex(name, ParameterKind::Float); i >= 0) values_[std::size_t(i)] = value;
}

void Animator::setInteger(std::string_view name, int value) {
    // All kinds share one list of doubles, which holds every 32-bit int exactly; bools and
    // triggers are 1 or 0.
    if (const int i = parameterIndex(name, ParameterKind::Int); i >= 0) values_[std::size_t(i)] = value;
}

void Animator::setTrigger(std::string_view name) {
    if (const int i = parameterIndex(name, ParameterKind::Trigger); i >= 0) values_[std::size_t(i)] = 1.0;
}

void Animator::resetTrigger(std::string_view name) {
    if (const int i = parameterIndex(name, ParameterKind::Trigger); i >= 0) values_[std::size_t(i)] = 0.0;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, ParameterKind::Bool, true);
    return i >= 0 && values_[std::size_t(i)] != 0.0;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, ParameterKind::Float);
    return i >= 0 ? static_cast<float>(values_[std::size_t(i)]) : 0.0f;
}

int Animator::getInteger(std::string_view name) const {
    const int i = parameterIndex(name, ParameterKind::Int);
    return i >= 0 ? static_cast<int>(values_[std::size_t(i)]) : 0;
}

bool Animator::hasParameter(std::string_view name) const {
    return self().bind() && data_->findParameter(name) >= 0;
}

// --- states -------------------------------------------------------------------

int Animator::stateIndex(std::string_view name) const {
    if (!self().bind()) return -1;
    const int i = data_->findState(name);
    if (i < 0) warnOnce('s', name, [&] { return "has no state '" + std::string(name) + "'"; });
    return i;
}

void Animator::play(std::string_view stateName) {
    const int i = stateIndex(stateName);
    // Asking for the state already playing changes nothing, so this may be called every frame. The
    // overload with a time always enters the state anew.
    if (i >= 0 && i != state_) enterState(i, 0.0);
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    const int i = stateIndex(stateName);
    if (i < 0) return;
    // A time of 0.5 in a state of 2 s starts at 1 s. Negative times become 0, but there is no
    // upper limit: 1.5 starts a looping state halfway through its second pass.
    const double start = std::max(0.0f, normalizedTime) * double(data_->states[std::size_t(i)].lengthSec());
    enterState(i, start);
}

bool Animator::isInState(std::string_view stateName) const {
    return self().bind() && state_ >= 0 && data_->states[std::size_t(state_)].name == stateName;
}

const std::string& Animator::currentStateName() const {
    if (!self().bind() || state_ < 0) return kNoState;
    return data_->states[std::size_t(state_)].name;
}

float Animator::normalizedTime() const {
    if (!self().bind() || state_ < 0) return 0.0f;
    // Counts passes and is not wrapped: 3 s into a state of 2 s gives 1.5.
    return static_cast<float>(stateTimeSec_ / data_->states[std::size_t(state_)].lengthSec());
}

const AnimatorController* Animator::controllerData() const { return self().bind() ? data_.get() : nullptr; }

// The one place where the state changes. It writes no pose: take() does so itself, and after
// play() or a restart the next advance() does.
void Animator::enterState(int index, double timeSec) {
    state_ = index;
    stateTimeSec_ = timeSec;
    // Lets the next advance() include events exactly at the starting time, which would otherwise
    // count as already passed.
    entryEventsPending_ = true;
    // Raised even when the same state is entered again, so that code in the middle of a frame
    // notices a restart as well as a change.
    ++stateSerial_;
    bindTracks();
}

bool Animator::holdsOneValue(const AnimationTrack& track) {
    // Stepped tracks are left out because they are already written only when their key changes.
    if (!track.interpolates()) return false;
    return std::all_of(track.keys.begin(), track.keys.end(),
                       [&](const TrackKey& k) { return k.value == track.keys.front().value; });
}

void Animator::bindTracks() {
    const AnimationClip* clip = data_->states[std::size_t(state_)].clip.get();
    const std::size_t count = clip ? clip->tracks.size() : 0;
    if (stateTracks_.size() != data_->states.size()) stateTracks_.assign(data_->states.size(), {});
    std::vector<int>& tracks = stateTracks_[std::size_t(state_)];
    // The sizes normally match after bindAllStates(), so the path lookup is skipped and only lost
    // or missing targets are searched for below.
    if (tracks.size() != count) {
        tracks.assign(count, -1);
        for (std::size_t i = 0; i < count; ++i) tracks[i] = boundObjectAt(clip->tracks[i].path, state_);
    }
    // Fresh bindings forget the last key and value written, so the entered state writes its whole
    // pose even if it was played before.
    bindings_.assign(count, TrackBinding{});
    for (std::size_t i = 0; i < count; ++i) {
        // A target removed since it was found is looked for again, as at the first entry.
        if (!boundObjects_[std::size_t(tracks[i])].target.get()) tracks[i] = boundObjectAt(clip->tracks[i].path, state_);
        bindings_[i].bound = tracks[i];
        bindings_[i].constant = holdsOneValue(clip->tracks[i]);
    }
}

// Returns the index of the entry for a path, adding one on first use. Tracks with the same path
// share an entry, and with it the list of drawings. A missing object still gets an entry, with an
// empty target, so the index is valid either way and the search is repeated on a later call. A
// reportingState below 0 suppresses the warning.
int Animator::boundObjectAt(const std::string& path, int reportingState) {
    std::size_t i = 0;
    while (i < boundObjects_.size() && boundObjects_[i].path != path) ++i;
    if (i == boundObjects_.size()) boundObjects_.push_back(BoundObject{path, {}, 0, false, {}});
    BoundObject& b = boundObjects_[i];
    if (!b.target.get()) {
        SceneObject* target = path.empty() ? &object() : object().findPath(path);
        if (!target && reportingState >= 0) {
            warnOnce('t', path, [&] {
                return "state '" + data_->states[std::size_t(reportingState)].name + "' animates '" + path +
                       "', which is not a child of this object";
            });
        }
        b.target = ObjectRef(target);
        // The target was just looked up anew, so drawings remembered for an earlier object must
        // not be used.
        b.drawingsKnown = false;
    }
    return static_cast<int>(i);
}

const std::vector<Animator::DrawingPart>& Animator::drawingsOf(BoundObject& bound, SceneObject& target) {
    // The kept list is reused while the component count is the same and every listed drawing is
    // still alive. The count shows an added or removed component; the second test catches a
    // drawing swapped for another component, which leaves the count equal. It also protects the
    // raw pointers in each part, which are valid only while the component lives.
    bool fresh = bound.drawingsKnown && bound.componentCount == target.components().size();
    for (std::size_t i = 0; fresh && i < bound.drawings.size(); ++i) fresh = bound.drawings[i].alive.get() != nullptr;
    if (fresh) return bound.drawings;
    bound.drawingsKnown = true;
    bound.componentCount = target.components().size();
    bound.drawings.clear();
    components_.clear();
    target.getComponents(components_);
    for (Component* c : components_) {
        DrawingPart part{Ref<Component>(c), dynamic_cast<SpriteRenderer*>(c), dynamic_cast<UIImage*>(c),
                         dynamic_cast<AnimatedSpriteTarget*>(c)};
        // Components that can show neither a picture nor a colour are left out, so an empty list
        // means there is nothing to draw on.
        if (part.renderer || part.image || part.other) bound.drawings.push_back(part);
    }
    return bound.drawings;
}

// --- playing ------------------------------------------------------------------

void Animator::lateFrame() {
    const Clock& clock = engine().clock();
    advance(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

// Moves the state by one step. Events come first because they may replace the state; the pose
// follows, and transitions are judged last, at the new time.
void Animator::advance(float deltaSec) {
    if (!bind() || state_ < 0) return;
    if (relookPending_) {
        relookPending_ = false;
        findMissingTargets();
    }
    // Held locally: an event may set `controller` and make bind() drop data_.
    const std::shared_ptr<const AnimatorController> data = data_;
    const AnimatorState& state = data->states[std::size_t(state_)];
    // Both rates multiply: a frame of 0.02 s at speed 2 in a state of speed 0.5 moves it 0.02 s. A
    // negative animator speed counts as 0.
    const double step = double(deltaSec) * double(std::max(speed, 0.0f)) * double(state.speed);
    // Paused, held at speed 0, or a nonsense rate: nothing moves, nothing fires.
    if (!(step > 0.0) || !std::isfinite(stateTimeSec_ + step)) return;
    const double fromSec = stateTimeSec_;
    stateTimeSec_ += step;
    const bool fromInclusive = entryEventsPending_;
    entryEventsPending_ = false;
    // Remembered before any event runs, to be compared afterwards.
    const unsigned serial = stateSerial_;
    wasLive_ = isActiveAndEnabled();  // a preview of a switched-off animator still runs
    if (const std::shared_ptr<const AnimationClip> clip = state.clip) {
        fireEvents(*clip, state.loops(), fromSec, stateTimeSec_, fromInclusive);
    }
    // An event may have played another state, switched this off or removed the object.
    if (serial != stateSerial_ || data != data_ || stoppedMidway()) return;
    applyPose(state, stateTimeSec_);
    if (stoppedMidway()) return;  // a track switched the object off
    // The pose of the old state is already written; take() writes the new state's first pose over
    // it within the same frame. Only one transition is taken, even if the new state could be left
    // at once.
    if (const int t = chooseTransition(fromSec, stateTimeSec_); t >= 0) take(data->transitions[std::size_t(t)]);
}

// Fires the events between two state times, the end included and the start only on entry. State
// time keeps growing, so a looping clip is walked pass by pass. With length 1, from 0.9 to 2.1,
// the passes start at 0, 1 and 2, and an event at 0.5 fires once, at 1.5.
void Animator::fireEvents(const AnimationClip& clip, bool loops, double fromSec, double toSec, bool fromInclusive) {
    if (clip.events.empty()) return;
    const unsigned serial = stateSerial_;
    const double length = clip.lengthSec;
    if (!loops) {
        // The time stops at the clip's end, so an event exactly there still fires, once. Later
        // frames start past every event and fire none.
        firePass(clip, 0.0, fromSec, std::min(toSec, length), fromInclusive, serial);
        return;
    }
    // Pass numbers stay doubles: no conversion can overflow, however long it has played.
    double first = std::floor(fromSec / length);
    const double last = std::floor(toSec / length);
    if (last - first >= kMaxPassesPerFrame) {
        // After a very long step only the latest passes count. If the limit were 4, passes 0 to 10
        // would shrink to 7 to 10, and the window would open at the start of pass 7 with events at
        // its very start included.
        first = last - kMaxPassesPerFrame + 1;
        fromSec = first * length;
        fromInclusive = true;
    }
    for (int i = 0; i < kMaxPassesPerFrame && first + i <= last; ++i) {
        if (!firePass(clip, (first + i) * length, fromSec, toSec, fromInclusive, serial)) return;
    }
}

// Fires the events of one pass in order and returns false when playing must stop. The start is
// left out unless fromInclusive is set: an event at the end of one frame's window lies at the
// start of the next, and would otherwise fire twice.
bool Animator::firePass(const AnimationClip& clip, double passStartSec, double fromSec, double toSec,
                        bool fromInclusive, unsigned serial) {
    for (const AnimationEvent& e : clip.events) {
        const double at = passStartSec + e.timeSec;
        if (at > toSec) break;  // events are in time order
        if (at < fromSec || (at == fromSec && !fromInclusive)) continue;
        if (!object().ask(e.operation, e.argument)) {
            warnOnce('e', e.operation, [&] {
                return "no component of this object has the operation '" + e.operation + "' called by state '" +
                       data_->states[std::size_t(state_)].name + "'";
            });
        }
        // Checked after each event, because the operation just run may have changed the state; the
        // remaining events belong to a state no longer playing.
        if (serial != stateSerial_ || stoppedMidway()) return false;
    }
    return true;
}

// --- posing -------------------------------------------------------------------

void Animator::applyPose(const AnimatorState& state, double timeSec) {
    const AnimationClip* clip = state.clip.get();
    if (!clip) return;
    const double length = clip->lengthSec;
    // With a length of 1, state time 2.5 shows the pose at 0.5 when looping and the pose at 1, the
    // end, when not.
    const double within = state.loops() ? std::fmod(timeSec, length) : std::min(timeSec, length);
    const auto clipTime = static_cast<float>(within);
    for (std::size_t i = 0; i < clip->tracks.size() && i < bindings_.size(); ++i) {
        applyTrack(clip->tracks[i], bindings_[i], clipTime);
    }
}

void Animator::applyTrack(const AnimationTrack& track, TrackBinding& binding, float clipTimeSec) {
    if (binding.bound < 0 || std::size_t(binding.bound) >= boundObjects_.size()) return;
    BoundObject& bound = boundObjects_[std::size_t(binding.bound)];
    SceneObject* target = bound.target.get();
    if (!target || track.keys.empty()) return;
    if (!track.interpolates()) {
        // A switch or a picture is written when its key changes, so game code
        // may change it between keys without the clip undoing it every frame.
        const int key = track.keyIndexAt(clipTimeSec);
        if (key == binding.lastKey) return;
        binding.lastKey = key;
        applyStepped(track, bound, *target, key);
        return;
    }
    // After the first write such a track is not even sampled. Changes made by game code then stay
    // until a state is entered again.
    if (binding.applied && binding.constant) return;  // an idle pose already written
    const glm::vec4 value = track.sampleValue(clipTimeSec);
    // Compares with the value last written, not with what the object holds now, so a value changed
    // from outside is overwritten only once the clip's own value moves.
    if (binding.applied && value == binding.lastValue) return;  // spare the transform (and its body) a rewrite
    binding.applied = true;
    binding.lastValue = value;
    applyBlended(track, bound, *target, value);
}

// Hands each drawing of the target to write(), with null for the kinds it is not. Returns false if
// there are none, which the callers turn into a warning.
template <class Write>
bool Animator::forEachDrawing(BoundObject& bound, SceneObject& target, Write write) {
    const std::vector<DrawingPart>& parts = drawingsOf(bound, target);
    for (const DrawingPart& p : parts) write(p.renderer, p.image, p.other);
    return !parts.empty();
}

void Animator::applyStepped(const AnimationTrack& track, BoundObject& bound, SceneObject& target, int key) {
    const TrackKey& k = track.keys[std::size_t(key)];
    const bool on = k.value.x != 0.0f;
    switch (track.property) {
        case TrackProperty::Active: target.setActive(on); return;
        case TrackProperty::Enabled:
            components_.clear();
            target.getComponents(components_);
            for (Component* c : components_) {
                const ComponentType* type = c->type();
                // Switches every component whose registered class name equals the track's; if none
                // matches, nothing happens and nothing is reported.
                if (type && type->name == track.componentClass) c->setEnabled(on);
            }
            return;
        case TrackProperty::Sprite:
            if (!forEachDrawing(bound, target, [&](SpriteRenderer* r, UIImage* i, AnimatedSpriteTarget* other) {
                    if (r) r->sprite = k.sprite;
                    if (i) i->sprite = k.sprite;
                    if (other) other->setAnimatedSprite(k.sprite);
                })) {
                warnOnce('d', track.path, [&] { return "'" + target.name() + "' has no sprite to animate"; });
            }
            return;
        default: return;
    }
}

void Animator::applyBlended(const AnimationTrack& track, BoundObject& bound, SceneObject& target,
                            const glm::vec4& value) {
    Transform& tr = target.transform();
    switch (track.property) {
        case TrackProperty::Position: {
            Vec3 p = tr.localPosition();
            // Keyed as x = 2, y = 3 with keepZ set, an object at z 5 goes to (2, 3, 5), so a flat
            // clip does not disturb its depth.
            p = Vec3(value.x, value.y, track.keepZ ? p.z : value.z);
            tr.setLocalPosition(p);
            return;
        }
        case TrackProperty::Scale: {
            Vec3 s = tr.localScale();
            s = Vec3(value.x, value.y, track.keepZ ? s.z : value.z);
            tr.setLocalScale(s);
            return;
        }
        case TrackProperty::RotationZ: {
            Vec3 euler = tr.localEulerDegrees();  // keeps a half turn about y (facing left)
            euler.z = value.x;
            tr.setLocalEulerDegrees(euler);
            return;
        }
        case TrackProperty::Color: {
            const Color color = toColor(value);
            if (!forEachDrawing(bound, target, [&](SpriteRenderer* r, UIImage* i, AnimatedSpriteTarget* other) {
                    if (r) r->color = color;
                    if (i) i->color = color;
                    if (other) other->setAnimatedColor(color);
                })) {
                warnOnce('d', track.path, [&] { return "'" + target.name() + "' has no sprite to colour"; });
            }
            return;
        }
        default: return;
    }
}

// --- transitions --------------------------------------------------------------

int Animator::chooseTransition(double fromSec, double toSec) const {
    for (int i : data_->anyStateTransitions()) {
        const AnimatorTransition& t = data_->transitions[std::size_t(i)];
        // Without this, a condition that stays true would enter the same state again every frame
        // and hold it at its start.
        if (t.toIndex == state_ && !t.canTransitionToSelf) continue;
        if (canTake(t, fromSec, toSec)) return i;
    }
    for (int i : data_->transitionsFrom(state_)) {
        if (canTake(data_->transitions[std::size_t(i)], fromSec, toSec)) return i;
    }
    return -1;
}

// The exit time and every condition must hold together. A transition with neither passes at once.
bool Animator::canTake(const AnimatorTransition& t, double fromSec, double toSec) const {
    if (!exitTimeReached(t, fromSec, toSec)) return false;
    for (const TransitionCondition& c : t.conditions) {
        if (!conditionHolds(c)) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, double fromSec, double toSec) const {
    if (!t.exitTime) return true;
    const AnimatorState& state = data_->states[std::size_t(state_)];
    const double exit = *t.exitTime;
    const double length = state.lengthSec();
    const double before = fromSec / length;
    const double now = toSec / length;
    // An exit time of 1 or more counts whole passes since entry: 2.5 opens after two and a half
    // passes and stays open. A state that does not loop is judged the same way for any exit time.
    if (!state.loops() || exit >= 1.0) return now >= exit;
    // A looping state opens the way from the exit point to the end of every
    // pass; a long frame that wraps past the point still counts as reaching it.
    if (now - std::floor(now) >= exit) return true;
    // Catches a frame that jumps over the open stretch. From 0.7 to 1.1 with exit 0.75 the
    // fraction is only 0.1, but floor(0.35) = 0 is greater than floor(-0.05) = -1, so the point
    // was passed.
    return std::floor(now - exit) > std::floor(before - exit);
}

// Only reads the value. A trigger stays set while its transition still waits for an exit time or
// another condition, and is cleared in take().
bool Animator::conditionHolds(const TransitionCondition& c) const {
    const double v = values_[std::size_t(c.parameterIndex)];
    switch (c.test) {
        case ConditionTest::IsTrue:
        case ConditionTest::TriggerSet: return v != 0.0;
        case ConditionTest::IsFalse: return v == 0.0;
        case ConditionTest::Greater: return v > c.threshold;
        case ConditionTest::Less: return v < c.threshold;
        case ConditionTest::Equals: return v == c.threshold;
        case ConditionTest::NotEquals: return v != c.threshold;
    }
    return false;
}

void Animator::take(const AnimatorTransition& t) {
    for (const TransitionCondition& c : t.conditions) {
        // Uses up just the triggers this transition tested; others stay set for later transitions.
        if (c.test == ConditionTest::TriggerSet) values_[std::size_t(c.parameterIndex)] = 0.0;
    }
    enterState(t.toIndex, 0.0);
    // Writes the new state's first pose now rather than a frame later. Its events at time 0 are
    // still pending and fire in the next advance().
    applyPose(data_->states[std::size_t(state_)], 0.0);
}

}  // namespace deeplight
