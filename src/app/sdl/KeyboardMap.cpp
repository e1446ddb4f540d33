/*
 * Turns a physical key into the game's key code by one array lookup. The first call builds an
 * array with an entry for each scancode, filled from three runs of consecutive keys and a list of
 * single pairs; later calls only read it. Scancodes that neither source names stay at None, so
 * callers get an answer for unknown keys too.
 */
#include "app/sdl/KeyboardMap.h"

#include <array>

namespace deeplight {
namespace {

// One key that fits no run. Several scancodes may share a key code, as both menu scancodes do, but
// a scancode listed twice would keep only its last entry.
struct Pair {
    SDL_Scancode scancode;
    KeyCode key;
};

// Letters, digits and F-keys run in order in both enumerations and are
// handled by offset below; this table holds the rest.
constexpr Pair kOthers[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_CLEAR, KeyCode::Clear}, {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma}, {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_PERIOD, KeyCode::Period}, {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon}, {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket}, {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket}, {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_DELETE, KeyCode::Delete}, {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1}, {SDL_SCANCODE_KP_2, KeyCode::Keypad2},
    {SDL_SCANCODE_KP_3, KeyCode::Keypad3}, {SDL_SCANCODE_KP_4, KeyCode::Keypad4},
    {SDL_SCANCODE_KP_5, KeyCode::Keypad5}, {SDL_SCANCODE_KP_6, KeyCode::Keypad6},
    {SDL_SCANCODE_KP_7, KeyCode::Keypad7}, {SDL_SCANCODE_KP_8, KeyCode::Keypad8},
    {SDL_SCANCODE_KP_9, KeyCode::Keypad9}, {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide}, {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus}, {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter}, {SDL_SCANCODE_KP_EQUALS, KeyCode::KeypadEquals},
    {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow}, {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert}, {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End}, {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown}, {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock}, {SDL_SCANCODE_SCROLLLOCK, KeyCode::ScrollLock},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift}, {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl}, {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt}, {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RGUI, KeyCode::RightCommand}, {SDL_SCANCODE_LGUI, KeyCode::LeftCommand},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::Print}, {SDL_SCANCODE_APPLICATION, KeyCode::Menu},
    {SDL_SCANCODE_MENU, KeyCode::Menu},
};

// Steps through the numeric values of the enumeration, so it holds only while the codes from
// `first` on are consecutive. A gap or reordering in KeyCode would give wrong keys without any
// compile error.
KeyCode offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

std::array<KeyCode, SDL_NUM_SCANCODES> buildTable() {
    std::array<KeyCode, SDL_NUM_SCANCODES> t{};
    // Marks each entry as unknown first; the steps below overwrite just the keys they name.
    t.fill(KeyCode::None);
    // With i = 2, the entry for SDL_SCANCODE_C becomes KeyCode::A + 2, which is KeyCode::C.
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = offset(KeyCode::A, i);
    // SDL runs 1..9 then 0; the game's Alpha0..Alpha9 start at 0.
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = offset(KeyCode::Alpha1, i);
    // Zero follows 9 in SDL's order, so the loop above stops at 9 and this key is set by itself.
    t[SDL_SCANCODE_0] = KeyCode::Alpha0;
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = offset(KeyCode::F1, i);
    // Runs last, so a pair here would override a key set by the runs.
    for (const Pair& p : kOthers) t[p.scancode] = p.key;
    return t;
}

}  // namespace

KeyCode KeyboardMap::fromScancode(SDL_Scancode scancode) {
    // Built once, on the first call; C++ makes that initialisation thread-safe, and the table is
    // constant afterwards.
    static const std::array<KeyCode, SDL_NUM_SCANCODES> table = buildTable();
    // The range test must come before the index: std::array does not check its bounds.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return KeyCode::None;
    return table[scancode];
}

}  // namespace deeplight
