// Game pads followed by instance id: plugging and unplugging virtual pads
// fills and empties slots of the controller names, releases what an
// unplugged pad held, and keeps the other pad's buttons in its own slot
// after SDL's device indices shift.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/sdl/GameControllers.h"
#include "platform/input/Input.h"

namespace deeplight {
namespace {

class GameControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        pads_ = std::make_unique<GameControllers>(input_, [this](const std::string& l) { log_.push_back(l); });
        mappings_ = pads_->start(DEEPLIGHT_SOURCE_DIR "/content");
    }
    void TearDown() override {
        for (SDL_Joystick* j : opened_) SDL_JoystickClose(j);
        pads_.reset();
        SDL_Quit();
    }
    /// Plugs in a virtual pad; returns its joystick handle (for pressing its buttons).
    SDL_Joystick* plug() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        opened_.push_back(j);
        return j;
    }
    void unplug(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    /// Delivers SDL's events to the pads, then runs an input frame.
    void frame() {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) pads_->handleEvent(e);
        input_.beginFrame(1.0f / 60.0f);
    }
    Input input_;
    std::unique_ptr<GameControllers> pads_;
    std::vector<SDL_Joystick*> opened_;
    std::vector<std::string> log_;
    int mappings_ = 0;
};

TEST_F(GameControllersTest, UnpluggingLeavesAnEmptyNameAndReleasesWhatThePadHeld) {
    EXPECT_GT(mappings_, 300) << "the shipped mapping database loads (its Linux entries)";
    SDL_Joystick* first = plug();
    SDL_Joystick* second = plug();
    frame();
    ASSERT_EQ(input_.controllerNames().size(), 2u);
    EXPECT_FALSE(input_.controllerNames()[0].empty());
    EXPECT_FALSE(input_.controllerNames()[1].empty());

    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame();
    EXPECT_TRUE(input_.gamepad(0).held.test(static_cast<int>(GamepadButton::A)));
    EXPECT_FLOAT_EQ(input_.gamepad(0).axes[static_cast<int>(GamepadAxis::LeftX)], 1.0f);
    EXPECT_TRUE(input_.getKey(KeyCode::JoystickButton0));

    unplug(first);  // the second pad's device index drops from 1 to 0
    frame();
    ASSERT_EQ(input_.controllerNames().size(), 2u);
    EXPECT_EQ(input_.controllerNames()[0], "");
    EXPECT_FALSE(input_.controllerNames()[1].empty());
    frame();
    EXPECT_FALSE(input_.gamepad(0).held.any());
    EXPECT_FLOAT_EQ(input_.gamepad(0).axes[static_cast<int>(GamepadAxis::LeftX)], 0.0f);
    EXPECT_FALSE(input_.getKey(KeyCode::JoystickButton0));

    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    frame();
    EXPECT_TRUE(input_.gamepad(1).held.test(static_cast<int>(GamepadButton::B))) << "still the second slot";
    EXPECT_FALSE(input_.gamepad(0).held.any());

    plug();  // a new pad takes the empty slot
    frame();
    EXPECT_EQ(pads_->connectedCount(), 2);
    EXPECT_FALSE(input_.controllerNames()[0].empty());
}

TEST_F(GameControllersTest, ThePlayersOwnMappingFileWinsOverTheShippedOne) {
    // The shipped file maps this pad as "8BitDo 64"; the player's file renames it.
    const char* guid = "03000000c82d00001930000011010000";
    const std::string file = ::testing::TempDir() + "own_mappings.txt";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "%s,Own Pad,a:b1,b:b0,platform:Linux,\n", guid);
    std::fclose(f);
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", file.c_str(), 1);
    pads_->start(DEEPLIGHT_SOURCE_DIR "/content");
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Own Pad"), std::string::npos) << mapping;
    SDL_free(mapping);
}

TEST_F(GameControllersTest, SticksReadWithYUpAndTriggersFromZero) {
    EXPECT_FLOAT_EQ(GameControllers::axisValue(SDL_CONTROLLER_AXIS_LEFTY, -32768), 1.0f);  // pushed up
    EXPECT_FLOAT_EQ(GameControllers::axisValue(SDL_CONTROLLER_AXIS_LEFTY, 32767), -1.0f);
    EXPECT_FLOAT_EQ(GameControllers::axisValue(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1.0f);
    EXPECT_FLOAT_EQ(GameControllers::axisValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), 1.0f);
    EXPECT_FLOAT_EQ(GameControllers::axisValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), 0.0f);
}

}  // namespace
}  // namespace deeplight
