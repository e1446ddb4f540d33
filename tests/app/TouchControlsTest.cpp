// On-screen touch controls: hidden until a touch, then driving the virtual
// input's actions; a finger elsewhere is the pointer; keys hide them again.
#include <gtest/gtest.h>

#include <vector>

#include "app/TouchControls.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {
namespace {

// Feeds made-up fingers to TouchControls frame by frame and reads the result from the virtual
// input's actions and from Input's keys and pointer. A frame first updates the controls, then
// begins the frame on Input and on VirtualInput, so presses and releases show up as that frame's
// edges. A finger is known by its id: leaving it out of the next list lifts it. Button centres
// come from the static layout, so these tests hold only while touch_ keeps its default
// arrangement.
class TouchControlsTest : public ::testing::Test {
protected:
    Vec2 centreOf(TouchControl c) const {
        for (const auto& l : TouchControls::layout())
            if (l.control == c) return l.center;
        return {};
    }
    /// One frame with these fingers down.
    void frame(const std::vector<TouchPoint>& fingers) {
        touch_.update(fingers, virtual_, &input_);
        input_.beginFrame(1.0f / 60.0f);
        virtual_.beginFrame();
    }
    // Declared before virtual_, which is built from a reference to it; members are constructed in
    // this order.
    Input input_;
    VirtualInput virtual_{input_};
    TouchControls touch_;
};

TEST_F(TouchControlsTest, ControlsAppearWithTheFirstTouchAndDriveTheActions) {
    input_.setKey(KeyCode::RightArrow, true);
    frame({});
    EXPECT_FALSE(touch_.visible());
    EXPECT_FLOAT_EQ(virtual_.axisRaw("Horizontal"), 1.0f) << "without touch the keyboard answers";

    // The key is let go before the fingers land, so the -1 below can only come from the touch
    // arrow.
    input_.setKey(KeyCode::RightArrow, false);
    frame({{1, centreOf(TouchControl::Left)}, {2, centreOf(TouchControl::Jump)}});
    EXPECT_TRUE(touch_.visible());
    EXPECT_TRUE(virtual_.touchControlsActive());
    EXPECT_FLOAT_EQ(virtual_.axisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(virtual_.buttonDown("Jump"));
    EXPECT_TRUE(touch_.isPressed(TouchControl::Left));

    // Finger 2 is missing from this list, which releases Jump, while finger 1 slides 100 pixels
    // off the arrow's centre and finger 3 lands on Dash.
    frame({{1, centreOf(TouchControl::Left) + Vec2{0.0f, -100.0f}}, {3, centreOf(TouchControl::Dash)}});
    EXPECT_TRUE(virtual_.buttonUp("Jump"));
    EXPECT_TRUE(virtual_.buttonDown("Dashh"));
    EXPECT_FLOAT_EQ(virtual_.axisRaw("Horizontal"), -1.0f) << "a thumb a little off the arrow still presses it";

    frame({{4, centreOf(TouchControl::Left)}, {5, centreOf(TouchControl::Right)}});
    EXPECT_FLOAT_EQ(virtual_.axisRaw("Horizontal"), 0.0f) << "both arrows cancel out";

    frame({{6, centreOf(TouchControl::Use)}, {7, centreOf(TouchControl::Pause)}});
    EXPECT_TRUE(virtual_.buttonDown("Use"));
    EXPECT_TRUE(input_.getKey("escape")) << "pause holds Escape, which opens the pause menu";
    frame({});
    EXPECT_FALSE(input_.getKey(KeyCode::Escape));
}

TEST_F(TouchControlsTest, AFingerOffTheControlsIsThePointer) {
    frame({{1, {900.0f, 400.0f}}, {2, centreOf(TouchControl::Jump)}});
    ASSERT_TRUE(touch_.pointerTouch().has_value());
    EXPECT_EQ(input_.pointerPosition(), (Vec2{900.0f, 400.0f}));
    EXPECT_TRUE(input_.pointerPressed());
    // Only the pointer's finger lifts. The release must keep its last position, or a click would
    // end somewhere else.
    frame({{2, centreOf(TouchControl::Jump)}});
    EXPECT_TRUE(input_.pointerReleased());
    EXPECT_EQ(input_.pointerPosition(), (Vec2{900.0f, 400.0f})) << "let go where it was";
}

TEST_F(TouchControlsTest, KeyboardUseHidesThemAndTheKeysAnswerAgain) {
    frame({{1, centreOf(TouchControl::Right)}});
    ASSERT_TRUE(touch_.visible());
    // Hiding needs the virtual input too, because its touch mode has to end before the keyboard
    // can drive the axis again.
    touch_.hide(virtual_);
    input_.setKey(KeyCode::LeftArrow, true);
    frame({});
    EXPECT_FALSE(touch_.visible());
    EXPECT_FALSE(virtual_.touchControlsActive());
    EXPECT_FLOAT_EQ(virtual_.axisRaw("Horizontal"), -1.0f);
}

TEST_F(TouchControlsTest, ReplaysDriveTheVirtualInputButNotTheKeys) {
    // With a null Input the controls still update but have no keys to set. The frame is begun by
    // hand here because frame() passes input_ every time.
    touch_.update(std::vector<TouchPoint>{{1, centreOf(TouchControl::Pause)}}, virtual_, nullptr);
    input_.beginFrame(1.0f / 60.0f);
    virtual_.beginFrame();
    EXPECT_TRUE(touch_.isPressed(TouchControl::Pause));
    EXPECT_FALSE(input_.getKey(KeyCode::Escape)) << "the replay's own input frame carries the key";
}

}  // namespace
}  // namespace deeplight
