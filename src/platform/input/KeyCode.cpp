/*
 * Translates between key codes and their names in both directions. Code to name is an array
 * lookup; name to code goes through one hash table, filled on first use from the enumeration
 * names, the aliases and the numbered names. The arrays and the enumeration expand from the same
 * key list, so position and code value agree, and the arithmetic on codes here depends on the
 * order of that list.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>

namespace deeplight {

namespace {

constexpr std::array kNames = {
#define DEEPLIGHT_KEY_NAME(name) std::string_view(#name),
    DEEPLIGHT_KEY_CODES(DEEPLIGHT_KEY_NAME)
#undef DEEPLIGHT_KEY_NAME
};
// kKeyCodeCount is derived from JoystickButton19, so a key added to the list after it makes the
// two counts differ and stops the build here.
static_assert(kNames.size() == kKeyCodeCount);

constexpr std::array kCodes = {
#define DEEPLIGHT_KEY_VALUE(name) KeyCode::name,
    DEEPLIGHT_KEY_CODES(DEEPLIGHT_KEY_VALUE)
#undef DEEPLIGHT_KEY_VALUE
};

// The short lower-case names that scripts use for the keys whose enumeration
// name differs ("left" for LeftArrow, "1" for Alpha1, "[1]" for Keypad1).
struct Alias {
    std::string_view name;
    KeyCode key;
};
// "enter" is the keypad's key; the main one is reached as "return", its lower-case enumeration
// name.
constexpr Alias kAliases[] = {
    {"enter", KeyCode::KeypadEnter}, {"'", KeyCode::Quote}, {",", KeyCode::Comma}, {"-", KeyCode::Minus},
    {".", KeyCode::Period}, {"/", KeyCode::Slash}, {";", KeyCode::Semicolon}, {"=", KeyCode::Equals},
    {"[", KeyCode::LeftBracket}, {"\\", KeyCode::Backslash}, {"]", KeyCode::RightBracket},
    {"`", KeyCode::BackQuote}, {"[.]", KeyCode::KeypadPeriod}, {"[/]", KeyCode::KeypadDivide},
    {"[*]", KeyCode::KeypadMultiply}, {"[-]", KeyCode::KeypadMinus}, {"[+]", KeyCode::KeypadPlus},
    {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow}, {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow}, {"page up", KeyCode::PageUp}, {"page down", KeyCode::PageDown},
    {"caps lock", KeyCode::CapsLock}, {"scroll lock", KeyCode::ScrollLock}, {"right shift", KeyCode::RightShift},
    {"left shift", KeyCode::LeftShift}, {"right ctrl", KeyCode::RightControl}, {"left ctrl", KeyCode::LeftControl},
    {"right alt", KeyCode::RightAlt}, {"left alt", KeyCode::LeftAlt}, {"right cmd", KeyCode::RightCommand},
    {"left cmd", KeyCode::LeftCommand}, {"alt gr", KeyCode::AltGr},
};

// Folds only ASCII letters, independent of the locale; other bytes pass through unchanged.
std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

using NameTable = std::unordered_map<std::string, KeyCode>;

// Adds a digit to the first code of each run, so Alpha0-9, Keypad0-9 and Mouse0-4 must stay
// consecutive in the key list. For i = 3, "3" gives Alpha3 and "[3]" gives Keypad3.
void addNumberedNames(NameTable& table) {
    for (int i = 0; i <= 9; ++i) {
        table.emplace(std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
        table.emplace("[" + std::to_string(i) + "]", static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i));
    }
    for (int i = 0; i <= 4; ++i) {
        table.emplace("mouse " + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i));
    }
    for (int i = 0; i < kJoystickButtonCount; ++i) table.emplace("joystick button " + std::to_string(i), joystickButtonKey(i));
}

const NameTable& nameTable() {
    static const NameTable table = [] {
        NameTable t;
        // emplace keeps the entry already present, so where two groups share a name the one added
        // earlier wins.
        for (int i = 0; i < kKeyCodeCount; ++i) t.emplace(std::string(kNames[i]), kCodes[i]);
        for (const Alias& a : kAliases) t.emplace(std::string(a.name), a.key);
        addNumberedNames(t);
        // Lower-case enumeration names last: "escape", "space", "x", "f1", "leftarrow".
        for (int i = 0; i < kKeyCodeCount; ++i) t.emplace(lowerCase(kNames[i]), kCodes[i]);
        return t;
    }();
    return table;
}

}  // namespace

std::span<const KeyCode> allKeyCodes() { return kCodes; }

std::string_view keyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // None opens the key list, so entry 0 is the "None" fallback.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<KeyCode> parseKeyName(std::string_view name) {
    const NameTable& table = nameTable();
    if (auto it = table.find(std::string(name)); it != table.end()) return it->second;
    // The exact spelling was tried first; folding the case then lets "LEFT Shift" match the alias
    // "left shift". "None" in any case is found too and yields KeyCode::None, which differs from
    // the nullopt of an unknown name.
    if (auto it = table.find(lowerCase(name)); it != table.end()) return it->second;
    return std::nullopt;
}

KeyCode keyFromName(std::string_view name) { return parseKeyName(name).value_or(KeyCode::None); }

KeyCode joystickButtonKey(int index) {
    if (index < 0 || index >= kJoystickButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + index);
}

}  // namespace deeplight
