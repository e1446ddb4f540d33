// Physical keys to the game's key codes: by place on the keyboard, so a
// French AZERTY keyboard's A key (where US has Q) reads as Q.
#include <gtest/gtest.h>

#include "app/sdl/KeyboardMap.h"

namespace deeplight {
namespace {

TEST(KeyboardMapTest, ScancodesMapToTheKeysAtTheirPlace) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},           {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_Q, KeyCode::Q},           {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},      {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},         {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_KP_7, KeyCode::Keypad7},  {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        {SDL_SCANCODE_UNKNOWN, KeyCode::None},  {SDL_SCANCODE_F20, KeyCode::None},
        {SDL_NUM_SCANCODES, KeyCode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyName(KeyboardMap::fromScancode(c.scancode)), keyName(c.key)) << c.scancode;
    }
}

}  // namespace
}  // namespace deeplight
