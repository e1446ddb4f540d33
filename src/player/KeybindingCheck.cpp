/*
 * Reads one key-binding entry from JSON and refuses a bad one with a message in `err`, without
 * putting a default in its place. read() checks that both members are there, then passes each to
 * its own helper, and a helper writes its result only once the value is known to be good.
 */
#include "player/KeybindingCheck.h"
#include "player/KeybindingsCodec.h"

namespace deeplight {

namespace {
bool readAction(const nlohmann::json& j, KeybingindActions& out, std::string& err) {
    std::optional<KeybingindActions> action;
    if (j.is_string()) {
        action = parseActionName(j.get<std::string>());
    } else if (j.is_number_integer()) {
        // A number is turned into text so that one parser sets the rules for both forms: 3 becomes
        // "3" and then Dash, while 4 is refused.
        action = parseActionName(std::to_string(j.get<long long>()));
    }
    if (!action) {
        err = "keybingindActions: expected Jump, Interact, Pause or Dash (or 0-3)";
        return false;
    }
    out = *action;
    return true;
}

bool readKey(const nlohmann::json& j, KeyCode& out, std::string& err) {
    std::optional<KeyCode> key;
    if (j.is_string()) {
        key = parseKeyName(j.get<std::string>());
    } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < kKeyCodeCount) {
        // The range is checked as long long before the value is narrowed to int, so a huge number
        // is refused and cannot wrap into a valid key.
        key = static_cast<KeyCode>(j.get<int>());
    }
    if (!key) {
        err = "keyCode: expected a key name such as \"Space\" or \"LeftArrow\"";
        return false;
    }
    out = *key;
    return true;
}
}  // namespace

bool FieldCodec<KeybindingCheck>::read(const nlohmann::json& j, FieldReadContext&, KeybindingCheck& out,
                                       std::string& err) {
    if (!j.is_object() || !j.contains("keybingindActions") || !j.contains("keyCode")) {
        err = "expected an object with \"keybingindActions\" and \"keyCode\"";
        return false;
    }
    // Filled in a local first: an entry with a good action but a bad key leaves `out` untouched.
    KeybindingCheck check;
    if (!readAction(j.at("keybingindActions"), check.keybingindActions, err)) return false;
    if (!readKey(j.at("keyCode"), check.keyCode, err)) return false;
    out = check;
    return true;
}

}  // namespace deeplight
