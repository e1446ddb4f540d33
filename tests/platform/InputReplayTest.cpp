// A replay records what was fed to the input before each frame; playing it
// back in another engine gives the very same readings, frame for frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Plays a scripted session into the fixture's engine, captures the input of each frame as JSON,
// then applies the captures to a second Engine and compares the Readings of both, frame by frame.
// In both runs input goes in first, then one frame passes, then read() takes the snapshot. A
// second test sends a single InputFrame through JSON and back and checks that malformed ones are
// refused.
struct Readings {
    bool jumpDown, jumpHeld, jumpUp, dashDown, spaceUp, anyDown, pointerDown;
    float horizontal, horizontalRaw;
    std::vector<std::string> controllers;
    std::optional<KeyEvent> keyEvent;
    bool operator==(const Readings&) const = default;
};

// The values are matched to the fields of Readings by position. Most are bools, so two in the
// wrong order would still compile.
Readings read(const Input& in) {
    return {in.buttonDown("Jump"), in.button("Jump"),        in.buttonUp("Jump"),
            in.buttonDown("Dashh"), in.getKeyUp(KeyCode::Space), in.anyKeyDown(),
            in.pointerPressed(),    in.axisValue("Horizontal"), in.axisRaw("Horizontal"),
            in.controllerNames(),   in.lastKeyEvent()};
}

class InputReplayTest : public test::SceneFixture {};

TEST_F(InputReplayTest, RecordedFramesPlayBackToTheSameReadings) {
    // A little session: walking, a tap of jump between frames, a pad that comes and goes, a click.
    const std::vector<std::function<void(Input&)>> session = {
        [](Input& i) { i.setKey(KeyCode::D, true); },
        [](Input&) {},
        [](Input& i) { i.setKey(KeyCode::Space, true); i.setKey(KeyCode::Space, false); },
        [](Input& i) { i.controllerConnected(0, "Pad"); i.setGamepadAxis(0, GamepadAxis::LeftX, -0.7f); },
        [](Input& i) { i.setKey(KeyCode::D, false); i.setGamepadButton(0, GamepadButton::X, true); },
        [](Input& i) { i.controllerDisconnected(0); },
        [](Input& i) { i.setScreenSize({800, 600}); i.setPointer({10, 20}, true); },
        [](Input& i) { i.setPointer({11, 21}, false); },
        [](Input&) {},
    };
    std::vector<nlohmann::json> recorded;
    std::vector<Readings> live;
    for (const auto& feed : session) {
        feed(engine().input());
        // Has to come after the feed and before step(). A key tapped in between is already up
        // again here, so the capture must carry the press as well as the held state.
        recorded.push_back(engine().input().capture().toJson());  // what the recorder writes
        step();
        live.push_back(read(engine().input()));
    }

    EngineConfig config;
    config.echoLog = false;
    Engine replay(config);
    for (std::size_t f = 0; f < recorded.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        InputFrame frame;
        std::string error;
        // Writing the JSON out as text and parsing it again brings in whatever a recording would
        // lose on its way through a file.
        ASSERT_TRUE(InputFrame::fromJson(nlohmann::json::parse(recorded[f].dump()), frame, error)) << error;
        replay.input().apply(frame);
        // axisValue() eases with time, so the replay has to advance by the same frame length as
        // the live run to give equal values.
        replay.advanceFrame(kFrameSec);
        EXPECT_TRUE(read(replay.input()) == live[f]);
    }
    // Two engines that both read nothing would match as well, so these last checks make sure the
    // session really moved something.
    EXPECT_TRUE(live[2].jumpDown) << "the tap was recorded";
    EXPECT_EQ(live[3].horizontalRaw, 1.0f) << "a held key beats the stick";
    // D was let go before this frame, and the stick, still at -0.7 from the frame before, takes
    // over.
    EXPECT_TRUE(live[4].horizontalRaw < 0.0f);
}

TEST_F(InputReplayTest, FrameJsonRoundTripAndBadFrames) {
    InputFrame f;
    f.keysHeld.set(static_cast<std::size_t>(KeyCode::LeftArrow));
    f.keysDown.set(static_cast<std::size_t>(KeyCode::Z));
    f.pads[2].connected = true;
    f.pads[2].name = "Pad";
    f.pads[2].held.set(static_cast<std::size_t>(GamepadButton::Start));
    f.pads[2].axes[static_cast<std::size_t>(GamepadAxis::RightTrigger)] = 0.25f;
    // Slots count from 0, so a pad in slot 2 means three slots seen.
    f.padSlotsSeen = 3;
    f.pointer = {3, 4};
    f.lastKeyEvent = KeyEvent{KeyCode::Z, true};
    InputFrame back;
    std::string error;
    ASSERT_TRUE(InputFrame::fromJson(f.toJson(), back, error)) << error;
    EXPECT_TRUE(back == f);

    // All of these parse as JSON, so the refusal comes from fromJson(): an unknown key, a slot out
    // of range, a pointer with one coordinate, text for a bool, a key event without its state, and
    // a list in place of the object.
    for (const char* bad : {R"({"held": ["Spcae"]})", R"({"pads": [{"slot": 9}]})", R"({"pointer": [1]})",
                            R"({"pads": [{"slot": 0, "connected": "yes"}]})", R"({"keyEvent": {"key": "Q"}})", "[]"}) {
        EXPECT_FALSE(InputFrame::fromJson(nlohmann::json::parse(bad), back, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace deeplight
