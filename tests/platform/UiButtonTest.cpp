// Buttons call a named operation through the registry; the canvas turns
// pointer clicks and keyboard/pad navigation into those calls.
#include <gtest/gtest.h>

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/PlatformModelTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Tests buttons from the call they make to the input that triggers it. A button holds a target
// object, an operation name and an argument, and click() looks the name up among the operations
// the target's components registered through describe(). The canvas tests set pointer, key or pad
// state on Input and then call step(), which lets the canvas find the button and click it. The
// target components only store what they received, so each test can tell which button fired and
// with what value.
struct MenuTarget : Component {
    int level = -1;
    std::string language;
    int plainCalls = 0;
    void setLevel(int n) { level = n; }
    void setLanguage(const std::string& l) { language = l; }
    void plain() { ++plainCalls; }
    static void describe(TypeBuilder<MenuTarget>& t) {
        t.operation("setLevel", &MenuTarget::setLevel)
            .operation("setLanguage", &MenuTarget::setLanguage)
            .operation("plain", &MenuTarget::plain);
    }
};

// Offers "plain" under the same name as MenuTarget, so that one call can reach two components of
// one object.
struct OtherTarget : Component {
    int plainCalls = 0;
    void plain() { ++plainCalls; }
    static void describe(TypeBuilder<OtherTarget>& t) { t.operation("plain", &OtherTarget::plain); }
};

class UiButtonTest : public test::SceneFixture {
protected:
    UiButtonTest() {
        registerPlatformModelTypes(ComponentRegistry::global());
        ComponentRegistry::global().add<MenuTarget>("UiTestMenuTarget");
        ComponentRegistry::global().add<OtherTarget>("UiTestOtherTarget");
        // At this size one canvas pixel is one screen pixel, so the tests only have to flip y.
        engine().input().setScreenSize({1920, 1080});
    }
    Input& in() { return engine().input(); }
    /// A 200x100 button centred at (x, y) of the canvas (reference pixels, y up).
    UIButton& button(SceneObject& canvas, const char* name, Vec2 centre, int order = 0) {
        SceneObject& o = make(name, &canvas);
        // Placed from the canvas's lower left corner: a centre of (500, 500) covers x 400 to 600
        // and y 450 to 550.
        o.addComponent<UIRect>().place({0, 0}, centre, {200, 100});
        auto& b = o.addComponent<UIButton>();
        b.selectionOrder = order;
        return b;
    }
    // Press and release each get their own step(), so the canvas sees the pointer held for a frame
    // before it is let go at the same point.
    void clickAt(Vec2 screenPx) {
        in().setPointer(screenPx, true);
        step();
        in().setPointer(screenPx, false);
        step();
    }
    // The second step() leaves the key up, so that a later pressKey() is a fresh press.
    void pressKey(KeyCode key) {
        in().setKey(key, true);
        step();
        in().setKey(key, false);
        step();
    }
};

TEST_F(UiButtonTest, ClickCallsTheNamedOperationWithItsArgument) {
    SceneObject& menu = make("menu");
    auto& target = menu.addComponent<MenuTarget>();
    SceneObject& b = make("button");
    auto& button = b.addComponent<UIButton>();
    // The target is the object and not the component; the operation is looked up on what the
    // object carries.
    button.target = &menu;
    button.operation = "setLevel";
    button.argument = 7;
    EXPECT_TRUE(button.click());
    EXPECT_EQ(target.level, 7);

    // The argument's type has to suit the operation: setLevel took an int, and this one takes a
    // string.
    button.operation = "setLanguage";
    button.argument = std::string("pl");
    EXPECT_TRUE(button.click());
    EXPECT_EQ(target.language, "pl");

    button.interactable = false;
    EXPECT_FALSE(button.click());
    button.interactable = true;

    // Emptied first, so the name found below must come from this click.
    engine().log().clear();
    button.operation = "nowaGraa";
    EXPECT_FALSE(button.click());
    EXPECT_TRUE(engine().log().contains("nowaGraa")) << "a missing operation is logged";
}

TEST_F(UiButtonTest, ComponentNameLimitsTheCallAndSetActiveSwitchesTheTarget) {
    SceneObject& target = make("panel");
    auto& a = target.addComponent<MenuTarget>();
    auto& other = target.addComponent<OtherTarget>();
    auto& button = make("b").addComponent<UIButton>();
    button.target = &target;
    button.operation = "plain";
    EXPECT_TRUE(button.click());
    // One call on each of the two components makes 1 + 1 = 2.
    EXPECT_EQ(a.plainCalls + other.plainCalls, 2) << "without a class name every component answers";
    // This is the name given to the registry, not the C++ type name. MenuTarget stays at 1 and
    // OtherTarget goes to 2.
    button.component = "UiTestOtherTarget";
    EXPECT_TRUE(button.click());
    EXPECT_EQ(a.plainCalls, 1);
    EXPECT_EQ(other.plainCalls, 2);

    button.component.clear();
    // Neither component registers this operation; it acts on the target object itself, with the
    // argument as the new state.
    button.operation = UIButton::kSetActiveOperation;
    button.argument = false;
    EXPECT_TRUE(button.click());
    EXPECT_FALSE(target.activeSelf());
    button.argument = true;
    EXPECT_TRUE(button.click()) << "an inactive target can be switched back on";
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(UiButtonTest, PointerClickHitsTheTopmostButtonAndADraggedOffPressClicksNothing) {
    SceneObject& canvasObject = make("canvas");
    canvasObject.addComponent<Canvas>();
    auto& target = make("target").addComponent<MenuTarget>();
    UIButton& lower = button(canvasObject, "lower", {500, 500});
    // The lower button covers x 400 to 600 and this one 450 to 650. So x 520 hits both, 420 only
    // the lower and 620 only the upper.
    UIButton& upper = button(canvasObject, "upper", {550, 500});  // overlaps, drawn later
    for (UIButton* b : {&lower, &upper}) {
        b->target = &target.object();
        b->operation = "setLevel";
    }
    lower.argument = 1;
    upper.argument = 2;
    step();

    clickAt({520, 1080 - 500});  // screen y runs down
    EXPECT_EQ(target.level, 2) << "the button drawn on top takes the click";
    clickAt({420, 1080 - 500});
    EXPECT_EQ(target.level, 1);

    // Set back to a value neither button sends, so that a stray click would show.
    target.level = -1;
    in().setPointer({420, 580}, true);
    step();
    EXPECT_TRUE(lower.isPressed());
    // The pointer is let go far from both buttons, so the press that began on the lower one must
    // end without a call.
    in().setPointer({1500, 100}, false);
    step();
    EXPECT_EQ(target.level, -1) << "let go off the button: no click";
    EXPECT_FALSE(lower.isPressed());

    upper.interactable = false;
    // Only the disabled button lies at x 620, so no button underneath could take the click
    // instead.
    clickAt({620, 580});
    EXPECT_EQ(target.level, -1) << "a button that is not interactable takes no click";
}

TEST_F(UiButtonTest, DrawnStatesShowTheirPicturesInsteadOfTintAndFrame) {
    SceneObject& canvasObject = make("canvas");
    canvasObject.addComponent<Canvas>();
    UIButton& drawn = button(canvasObject, "drawn", {500, 500});
    drawn.selectedSprite = SpriteId{"ui_button_selected"};
    drawn.pressedSprite = SpriteId{"ui_button_pressed"};
    // Has no pressed picture on purpose, to test what a press falls back to.
    UIButton& onlySelected = button(canvasObject, "onlySelected", {500, 800});
    onlySelected.selectedSprite = SpriteId{"ui_button_selected"};
    UIButton& tinted = button(canvasObject, "tinted", {1200, 500});
    step();
    // Without a state picture the button gives "own", meaning that the image keeps its own sprite.
    const auto shown = [](const UIButton& b) { return b.stateSprite() ? b.stateSprite()->name : std::string("own"); };

    EXPECT_EQ(shown(drawn), "own") << "at rest the image's own picture";
    in().setPointer({500, 1080 - 500}, true);  // held down on it
    step();
    ASSERT_TRUE(drawn.isPressed());
    EXPECT_EQ(shown(drawn), "ui_button_pressed");
    EXPECT_EQ(drawn.tint(), drawn.normalColor) << "the picture shows the state: no darkening on top";
    EXPECT_EQ(drawn.outline().a, 0.0f) << "nor a frame";
    // The pointer is released but stays on the button, which leaves it hovered and no longer
    // pressed.
    in().setPointer({500, 1080 - 500}, false);
    step();
    EXPECT_EQ(shown(drawn), "ui_button_selected") << "under the pointer";

    in().setPointer({500, 1080 - 800}, true);
    step();
    EXPECT_EQ(shown(onlySelected), "ui_button_selected") << "pressed without a pressed picture shows the selected one";
    // The pointer is still held from the previous button. It is let go over this one first, so
    // that the next press begins here.
    in().setPointer({1200, 1080 - 500}, false);
    step();
    in().setPointer({1200, 1080 - 500}, true);
    step();
    EXPECT_EQ(shown(tinted), "own");
    EXPECT_EQ(tinted.tint(), tinted.pressedColor) << "a button without pictures is tinted as before";

    // No step() is needed: the picture and the tint follow the field at once.
    drawn.interactable = false;
    EXPECT_EQ(shown(drawn), "own");
    EXPECT_EQ(drawn.tint(), drawn.disabledColor) << "a disabled button is dimmed whatever its pictures";
}

TEST_F(UiButtonTest, HoverFollowsTheTreeUnderAStillPointer) {
    // The canvas keeps its hit-test while the pointer stands still: a button
    // switched off, on or made unclickable under it must still change the hover.
    SceneObject& canvasObject = make("canvas");
    canvasObject.addComponent<Canvas>();
    UIButton& lower = button(canvasObject, "lower", {500, 500});
    UIButton& upper = button(canvasObject, "upper", {550, 500});
    // This point lies inside both buttons. The pointer is not moved again in this test, so each
    // later change of hover comes from the tree or a field.
    in().setPointer({520, 1080 - 500}, false);
    step();
    EXPECT_TRUE(upper.isHovered());
    EXPECT_FALSE(lower.isHovered());

    upper.object().setActive(false);
    step();
    EXPECT_TRUE(lower.isHovered()) << "the one below shows once the top one is gone";
    upper.object().setActive(true);
    step();
    EXPECT_TRUE(upper.isHovered());
    EXPECT_FALSE(lower.isHovered());

    upper.interactable = false;  // a field, not a switch: the hovered one is checked every frame
    step();
    EXPECT_TRUE(lower.isHovered());
    // Covers x 420 to 620 and was made last, so it lies above the lower button, which held the
    // hover until now.
    UIButton& added = button(canvasObject, "added", {520, 500});  // a new one on top
    step();
    EXPECT_TRUE(added.isHovered());
    EXPECT_FALSE(lower.isHovered());
}

TEST_F(UiButtonTest, ClickWorksOnAnyScreenSizeThroughTheCanvasScale) {
    // Half of 1920x1080 in each direction, which gives the canvas a scale of 0.5.
    in().setScreenSize({960, 540});
    SceneObject& canvasObject = make("canvas");
    canvasObject.addComponent<Canvas>();
    auto& target = make("target").addComponent<MenuTarget>();
    UIButton& b = button(canvasObject, "b", {1700, 900});
    b.target = &target.object();
    b.operation = "plain";
    step();
    // The centre (1700, 900) scales to (850, 450) counted from the bottom, which is y 540 - 450 =
    // 90 on the screen.
    clickAt({850, 540 - 450});
    EXPECT_EQ(target.plainCalls, 1);
}

TEST_F(UiButtonTest, KeyboardNavigationFollowsSelectionOrderAndSubmitClicks) {
    SceneObject& canvasObject = make("canvas");
    auto& canvas = canvasObject.addComponent<Canvas>();
    auto& target = make("target").addComponent<MenuTarget>();
    // Made in the order third, first, second, so that creation order cannot pass for selection
    // order.
    UIButton& third = button(canvasObject, "third", {100, 100}, 3);
    UIButton& first = button(canvasObject, "first", {100, 300}, 1);
    UIButton& second = button(canvasObject, "second", {100, 200}, 2);
    int n = 0;
    for (UIButton* b : {&first, &second, &third}) {
        b->target = &target.object();
        b->operation = "setLevel";
        // Counts up in selection order, so the level received tells which button was submitted: 1,
        // 2 or 3.
        b->argument = ++n;
    }
    // Gives the navigation its starting point; the selection is in place after one step().
    canvas.firstSelected = &first.object();
    step();
    EXPECT_EQ(canvas.selected(), &first);
    pressKey(KeyCode::DownArrow);
    EXPECT_EQ(canvas.selected(), &second);
    EXPECT_TRUE(second.isSelected());
    EXPECT_FALSE(first.isSelected());
    pressKey(KeyCode::Return);
    EXPECT_EQ(target.level, 2);

    // The hidden button is the selected one. The S key then brings the selection to the first
    // button, not onward to the third.
    second.object().setActive(false);
    pressKey(KeyCode::S);
    EXPECT_EQ(canvas.selected(), &first) << "a hidden button is skipped";
    pressKey(KeyCode::UpArrow);
    // Going up from the first button wraps to the end of the order, which is the third.
    EXPECT_EQ(canvas.selected(), &third) << "navigation wraps around";
    // The pad is announced before its button is set. The third button is selected by now, so
    // submitting sends 3.
    in().controllerConnected(0, "Pad");
    in().setGamepadButton(0, GamepadButton::A, true);
    step();
    EXPECT_EQ(target.level, 3) << "pad A submits";
}

TEST_F(UiButtonTest, ArgumentIsReadFromAFileValue) {
    // Reading a field needs a context that can resolve object references. The values here contain
    // none, so this one just reports an error if it is asked.
    struct NoRefs : FieldReadContext {
        SceneObject* resolveObject(const nlohmann::json&, std::string& error) override {
            error = "no objects here";
            return nullptr;
        }
    } ctx;
    auto& b = make("b").addComponent<UIButton>();
    const FieldInfo* field = ComponentRegistry::global().find("UIButton")->findField("argument");
    ASSERT_NE(field, nullptr);
    std::string error;
    // The kind of JSON value decides the argument's type: 3 becomes an int, 0.5 a float, and an
    // array of two numbers a FloatPair, where the whole number 1 is read as 1.0f.
    const std::pair<const char*, OpArg> values[] = {
        {"null", std::monostate{}}, {"true", true}, {"3", 3}, {"0.5", 0.5f},
        {"\"pl\"", std::string("pl")}, {"[1, 2.5]", FloatPair{1.0f, 2.5f}}};
    for (const auto& [text, expected] : values) {
        ASSERT_TRUE(field->read(b, nlohmann::json::parse(text), ctx, error)) << text << ": " << error;
        EXPECT_TRUE(b.argument == expected) << text;
    }
    // A JSON object matches none of the argument's types, so the read has to fail instead of
    // storing something.
    EXPECT_FALSE(field->read(b, nlohmann::json::parse(R"({"x": 1})"), ctx, error));
}

}  // namespace
}  // namespace deeplight
