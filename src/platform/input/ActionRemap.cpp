/*
 * Turns the player's stored key and pad choices into changes to the input map. A fixed table ties
 * each action to a map action, one side of it, its defaults and its alternates. storedRemaps
 * starts from the defaults and lays stored entries over them; applyRemaps then copies the current
 * map, rewrites the matching bindings and hands the copy back through Input::setMap. The store
 * functions write to the preference store alone, so a change reaches the map with the next
 * applyRemaps call.
 */
#include "platform/input/ActionRemap.h"

#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/InputMap.h"

namespace deeplight {

using GB = GamepadButton;

// The row number is the action index that RemapChoices and the store functions use, so reordering
// rows changes what those indices mean. Rows can share a map action: "left" writes the negative
// side of "Horizontal" and "right" the positive one.
const std::array<RemapAction, kRemapActionCount> kRemapActions{{
    {"left", "Horizontal", true, "", KeyCode::A, KeyCode::LeftArrow, GB::DPadLeft, std::nullopt},
    {"right", "Horizontal", false, "", KeyCode::D, KeyCode::RightArrow, GB::DPadRight, std::nullopt},
    {"up", "Vertical", false, "", KeyCode::W, KeyCode::UpArrow, GB::DPadUp, std::nullopt},
    {"down", "Vertical", true, "", KeyCode::S, KeyCode::DownArrow, GB::DPadDown, std::nullopt},
    {"jump", "Jump", false, prefkeys::kJumpKey, KeyCode::Space, KeyCode::None, GB::A, std::nullopt},
    {"dash", "Dashh", false, prefkeys::kDashKey, KeyCode::X, KeyCode::None, GB::X, GB::B},
    {"use", "Use", false, prefkeys::kUseKey, KeyCode::Z, KeyCode::None, GB::Y, std::nullopt},
    {"attack", "Attack", false, "", KeyCode::V, KeyCode::None, std::nullopt, std::nullopt},
    {"pause", "menu", false, "", KeyCode::Escape, KeyCode::None, GB::Start, std::nullopt},
}};

namespace {

std::string bindKey(const RemapAction& a, std::string_view suffix) {
    std::string key(prefkeys::kBindPrefix);
    key.append(a.name).append(suffix);
    return key;
}

// The returned view may point into `scratch`, so the caller must keep that string alive and
// unchanged while using the name. An action with a saved binding leaves scratch untouched.
std::string_view keyStoreName(const RemapAction& a, std::string& scratch) {
    if (!a.savedBinding.empty()) return a.savedBinding;
    scratch = bindKey(a, prefkeys::kBindKeySuffix);
    return scratch;
}

bool reservedKey(KeyCode key) {
    switch (key) {
        case KeyCode::None:
        case KeyCode::F3:   // the front end's collider view
        case KeyCode::F5:   // reload
        case KeyCode::F11:  // full screen
        case KeyCode::F12:  // screenshot
            return true;
        default: break;
    }
    // Mouse and joystick buttons are recognised by the start of their key names, so this test
    // depends on how keyName spells them.
    const std::string_view name = keyName(key);
    return name.starts_with("Mouse") || name.starts_with("Joystick");
}

// Looks at the bind entries alone, not at the saved bindings: a stored jump key without any bind
// entry does not count.
bool anyRemapStored(const PreferenceStore& prefs) {
    for (const RemapAction& a : kRemapActions) {
        if (prefs.hasKey(bindKey(a, prefkeys::kBindKeySuffix)) || prefs.hasKey(bindKey(a, prefkeys::kBindPadSuffix)))
            return true;
    }
    return false;
}

// Compares chosen keys, not alternates, and skips `self` so that an action does not clash with its
// own choice.
bool takenByOther(const RemapChoices& choices, int self, KeyCode key) {
    for (int i = 0; i < kRemapActionCount; ++i)
        if (i != self && choices[static_cast<std::size_t>(i)].key == key) return true;
    return false;
}

bool padTakenByOther(const RemapChoices& choices, int self, GamepadButton pad) {
    for (int i = 0; i < kRemapActionCount; ++i)
        if (i != self && choices[static_cast<std::size_t>(i)].pad == pad) return true;
    return false;
}

}  // namespace

RemapChoices defaultRemaps() {
    RemapChoices choices;
    for (std::size_t i = 0; i < kRemapActions.size(); ++i) choices[i] = {kRemapActions[i].defaultKey, kRemapActions[i].defaultPad};
    return choices;
}

RemapChoices storedRemaps(const PreferenceStore& prefs) {
    RemapChoices choices = defaultRemaps();
    std::string scratch;
    for (std::size_t i = 0; i < kRemapActions.size(); ++i) {
        const RemapAction& a = kRemapActions[i];
        const std::string_view keyName = keyStoreName(a, scratch);
        if (prefs.hasKey(keyName)) {
            const std::optional<KeyCode> key = parseKeyName(prefs.getString(keyName, ""));
            // A name that does not parse, or a reserved key, leaves the default in place.
            if (key && !reservedKey(*key)) choices[i].key = *key;
        }
        const std::string padKey = bindKey(a, prefkeys::kBindPadSuffix);
        if (prefs.hasKey(padKey)) {
            const std::string pad = prefs.getString(padKey, "");
            // An empty string is a stored choice of no button, unlike a missing entry, which keeps
            // the default.
            choices[i].pad = pad.empty() ? std::nullopt : parseGamepadButton(pad);
        }
    }
    return choices;
}

bool storeRemapKey(PreferenceStore& prefs, int action, KeyCode key) {
    if (action < 0 || action >= kRemapActionCount || reservedKey(key)) return false;
    std::string scratch;
    prefs.setString(keyStoreName(kRemapActions[static_cast<std::size_t>(action)], scratch), keyName(key));
    return true;
}

void storeRemapPad(PreferenceStore& prefs, int action, std::optional<GamepadButton> pad) {
    if (action < 0 || action >= kRemapActionCount) return;
    // No button is written as an empty string, which storedRemaps reads back as none.
    prefs.setString(bindKey(kRemapActions[static_cast<std::size_t>(action)], prefkeys::kBindPadSuffix),
                    pad ? gamepadButtonName(*pad) : std::string_view());
}

void resetRemaps(PreferenceStore& prefs) {
    const RemapChoices defaults = defaultRemaps();
    for (int i = 0; i < kRemapActionCount; ++i) {
        storeRemapKey(prefs, i, defaults[static_cast<std::size_t>(i)].key);
        storeRemapPad(prefs, i, defaults[static_cast<std::size_t>(i)].pad);
    }
}

bool keyConflicts(const RemapChoices& choices, int i) {
    // None is left out, since several actions without a key do not clash.
    return choices[static_cast<std::size_t>(i)].key != KeyCode::None && takenByOther(choices, i, choices[static_cast<std::size_t>(i)].key);
}

bool padConflicts(const RemapChoices& choices, int i) {
    const auto& pad = choices[static_cast<std::size_t>(i)].pad;
    return pad && padTakenByOther(choices, i, *pad);
}

void applyRemaps(Input& input, const PreferenceStore& prefs) {
    if (!anyRemapStored(prefs)) return;
    const RemapChoices choices = storedRemaps(prefs);
    InputMap map = input.map();
    for (int i = 0; i < kRemapActionCount; ++i) {
        const RemapAction& a = kRemapActions[static_cast<std::size_t>(i)];
        const RemapChoice& c = choices[static_cast<std::size_t>(i)];
        InputAction* action = map.find(a.mapAction);
        if (!action) continue;
        std::vector<KeyCode> keys{c.key};
        // With jump moved to the up arrow, "up" keeps W and loses its up-arrow alternate. If the
        // player chose the alternate itself, it is not added twice.
        if (a.alternateKey != KeyCode::None && a.alternateKey != c.key && !takenByOther(choices, i, a.alternateKey))
            keys.push_back(a.alternateKey);
        std::vector<GamepadButton> pads;
        if (c.pad) pads.push_back(*c.pad);
        if (a.alternatePad && a.alternatePad != c.pad && !padTakenByOther(choices, i, *a.alternatePad))
            pads.push_back(*a.alternatePad);
        (a.negative ? action->negativeKeys : action->keys) = std::move(keys);
        (a.negative ? action->negativePadButtons : action->padButtons) = std::move(pads);
    }
    // setMap also clears the action states, so values start from zero and are worked out anew at
    // the next beginFrame.
    input.setMap(std::move(map));
}

}  // namespace deeplight
