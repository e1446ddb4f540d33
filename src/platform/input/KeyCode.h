#pragma once
// The keys of the keyboard, the mouse buttons and the joystick buttons, by
// the names the game's data and saved bindings use ("Space", "X", "LeftArrow",
// "JoystickButton0"). The front end turns physical keys (scancodes) into these
// codes, so a key keeps its place whatever the keyboard layout.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace deeplight {

// The list in declared order: the debug key logger scans keys in this order.
#define DEEPLIGHT_KEY_CODES(KEY)                                                                              \
    KEY(None) KEY(Backspace) KEY(Tab) KEY(Clear) KEY(Return) KEY(Pause) KEY(Escape) KEY(Space)                \
    KEY(Quote) KEY(Comma) KEY(Minus) KEY(Period) KEY(Slash)                                                   \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8)\
    KEY(Alpha9) KEY(Semicolon) KEY(Equals) KEY(LeftBracket) KEY(Backslash) KEY(RightBracket) KEY(BackQuote)   \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R)\
    KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) KEY(Delete)                                       \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6) KEY(Keypad7)   \
    KEY(Keypad8) KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus)        \
    KEY(KeypadPlus) KEY(KeypadEnter) KEY(KeypadEquals)                                                        \
    KEY(UpArrow) KEY(DownArrow) KEY(RightArrow) KEY(LeftArrow) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp)     \
    KEY(PageDown) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)\
    KEY(Numlock) KEY(CapsLock) KEY(ScrollLock) KEY(RightShift) KEY(LeftShift) KEY(RightControl)               \
    KEY(LeftControl) KEY(RightAlt) KEY(LeftAlt) KEY(RightCommand) KEY(LeftCommand) KEY(AltGr) KEY(Print)      \
    KEY(Menu) KEY(Mouse0) KEY(Mouse1) KEY(Mouse2) KEY(Mouse3) KEY(Mouse4)                                     \
    KEY(JoystickButton0) KEY(JoystickButton1) KEY(JoystickButton2) KEY(JoystickButton3)                       \
    KEY(JoystickButton4) KEY(JoystickButton5) KEY(JoystickButton6) KEY(JoystickButton7)                       \
    KEY(JoystickButton8) KEY(JoystickButton9) KEY(JoystickButton10) KEY(JoystickButton11)                     \
    KEY(JoystickButton12) KEY(JoystickButton13) KEY(JoystickButton14) KEY(JoystickButton15)                   \
    KEY(JoystickButton16) KEY(JoystickButton17) KEY(JoystickButton18) KEY(JoystickButton19)

/// A key, mouse button or joystick button. None (0) is "no key".
enum class KeyCode : std::uint8_t {
#define DEEPLIGHT_KEY_ENUM(name) name,
    DEEPLIGHT_KEY_CODES(DEEPLIGHT_KEY_ENUM)
#undef DEEPLIGHT_KEY_ENUM
};

/// Number of key codes, None included.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::JoystickButton19) + 1;
/// Joystick buttons JoystickButton0 .. JoystickButton19.
inline constexpr int kJoystickButtonCount = 20;

/// Every key code in declared order, None first.
std::span<const KeyCode> allKeyCodes();
/// The enumeration name of a key ("LeftArrow"); "None" for out-of-range values.
std::string_view keyName(KeyCode key);
/// A key from its enumeration name ("Space", "LeftArrow"), from a lower-case
/// key name ("space", "left", "left shift", "x", "1", "mouse 0",
/// "joystick button 3"), or from the enumeration name in any letter case.
/// Nothing when the name is not a key.
std::optional<KeyCode> parseKeyName(std::string_view name);
/// As parseKeyName, with None for a name that is not a key.
KeyCode keyFromName(std::string_view name);
/// JoystickButton0 + index; None when the index is outside 0..19.
KeyCode joystickButtonKey(int index);

}  // namespace deeplight
