/*
 * Keeps the named actions, one per name, and fills them from a table in code or from a JSON file.
 * A file is read from the outside in: the text, then version and action list, then each action
 * field by field. A fault stops the reading, and on the way out the action's name and the path are
 * put before the message, so one line tells where it lies. A file stands for the whole map:
 * nothing from the built-in one is merged into it.
 */
#include "platform/input/InputMap.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/input/NameList.h"

namespace deeplight {

namespace {

// toJson() writes this number and fromJson() accepts no other, so raising it refuses all files
// written before.
constexpr int kMapVersion = 1;
// Buttons reach 1 and fall back to 0 within one frame.
constexpr float kButtonRate = 1000.0f;
// At this rate a held key takes a third of a second to bring an axis from 0 to 1, and the way back
// takes as long.
constexpr float kAxisRate = 3.0f;
constexpr float kStickDeadZone = 0.19f;
constexpr float kButtonDeadZone = 0.001f;

using KeyList = std::vector<KeyCode>;
using PadList = std::vector<GamepadButton>;

InputAction makeAxis(std::string name, KeyList keys, KeyList negative, PadList pad, PadList padNegative,
                     GamepadAxis stick) {
    InputAction a;
    a.name = std::move(name);
    a.keys = std::move(keys);
    a.negativeKeys = std::move(negative);
    a.padButtons = std::move(pad);
    a.negativePadButtons = std::move(padNegative);
    a.stick = stick;
    a.sensitivity = kAxisRate;
    a.gravity = kAxisRate;
    a.deadZone = kStickDeadZone;
    a.snap = true;
    return a;
}

// Negative controls and stick stay empty, so the action is pushed only toward +1 and there is no
// reversal for snap to act on.
InputAction makeButton(std::string name, KeyList keys, PadList pad) {
    InputAction a;
    a.name = std::move(name);
    a.keys = std::move(keys);
    a.padButtons = std::move(pad);
    a.sensitivity = kButtonRate;
    a.gravity = kButtonRate;
    a.deadZone = kButtonDeadZone;
    a.snap = false;
    return a;
}

// Reading one action; every helper names the field at fault.
bool readKeys(const nlohmann::json& j, const char* field, KeyList& out, std::string& error) {
    // "None" is a key's name but nothing can be pressed to give it.
    const auto boundKey = [](const std::string& name) -> std::optional<KeyCode> {
        // An unknown name comes back as nullopt, which does not equal None and is passed on below.
        // None is turned into nullopt as well, so readNameList() gets the same answer for both.
        const auto key = parseKeyName(name);
        if (key == KeyCode::None) return std::nullopt;
        return key;
    };
    return readNameList(j, field, "key names", "a key name", boundKey, [&](KeyCode k) { out.push_back(k); }, error);
}

bool readPadButtons(const nlohmann::json& j, const char* field, PadList& out, std::string& error) {
    return readNameList(j, field, "pad button names", "a pad button (A, B, X, Y, Start, DPadLeft, ...)",
                        parseGamepadButton, [&](GamepadButton b) { out.push_back(b); }, error);
}

// The lower bound is open for the two rates, since a rate of 0 would never move the value, and
// closed for the dead zone, where 0 means that none is wanted. The upper bound is always excluded.
bool readRate(const nlohmann::json& j, const char* field, float low, bool lowIncluded, float high, float& out,
              std::string& error) {
    const bool ok = j.is_number() && std::isfinite(j.get<double>()) &&
                    (lowIncluded ? j.get<double>() >= low : j.get<double>() > low) && j.get<double>() < high;
    if (!ok) {
        error = std::string("\"") + field + "\" must be a number " + (lowIncluded ? "from " : "above ") +
                std::to_string(low) + " and below " + std::to_string(high);
        return false;
    }
    out = j.get<float>();
    return true;
}

bool readFlag(const nlohmann::json& j, const char* field, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        error = std::string("\"") + field + "\" must be true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool readStick(const nlohmann::json& j, InputAction& a, std::string& error) {
    const auto axis = j.is_string() ? parseGamepadAxis(j.get<std::string>()) : std::nullopt;
    if (!axis) {
        error = "\"stick\": " + describeJsonValue(j) + " is not a pad axis (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)";
        return false;
    }
    a.stick = *axis;
    return true;
}

// A misspelt field such as "gravty" is a fault, as otherwise the action would run on the default
// without a word. A new setting needs a line here and one in toJson(), or it is lost when the map
// is written.
bool readField(const std::string& field, const nlohmann::json& v, InputAction& a, std::string& error) {
    constexpr float kMaxRate = 1e6f;
    if (field == "keys") return readKeys(v, "keys", a.keys, error);
    if (field == "negativeKeys") return readKeys(v, "negativeKeys", a.negativeKeys, error);
    if (field == "padButtons") return readPadButtons(v, "padButtons", a.padButtons, error);
    if (field == "negativePadButtons") return readPadButtons(v, "negativePadButtons", a.negativePadButtons, error);
    if (field == "stick") return readStick(v, a, error);
    if (field == "invertStick") return readFlag(v, "invertStick", a.invertStick, error);
    if (field == "sensitivity") return readRate(v, "sensitivity", 0.0f, false, kMaxRate, a.sensitivity, error);
    if (field == "gravity") return readRate(v, "gravity", 0.0f, false, kMaxRate, a.gravity, error);
    if (field == "deadZone") return readRate(v, "deadZone", 0.0f, true, 1.0f, a.deadZone, error);
    if (field == "snap") return readFlag(v, "snap", a.snap, error);
    if (field == "description") return true;  // a note for designers
    error = "unknown field \"" + field + "\"";
    return false;
}

bool readAction(const std::string& name, const nlohmann::json& j, InputAction& a, std::string& error) {
    if (!j.is_object()) {
        error = "must be an object of controls and settings";
        return false;
    }
    // Fields left out keep the defaults of InputAction, which suit an axis. A button without
    // "sensitivity" therefore rises at 3 units/s, about 0.05 per frame at 60 frames a second, and
    // not at the 1000 that makeButton() sets.
    a = InputAction{};
    a.name = name;
    for (const auto& [field, value] : j.items()) {
        if (!readField(field, value, a, error)) return false;
    }
    return true;
}

nlohmann::json keysJson(const KeyList& keys) {
    nlohmann::json out = nlohmann::json::array();
    for (KeyCode k : keys) out.push_back(std::string(keyName(k)));
    return out;
}

nlohmann::json padJson(const PadList& buttons) {
    nlohmann::json out = nlohmann::json::array();
    for (GamepadButton b : buttons) out.push_back(std::string(gamepadButtonName(b)));
    return out;
}

}  // namespace

// Names must match exactly, capitals included: "Menu" does not stand in for "menu". "Attack" is
// built in but not listed here, so a file without it still loads, and find("Attack") then gives
// null.
const std::vector<std::string>& InputMap::requiredActions() {
    static const std::vector<std::string> names = {"Horizontal", "Vertical", "Jump", "Dashh",
                                                   "Use",        "menu",     "Fire1", "Fire3"};
    return names;
}

InputMap InputMap::builtIn() {
    using K = KeyCode;
    using P = GamepadButton;
    InputMap map;
    map.set(makeAxis("Horizontal", {K::D, K::RightArrow}, {K::A, K::LeftArrow}, {P::DPadRight}, {P::DPadLeft},
                     GamepadAxis::LeftX));
    map.set(makeAxis("Vertical", {K::W, K::UpArrow}, {K::S, K::DownArrow}, {P::DPadUp}, {P::DPadDown},
                     GamepadAxis::LeftY));
    // Some pad buttons serve two actions: A drives Jump and Fire3, X drives Dashh and Fire1. One
    // press moves both, so code reading them has to expect both in the same frame.
    map.set(makeButton("Jump", {K::Space}, {P::A}));
    map.set(makeButton("Dashh", {K::X}, {P::X, P::B}));
    map.set(makeButton("Use", {K::Z}, {P::Y}));
    map.set(makeButton("menu", {K::Escape}, {P::Start}));
    map.set(makeButton("Fire1", {K::LeftControl, K::Mouse0}, {P::X}));
    map.set(makeButton("Fire3", {K::LeftShift}, {P::A}));
    map.set(makeButton("Attack", {K::V}, {}));
    return map;
}

bool InputMap::fromJson(const nlohmann::json& j, InputMap& out, std::string& error) {
    if (!j.is_object()) {
        error = "the file must hold an object with \"version\" and \"actions\"";
        return false;
    }
    const auto version = j.find("version");
    // The integer test comes before get<int>(), which throws on a string; it also refuses 1.0,
    // which JSON reads as a floating-point number.
    if (version == j.end() || !version->is_number_integer() || version->get<int>() != kMapVersion) {
        error = "\"version\" must be " + std::to_string(kMapVersion);
        return false;
    }
    const auto actions = j.find("actions");
    if (actions == j.end() || !actions->is_object()) {
        error = "\"actions\" must be an object of named actions";
        return false;
    }
    InputMap map;
    for (const auto& [name, value] : actions->items()) {
        InputAction a;
        if (!readAction(name, value, a, error)) {
            error = "action \"" + name + "\": " + error;
            return false;
        }
        map.set(std::move(a));
    }
    // Runs after all actions are read, so their order in the file does not matter.
    for (const std::string& name : requiredActions()) {
        if (!map.find(name)) {
            error = "action \"" + name + "\" is missing";
            return false;
        }
    }
    // Until here the work went into a local map, so a refused file leaves out as it was.
    out = std::move(map);
    return true;
}

bool InputMap::load(const std::string& path, InputMap& out, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json j;
    if (std::string reason; !parseJson(text.str(), j, reason)) {
        error = path + ": not valid JSON (" + reason + ")";
        return false;
    }
    if (!fromJson(j, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// A "description" is not kept in InputAction, so reading a file and writing it again drops the
// notes. The rates, dead zone and snap are written even at their defaults, which keeps the file's
// meaning if those defaults change.
nlohmann::json InputMap::toJson() const {
    nlohmann::json actions = nlohmann::json::object();
    for (const InputAction& a : actions_) {
        nlohmann::json e;
        e["keys"] = keysJson(a.keys);
        if (!a.negativeKeys.empty()) e["negativeKeys"] = keysJson(a.negativeKeys);
        e["padButtons"] = padJson(a.padButtons);
        if (!a.negativePadButtons.empty()) e["negativePadButtons"] = padJson(a.negativePadButtons);
        if (a.stick) e["stick"] = std::string(gamepadAxisName(*a.stick));
        if (a.invertStick) e["invertStick"] = true;
        e["sensitivity"] = a.sensitivity;
        e["gravity"] = a.gravity;
        e["deadZone"] = a.deadZone;
        e["snap"] = a.snap;
        actions[a.name] = std::move(e);
    }
    return {{"version", kMapVersion}, {"actions", std::move(actions)}};
}

// Do not hold the pointer across a call to set(), which may overwrite or move the action behind
// it.
const InputAction* InputMap::find(std::string_view name) const {
    for (const InputAction& a : actions_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

InputAction* InputMap::find(std::string_view name) {
    return const_cast<InputAction*>(static_cast<const InputMap&>(*this).find(name));
}

// Order does not count: {Jump, Use} equals {Use, Jump}. Equal sizes and a match for each action
// here are enough only because set() keeps names unique.
bool InputMap::operator==(const InputMap& other) const {
    if (actions_.size() != other.actions_.size()) return false;
    for (const InputAction& a : actions_) {
        const InputAction* b = other.find(a.name);
        if (!b || !(*b == a)) return false;
    }
    return true;
}

void InputMap::set(InputAction action) {
    // The lookup has to come before the move, which may leave action.name empty. Overwriting in
    // place keeps the action's position in the list; a new name goes to the end.
    if (InputAction* existing = find(action.name)) {
        *existing = std::move(action);
    } else {
        actions_.push_back(std::move(action));
    }
}

}  // namespace deeplight
