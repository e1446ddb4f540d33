/*
 * Turns one frame of input into a compact JSON object and back, so that it can be stored and
 * played again. The two directions lean on each other: writing leaves out empty sets and zero
 * axes, and reading takes a missing field as the default. Keys, buttons and axes go by name.
 * Reading stops at the first fault, so the message names that one even when more follow.
 */
#include "platform/input/InputFrame.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/input/NameList.h"

namespace deeplight {

namespace {

// Goes through the bits in code order, so equal sets give equal lists whatever order the keys were
// pressed in.
nlohmann::json keyList(const KeyBits& bits) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (bits[i]) out.push_back(std::string(keyName(static_cast<KeyCode>(i))));
    }
    return out;
}

nlohmann::json buttonList(const std::bitset<kGamepadButtonCount>& bits) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        if (bits[i]) out.push_back(std::string(gamepadButtonName(static_cast<GamepadButton>(i))));
    }
    return out;
}

// A missing field is no fault and leaves the bits as they are, because toJson() writes no list for
// an empty set. Setting a bit twice has no further effect.
bool readKeyList(const nlohmann::json& j, const char* field, KeyBits& out, std::string& error) {
    const auto it = j.find(field);
    if (it == j.end()) return true;
    return readNameList(*it, field, "key names", "a key name", parseKeyName,
                        [&](KeyCode k) { out.set(static_cast<std::size_t>(k)); }, error);
}

bool readButtonList(const nlohmann::json& j, const char* field, std::bitset<kGamepadButtonCount>& out,
                    std::string& error) {
    const auto it = j.find(field);
    if (it == j.end()) return true;
    return readNameList(*it, field, "pad button names", "a pad button", parseGamepadButton,
                        [&](GamepadButton b) { out.set(static_cast<std::size_t>(b)); }, error);
}

bool readPair(const nlohmann::json& j, const char* field, Vec2& out, std::string& error) {
    const auto it = j.find(field);
    if (it == j.end()) return true;
    // The type tests must precede the conversions, as get<double>() throws on a string or null.
    // The size test must precede the indexing, which may not run past a const array.
    const bool ok = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
                    std::isfinite((*it)[0].get<double>()) && std::isfinite((*it)[1].get<double>());
    if (!ok) {
        error = std::string("\"") + field + "\" must be [x, y]";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool readAxes(const nlohmann::json& j, GamepadState& pad, std::string& error) {
    const auto it = j.find("axes");
    if (it == j.end()) return true;
    if (!it->is_object()) {
        error = "\"axes\" must map axis names to values";
        return false;
    }
    for (const auto& [name, value] : it->items()) {
        const auto axis = parseGamepadAxis(name);
        if (!axis || !value.is_number() || !std::isfinite(value.get<double>())) {
            error = "\"axes\": \"" + name + "\" must be a pad axis with a number";
            return false;
        }
        pad.axes[static_cast<std::size_t>(*axis)] = value.get<float>();
    }
    return true;
}

bool readPad(const nlohmann::json& j, InputFrame& out, std::string& error) {
    const auto slot = j.find("slot");
    // find() gives end() for a value that is not an object, so it may run before the is_object()
    // test. The slot serves as an array index below, hence the range test here.
    if (!j.is_object() || slot == j.end() || !slot->is_number_integer() || slot->get<int>() < 0 ||
        slot->get<int>() >= kMaxGamepads) {
        error = "a pad needs a \"slot\" from 0 to " + std::to_string(kMaxGamepads - 1);
        return false;
    }
    GamepadState& pad = out.pads[slot->get<std::size_t>()];
    const auto connected = j.find("connected");
    const auto name = j.find("name");
    if ((connected != j.end() && !connected->is_boolean()) || (name != j.end() && !name->is_string())) {
        error = "a pad's \"connected\" must be true or false and its \"name\" a string";
        return false;
    }
    // padJson() writes this field only when it is false, so a missing one means connected:
    // {"slot": 1} alone reads as a connected pad with an empty name.
    pad.connected = connected == j.end() || connected->get<bool>();
    pad.name = name == j.end() ? std::string() : name->get<std::string>();
    return readButtonList(j, "held", pad.held, error) && readButtonList(j, "down", pad.down, error) &&
           readButtonList(j, "up", pad.up, error) && readAxes(j, pad, error);
}

nlohmann::json padJson(int slot, const GamepadState& pad) {
    nlohmann::json p{{"slot", slot}, {"name", pad.name}};
    if (!pad.connected) p["connected"] = false;
    if (pad.held.any()) p["held"] = buttonList(pad.held);
    if (pad.down.any()) p["down"] = buttonList(pad.down);
    if (pad.up.any()) p["up"] = buttonList(pad.up);
    nlohmann::json axes = nlohmann::json::object();
    for (int a = 0; a < kGamepadAxisCount; ++a) {
        if (pad.axes[a] != 0.0f) axes[std::string(gamepadAxisName(static_cast<GamepadAxis>(a)))] = pad.axes[a];
    }
    if (!axes.empty()) p["axes"] = std::move(axes);
    return p;
}

}  // namespace

nlohmann::json InputFrame::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    if (keysHeld.any()) j["held"] = keyList(keysHeld);
    if (keysDown.any()) j["down"] = keyList(keysDown);
    if (keysUp.any()) j["up"] = keyList(keysUp);
    nlohmann::json padList = nlohmann::json::array();
    for (int s = 0; s < kMaxGamepads; ++s) {
        const GamepadState& pad = pads[s];
        // An unplugged pad is still written while it has releases to report. If A was held when
        // the pad left, connected is false and the name empty, but up holds A; without the entry a
        // replay would lose that release.
        if (pad.connected || pad.held.any() || pad.up.any() || !pad.name.empty()) padList.push_back(padJson(s, pad));
    }
    if (!padList.empty()) j["pads"] = std::move(padList);
    // The pad list cannot give this number: two slots whose pads were both unplugged may have no
    // entry left, yet the list of controller names stays two long.
    if (padSlotsSeen > 0) j["slots"] = padSlotsSeen;
    // Braces around two numbers make a JSON array; the pairs in keyEvent below each start with a
    // string, so there the same braces make an object.
    j["pointer"] = {pointer.x, pointer.y};
    j["screen"] = {screenSize.x, screenSize.y};
    if (lastKeyEvent) j["keyEvent"] = {{"key", std::string(keyName(lastKeyEvent->key))}, {"down", lastKeyEvent->down}};
    return j;
}

bool InputFrame::fromJson(const nlohmann::json& j, InputFrame& out, std::string& error) {
    if (!j.is_object()) {
        error = "an input frame must be an object";
        return false;
    }
    InputFrame f;
    if (!readKeyList(j, "held", f.keysHeld, error) || !readKeyList(j, "down", f.keysDown, error) ||
        !readKeyList(j, "up", f.keysUp, error) || !readPair(j, "pointer", f.pointer, error) ||
        !readPair(j, "screen", f.screenSize, error)) {
        return false;
    }
    if (const auto pads = j.find("pads"); pads != j.end()) {
        if (!pads->is_array()) {
            error = "\"pads\" must be a list";
            return false;
        }
        for (const auto& p : *pads) {
            if (!readPad(p, f, error)) return false;
        }
    }
    if (const auto slots = j.find("slots"); slots != j.end()) {
        // This is a count and not an index, so kMaxGamepads itself is allowed, unlike in
        // readPad().
        if (!slots->is_number_integer() || slots->get<int>() < 0 || slots->get<int>() > kMaxGamepads) {
            error = "\"slots\" must be a number of pad slots from 0 to " + std::to_string(kMaxGamepads);
            return false;
        }
        f.padSlotsSeen = slots->get<int>();
    }
    if (const auto ev = j.find("keyEvent"); ev != j.end()) {
        // The tests run from left to right because operator[] on a const object must not be asked
        // for a missing key. A wrong shape and an unknown key name both end as nullopt and share
        // one message.
        const auto key = ev->is_object() && ev->contains("key") && (*ev)["key"].is_string()
                             ? parseKeyName((*ev)["key"].get<std::string>())
                             : std::nullopt;
        if (!key || !ev->contains("down") || !(*ev)["down"].is_boolean()) {
            error = "\"keyEvent\" must be {\"key\": name, \"down\": true or false}";
            return false;
        }
        f.lastKeyEvent = KeyEvent{*key, (*ev)["down"].get<bool>()};
    }
    // out is written only here, so after any failure the caller still has the frame it passed in.
    out = std::move(f);
    return true;
}

}  // namespace deeplight
