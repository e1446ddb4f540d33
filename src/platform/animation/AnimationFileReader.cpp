/*
 * Turns parsed JSON into animator controllers and animation clips, refusing a file at its first
 * mistake. Each level of the document has its own reader, which checks the allowed keys, reads the
 * members and hands nested lists to forEachItem(). Readers return false with a message, and the
 * levels above put their own position in front, so the text ends up as a path to the bad value.
 * Output objects are filled in place while reading, so after a failure they may hold part of the
 * file. A clip also goes through its finalize(), which checks what depends on several values
 * together, such as key times against the length.
 */
#include "platform/animation/AnimationFileReader.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/FieldCodec.h"

namespace deeplight {

using nlohmann::json;

namespace {

/// Keys a designer may add anywhere without meaning.
constexpr std::string_view kCommentKey = "comment";

std::string indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Refusing unknown keys makes a misspelt optional member an error instead of a silently kept
// default. The message lists the allowed keys to help the designer find the right one.
bool onlyKeys(const json& j, std::initializer_list<std::string_view> allowed, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object {...}";
        return false;
    }
    for (const auto& item : j.items()) {
        bool known = item.key() == kCommentKey;
        for (std::string_view a : allowed) known = known || item.key() == a;
        if (!known) {
            error = "unknown key '" + item.key() + "' (known:";
            for (std::string_view a : allowed) error += std::string(" ") + std::string(a);
            error += ")";
            return false;
        }
    }
    return true;
}

/// Reads an optional member with `read`; a missing key leaves `out` alone.
template <class T, class Read>
bool optionalMember(const json& j, const char* key, T& out, Read read, std::string& error) {
    // `read` must write its message into the same `error` string passed here, as the callers'
    // lambdas do by capturing it; the key is then put in front of that text.
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (read(*it, out)) return true;
    error = "\"" + std::string(key) + "\": " + error;
    return false;
}

/// A number that fits a float; converting one that does not is undefined.
bool asFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    // Goes through double so the range can be tested before narrowing: 1e39 is a valid double but
    // too large for a float, and is refused.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

/// A whole number that fits an int.
bool asInt(const json& j, int& out) {
    // A number written with a decimal point, such as 3.0, is stored by the library as floating
    // point and is refused here.
    if (!j.is_number_integer()) return false;
    // Unsigned values need their own branch: 18446744073709551615 read as a signed number would
    // become -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(j.get<unsigned long long>());
        return true;
    }
    const long long v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool readString(const json& j, std::string& out, std::string& error) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    error = "expected a string";
    return false;
}

// The value must fit a float, but the full double is kept, so 0.1 is not first rounded to float
// precision.
bool readNumber(const json& j, double& out, std::string& error) {
    float f = 0.0f;
    if (asFloat(j, f)) {
        out = j.get<double>();
        return true;
    }
    error = "expected a number";
    return false;
}

bool readFloat(const json& j, float& out, std::string& error) {
    if (asFloat(j, out)) return true;
    error = "expected a number";
    return false;
}

bool readBool(const json& j, bool& out, std::string& error) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    error = "expected true or false";
    return false;
}

// A wrong type and an empty string end in the same message, because the text from readString() is
// overwritten. Callers may rely on a non-empty `out` after true.
bool requiredString(const json& j, const char* key, std::string& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) {
        error = "needs \"" + std::string(key) + "\"";
        return false;
    }
    if (readString(*it, out, error) && !out.empty()) return true;
    error = "\"" + std::string(key) + "\": expected a non-empty string";
    return false;
}

/// Calls `each(item, index, error)` for every item of an optional list member.
template <class Each>
bool forEachItem(const json& j, const char* key, Each each, std::string& error) {
    // A missing list counts as success, and so does an empty one. Callers that require the list,
    // for states and keys, test for its presence beforehand.
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = "\"" + std::string(key) + "\": expected a list [...]";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Messages grow from the inside out: "time: expected a number" becomes "keys[2]: time:
        // expected a number", and the enclosing list then adds "tracks[1]: " in front.
        if (!each((*it)[i], i, error)) {
            // "transitions[2] (idle -> run): ..." reads better without a colon before the bracket.
            error = indexed(key, i) + (error.starts_with("(") ? " " : ": ") + error;
            return false;
        }
    }
    return true;
}

// --- controllers -------------------------------------------------------------

bool readParameterKind(const std::string& s, ParameterKind& out) {
    // Spellings come from parameterKindName(), so the file format follows that function. A new
    // kind must also be added to this table, or files using it are refused as an unknown type.
    static constexpr ParameterKind kKinds[] = {ParameterKind::Bool, ParameterKind::Float, ParameterKind::Int,
                                               ParameterKind::Trigger};
    for (ParameterKind k : kKinds) {
        if (s == parameterKindName(k)) {
            out = k;
            return true;
        }
    }
    return false;
}

// Needs p.kind to be set already, since it decides which JSON type is accepted. All kinds share
// one double: true is stored as 1.0 and the whole number 7 as 7.0.
bool readParameterDefault(const json& j, AnimatorParameter& p, std::string& error) {
    switch (p.kind) {
        case ParameterKind::Bool:
        case ParameterKind::Trigger: {
            bool on = false;
            if (!readBool(j, on, error)) return false;
            p.defaultValue = on ? 1.0 : 0.0;
            return true;
        }
        case ParameterKind::Int: {
            int v = 0;
            if (!asInt(j, v)) {
                error = "expected a whole number";
                return false;
            }
            p.defaultValue = v;
            return true;
        }
        case ParameterKind::Float: return readNumber(j, p.defaultValue, error);
    }
    return false;
}

// The type is read before the default whatever their order in the file, because the default is
// interpreted by it. Without a default, defaultValue stays as it was.
bool readParameter(const json& j, AnimatorParameter& p, std::string& error) {
    if (!onlyKeys(j, {"name", "type", "default"}, error)) return false;
    if (!requiredString(j, "name", p.name, error)) return false;
    std::string kind;
    if (!requiredString(j, "type", kind, error)) return false;
    if (!readParameterKind(kind, p.kind)) {
        error = "'" + p.name + "': unknown type '" + kind + "' (bool, float, int or trigger)";
        return false;
    }
    const auto it = j.find("default");
    if (it != j.end() && !readParameterDefault(*it, p, error)) {
        error = "'" + p.name + "': \"default\": " + error;
        return false;
    }
    return true;
}

bool readState(const json& j, AnimatorState& s, std::string& error) {
    if (!onlyKeys(j, {"name", "clip", "speed", "loop"}, error)) return false;
    if (!requiredString(j, "name", s.name, error)) return false;
    // These lambdas capture `error`, the same string given to optionalMember(), so its prefix
    // lands on the message they write.
    auto str = [&](const json& v, std::string& o) { return readString(v, o, error); };
    auto num = [&](const json& v, float& o) { return readFloat(v, o, error); };
    if (!optionalMember(j, "clip", s.clipName, str, error) || !optionalMember(j, "speed", s.speed, num, error)) {
        error = "'" + s.name + "': " + error;
        return false;
    }
    // Goes through a local so that s.loop is assigned just when the key is present. An absent key
    // therefore stays distinguishable from an explicit false.
    if (const auto it = j.find("loop"); it != j.end()) {
        bool loop = false;
        if (!readBool(*it, loop, error)) {
            error = "'" + s.name + "': \"loop\": " + error;
            return false;
        }
        s.loop = loop;
    }
    return true;
}

bool readConditionTest(const std::string& s, ConditionTest& out) {
    static constexpr ConditionTest kTests[] = {ConditionTest::IsTrue,  ConditionTest::IsFalse, ConditionTest::Greater,
                                               ConditionTest::Less,    ConditionTest::Equals,  ConditionTest::NotEquals,
                                               ConditionTest::TriggerSet};
    for (ConditionTest t : kTests) {
        if (s == conditionTestName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

// Picks the tests that compare with a threshold; readCondition() demands a "value" for these.
bool isNumberTest(ConditionTest t) {
    return t == ConditionTest::Greater || t == ConditionTest::Less || t == ConditionTest::Equals ||
           t == ConditionTest::NotEquals;
}

bool readCondition(const json& j, TransitionCondition& c, std::string& error) {
    if (!onlyKeys(j, {"parameter", "test", "value"}, error)) return false;
    if (!requiredString(j, "parameter", c.parameter, error)) return false;
    std::string test;
    if (!requiredString(j, "test", test, error)) return false;
    if (!readConditionTest(test, c.test)) {
        error = "unknown test '" + test + "' (true, false, greater, less, equals, notEquals or set)";
        return false;
    }
    // Looked up before the test is examined, but required and read just for number tests.
    // "greater" without a value is an error, while "set" needs none.
    const auto value = j.find("value");
    if (isNumberTest(c.test)) {
        if (value == j.end()) {
            error = "the test '" + test + "' needs a \"value\"";
            return false;
        }
        if (!readNumber(*value, c.threshold, error)) {
            error = "\"value\": " + error;
            return false;
        }
    }
    return true;
}

bool readTransition(const json& j, AnimatorTransition& t, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object {...}";
        return false;
    }
    // The two ends first: they name the transition in every later message.
    if (!requiredString(j, "from", t.from, error) || !requiredString(j, "to", t.to, error)) return false;
    if (!onlyKeys(j, {"from", "to", "conditions", "exitTime", "blendSec", "canTransitionToSelf"}, error)) return false;
    auto num = [&](const json& v, float& o) { return readFloat(v, o, error); };
    auto flag = [&](const json& v, bool& o) { return readBool(v, o, error); };
    float exitTime = 0.0f;
    // Presence is remembered separately because 0 is a legitimate exit time: {"exitTime": 0} sets
    // t.exitTime to 0, while leaving the key out keeps it untouched.
    const bool hasExit = j.contains("exitTime");
    if (!optionalMember(j, "exitTime", exitTime, num, error) || !optionalMember(j, "blendSec", t.blendSec, num, error) ||
        !optionalMember(j, "canTransitionToSelf", t.canTransitionToSelf, flag, error)) {
        return false;
    }
    if (hasExit) t.exitTime = exitTime;
    // Each condition is appended first and then filled in place, so a failed read leaves the
    // incomplete one at the end of the list.
    return forEachItem(
        j, "conditions",
        [&](const json& item, std::size_t, std::string& err) {
            t.conditions.emplace_back();
            return readCondition(item, t.conditions.back(), err);
        },
        error);
}

// The list of states must be present, while parameters, transitions and the default state may be
// left out. Names are not matched against each other here: a transition's ends are taken as
// written.
bool readControllerBody(const json& j, AnimatorController& out, std::string& error) {
    if (!onlyKeys(j, {"parameters", "states", "transitions", "defaultState"}, error)) return false;
    auto str = [&](const json& v, std::string& o) { return readString(v, o, error); };
    if (!optionalMember(j, "defaultState", out.defaultState, str, error)) return false;
    if (!j.contains("states")) {
        error = "needs \"states\"";
        return false;
    }
    // The three lambdas append an element and pass a reference to it. That reference holds while
    // the item is read, because the item's reader does not touch the list it sits in.
    auto parameter = [&](const json& item, std::size_t, std::string& err) {
        out.parameters.emplace_back();
        return readParameter(item, out.parameters.back(), err);
    };
    auto state = [&](const json& item, std::size_t, std::string& err) {
        out.states.emplace_back();
        return readState(item, out.states.back(), err);
    };
    auto transition = [&](const json& item, std::size_t, std::string& err) {
        out.transitions.emplace_back();
        if (readTransition(item, out.transitions.back(), err)) return true;
        // Whatever ends were read before the failure go into the message: with "to" missing in the
        // third transition it becomes "transitions[2] (idle -> ): needs "to"". The opening
        // parenthesis is what tells forEachItem() to leave out its colon.
        const AnimatorTransition& t = out.transitions.back();
        if (!t.from.empty() || !t.to.empty()) err = "(" + t.from + " -> " + t.to + "): " + err;
        return false;
    };
    return forEachItem(j, "parameters", parameter, error) && forEachItem(j, "states", state, error) &&
           forEachItem(j, "transitions", transition, error);
}

// --- clips -------------------------------------------------------------------

/// Reads a colour without scene references to resolve.
class NoReferences final : public FieldReadContext {
public:
    // FieldCodec's read takes a context, so the colour reader has to supply one. Any attempt to
    // look up an object through it fails with this message.
    SceneObject* resolveObject(const json&, std::string& error) override {
        error = "a clip cannot refer to scene objects";
        return nullptr;
    }
};

// Matches against trackPropertyName(), so the names in files and in error messages are the same. A
// new property must be added to this table before files can use it.
bool readTrackProperty(const std::string& s, TrackProperty& out) {
    static constexpr TrackProperty kProperties[] = {TrackProperty::Sprite, TrackProperty::Position,
                                                    TrackProperty::RotationZ, TrackProperty::Scale,
                                                    TrackProperty::Color, TrackProperty::Active,
                                                    TrackProperty::Enabled};
    for (TrackProperty p : kProperties) {
        if (s == trackPropertyName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

/// [x, y] or [x, y, z]; a single number for a uniform scale. `count` gets 2 or 3.
bool readVector(const json& j, bool allowUniform, glm::vec4& out, int& count, std::string& error) {
    // One number scales x and y and leaves z at 1: 2 becomes (2, 2, 1). It reports a count of 2,
    // so it can share a track with [x, y] keys.
    float uniform = 0.0f;
    if (allowUniform && asFloat(j, uniform)) {
        out = glm::vec4(uniform, uniform, 1.0f, 0.0f);
        count = 2;
        return true;
    }
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        float v[3] = {0.0f, 0.0f, 0.0f};
        bool numbers = true;
        // Conversion stops at the first item that is not a number, and the shared message below
        // covers it.
        for (std::size_t i = 0; i < j.size(); ++i) numbers = numbers && asFloat(j[i], v[i]);
        if (numbers) {
            count = static_cast<int>(j.size());
            out = glm::vec4(v[0], v[1], v[2], 0.0f);
            return true;
        }
    }
    error = allowUniform ? "expected [x, y], [x, y, z] or one number" : "expected [x, y] or [x, y, z]";
    return false;
}

// Depends on track.property being known. `count` is set by position and scale alone; the other
// properties leave it at the caller's 0, which lets them pass the equal-count check in
// readTrackKeys().
bool readKeyValue(const json& j, AnimationTrack& track, TrackKey& key, int& count, std::string& error) {
    switch (track.property) {
        case TrackProperty::Sprite:
            if (j.is_null()) return true;  // no picture
            return readString(j, key.sprite.name, error);
        case TrackProperty::Position: return readVector(j, false, key.value, count, error);
        case TrackProperty::Scale: return readVector(j, true, key.value, count, error);
        case TrackProperty::RotationZ: return readFloat(j, key.value.x, error);
        case TrackProperty::Color: {
            NoReferences context;
            Color c;
            if (!FieldCodec<Color>::read(j, context, c, error)) return false;
            key.value = glm::vec4(c.r, c.g, c.b, c.a);
            return true;
        }
        case TrackProperty::Active:
        case TrackProperty::Enabled: {
            bool on = false;
            if (!readBool(j, on, error)) return false;
            // Switches share the numeric key value with the other tracks, with on as 1 and off as
            // 0 in x.
            key.value.x = on ? 1.0f : 0.0f;
            return true;
        }
    }
    return false;
}

/// A key is {"time": t, "value": v} or the short form [t, v].
bool readKey(const json& j, AnimationTrack& track, TrackKey& key, int& count, std::string& error) {
    // Point into `j`, so nothing is copied, and null means the member is absent. A JSON null is
    // still a present value: {"time": 0, "value": null} gets past the check below and gives a
    // sprite track an empty picture.
    const json* time = nullptr;
    const json* value = nullptr;
    if (j.is_array() && j.size() == 2) {
        time = &j[0];
        value = &j[1];
    } else if (j.is_object()) {
        if (!onlyKeys(j, {"time", "value"}, error)) return false;
        if (j.contains("time")) time = &j["time"];
        if (j.contains("value")) value = &j["value"];
    }
    if (!time || !value) {
        error = "expected {\"time\": seconds, \"value\": ...} or [seconds, value]";
        return false;
    }
    if (!readFloat(*time, key.timeSec, error)) {
        error = "time: " + error;
        return false;
    }
    if (!readKeyValue(*value, track, key, count, error)) {
        error = "value: " + error;
        return false;
    }
    return true;
}

// The first key fixes how many numbers the track's keys carry. [1, 2] followed by [1, 2, 3] is
// refused at keys[1], since one flag, keepZ, describes the whole track.
bool readTrackKeys(const json& j, AnimationTrack& t, std::string& error) {
    int firstCount = 0;
    return forEachItem(
        j, "keys",
        [&](const json& item, std::size_t i, std::string& err) {
            TrackKey key;
            int count = 0;
            if (!readKey(item, t, key, count, err)) return false;
            if (i == 0) firstCount = count;
            if (count != firstCount) {
                err = "every key of a track needs the same number of values";
                return false;
            }
            // Cleared for keys that give a z. It is set for two-number keys and for properties
            // without a vector, whose count is 0.
            t.keepZ = count != 3;
            t.keys.push_back(std::move(key));
            return true;
        },
        error);
}

// The property has to be read before the keys, because it decides what form their values take.
bool readTrack(const json& j, AnimationTrack& t, std::string& error) {
    if (!onlyKeys(j, {"path", "property", "component", "keys"}, error)) return false;
    auto str = [&](const json& v, std::string& o) { return readString(v, o, error); };
    if (!optionalMember(j, "path", t.path, str, error)) return false;
    std::string property;
    if (!requiredString(j, "property", property, error)) return false;
    if (!readTrackProperty(property, t.property)) {
        error = "unknown property '" + property +
                "' (sprite, position, rotationZ, scale, color, active or enabled)";
        return false;
    }
    if (!optionalMember(j, "component", t.componentClass, str, error)) return false;
    // Covers one direction of the rule: a component on any other property is an error. An enabled
    // track lacking its component is caught later by the clip's finalize().
    if (!t.componentClass.empty() && t.property != TrackProperty::Enabled) {
        error = "\"component\" belongs only to enabled tracks";
        return false;
    }
    // Needed because forEachItem() accepts a missing list. An empty list passes here and is
    // refused by finalize().
    if (!j.contains("keys")) {
        error = "needs \"keys\"";
        return false;
    }
    return readTrackKeys(j, t, error);
}

bool readEventArgument(const json& j, OpArg& out, std::string& error) {
    int whole = 0;
    float number = 0.0f;
    FloatPair pair{};
    // The order of the tests decides the type the operation receives: 3 becomes an int, 3.0 a
    // float. A whole number too large for an int, such as 5000000000, is refused instead of being
    // rounded to a float. Pairs hold floats, so [1, 2] is accepted and converted.
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (asInt(j, whole)) out = whole;
    else if (!j.is_number_integer() && asFloat(j, number)) out = number;
    else if (j.is_string()) out = j.get<std::string>();
    else if (j.is_array() && j.size() == 2 && asFloat(j[0], pair[0]) && asFloat(j[1], pair[1])) out = pair;
    else {
        error = "expected a bool, a number, a string or a pair of numbers";
        return false;
    }
    return true;
}

// The operation is read first because its name identifies the event in the messages that follow.
bool readEvent(const json& j, AnimationEvent& e, std::string& error) {
    if (!onlyKeys(j, {"time", "operation", "argument"}, error)) return false;
    if (!requiredString(j, "operation", e.operation, error)) return false;
    const auto time = j.find("time");
    if (time == j.end()) {
        error = "'" + e.operation + "': needs \"time\"";
        return false;
    }
    if (!readFloat(*time, e.timeSec, error)) {
        error = "'" + e.operation + "': \"time\": " + error;
        return false;
    }
    const auto argument = j.find("argument");
    if (argument != j.end() && !readEventArgument(*argument, e.argument, error)) {
        error = "'" + e.operation + "': \"argument\": " + error;
        return false;
    }
    return true;
}

// Checks the shape of the clip. Whether the length is positive, and whether times lie within it,
// is left to finalize(), which needs the whole clip.
bool readClipBody(const json& j, AnimationClip& out, std::string& error) {
    if (!onlyKeys(j, {"length", "loop", "tracks", "events"}, error)) return false;
    const auto length = j.find("length");
    if (length == j.end()) {
        error = "needs \"length\" (seconds)";
        return false;
    }
    // The length has no default in files; its absence is an error, unlike "loop", which keeps the
    // value already in `out`.
    if (!readFloat(*length, out.lengthSec, error)) {
        error = "\"length\": " + error;
        return false;
    }
    auto flag = [&](const json& v, bool& o) { return readBool(v, o, error); };
    if (!optionalMember(j, "loop", out.loop, flag, error)) return false;
    auto track = [&](const json& item, std::size_t, std::string& err) {
        out.tracks.emplace_back();
        return readTrack(item, out.tracks.back(), err);
    };
    auto event = [&](const json& item, std::size_t, std::string& err) {
        out.events.emplace_back();
        return readEvent(item, out.events.back(), err);
    };
    return forEachItem(j, "tracks", track, error) && forEachItem(j, "events", event, error);
}

}  // namespace

// True means the structure was read completely. After false, `out` may contain the entries read up
// to the mistake and should not be used as a controller.
bool AnimationFileReader::readController(const json& j, AnimatorController& out, std::string& error) {
    try {
        return readControllerBody(j, out, error);
    } catch (const json::exception& e) {
        // The checks above should leave nothing for the library to throw; never crash on a file.
        error = std::string("unreadable value: ") + e.what();
        return false;
    }
}

bool AnimationFileReader::readClip(const json& j, AnimationClip& out, std::string& error) {
    try {
        // finalize() runs just after a complete read, so a reading error keeps its own message. On
        // success the events are in time order and the clip is ready to play.
        return readClipBody(j, out, error) && out.finalize(error);
    } catch (const json::exception& e) {
        // Turns a library exception into an ordinary failure, so callers have a single error path
        // through the return value and `error`.
        error = std::string("unreadable value: ") + e.what();
        return false;
    }
}

}  // namespace deeplight
