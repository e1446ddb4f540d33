// Keyboard and pad navigation over the UI: moving by the layout, the button a
// panel opens on, Escape back, modal panels, and canvases that take the
// pointer only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/PlatformModelTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiNavigation.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

/// A box of `size` centred at `centre` (canvas units, y up).
NavItem at(Vec2 centre, Vec2 size = {300, 76}) { return {Rect2D{centre - size * 0.5f, size}}; }

// The options page: three toggles in a column on the right, a 3x3 grid of
// languages, a wide Back button under it.
enum : std::size_t { kSound, kFull, kGrain, kEn, kPl, kRu, kPt, kFr, kIt, kZh, kJa, kKo, kBack };
// The order must match the enum above, because navigate works in indexes into this list. Grid rows
// are 90 apart with buttons 76 high, and columns 330 apart with buttons 300 wide, so neighbours do
// not touch. The toggles span x 1130 to 1390 and overlap only the right grid column, while Back
// spans 700 to 1220 and overlaps all three, centred on the middle one.
const std::vector<NavItem> kOptions{
    at({1260, 870}, {260, 84}), at({1260, 770}, {260, 84}), at({1260, 670}, {260, 84}),
    at({630, 410}), at({960, 410}), at({1290, 410}),
    at({630, 320}), at({960, 320}), at({1290, 320}),
    at({630, 230}), at({960, 230}), at({1290, 230}),
    at({960, 110}, {520, 84}),
};

// Both ends are indexes into kOptions. Equal ends mean that the move must leave the selection
// where it is.
struct NavCase {
    std::size_t from;
    NavDirection direction;
    std::size_t to;
    const char* why;
};

TEST(UiNavigation, MovesByRowsAndColumnsAndWrapsAtTheEdges) {
    using D = NavDirection;
    // Wrapping sideways stays within the row, so Left from kFull has nowhere to go: the grid's
    // highest row reaches y 448 and the toggle starts at 728. Wrapping downwards goes to the
    // topmost item, so Back leads to kSound and not to the grid right above it.
    const NavCase cases[] = {
        {kEn, D::Right, kPl, "right: the next column of the same row"},
        {kRu, D::Right, kEn, "right of the last column wraps to the first of the row"},
        {kPt, D::Left, kIt, "left of the first column wraps to the last of the row"},
        {kPl, D::Down, kFr, "down: the same column, next row"},
        {kJa, D::Down, kBack, "the last row leads down to the wide button under it"},
        {kBack, D::Up, kJa, "up from the wide button: the column straight above"},
        {kSound, D::Down, kFull, "a column of toggles"},
        {kGrain, D::Down, kRu, "from the toggles down to the grid's column under them"},
        {kBack, D::Down, kSound, "down from the bottom wraps to the top"},
        {kSound, D::Up, kBack, "up from the top wraps to the bottom"},
        {kFull, D::Left, kFull, "nothing to the left and nothing behind on its row: it stays"},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(navigate(kOptions, c.from, c.direction), c.to);
    }
}

TEST(UiNavigation, ButtonsWithoutALayoutStepThroughTheirOrder) {
    // Three identical boxes give no direction to go by, so the index decides: Down and Right step
    // forward, Up steps back, and both ends wrap.
    const std::vector<NavItem> stacked(3, at({0, 0}));
    EXPECT_EQ(navigate(stacked, 0, NavDirection::Down), 1u);
    EXPECT_EQ(navigate(stacked, 2, NavDirection::Right), 0u);
    EXPECT_EQ(navigate(stacked, 0, NavDirection::Up), 2u);
}

// The target that the test buttons click. Each operation appends its own name, so calls shows
// which buttons fired, how often and in what order.
struct Clicks : Component {
    std::vector<std::string> calls;
    void a() { calls.push_back("a"); }
    void b() { calls.push_back("b"); }
    void back() { calls.push_back("back"); }
    // A button holds its operation as a string, so the methods must be published under the names
    // that the tests give to button().
    static void describe(TypeBuilder<Clicks>& t) {
        t.operation("a", &Clicks::a).operation("b", &Clicks::b).operation("back", &Clicks::back);
    }
};

// One canvas and one click target, which the tests fill with panels and buttons. Input goes in
// through the engine's Input and takes effect when a frame is stepped; results are read from the
// canvas's selection and the recorded calls.
class CanvasNavigation : public test::SceneFixture {
protected:
    CanvasNavigation() {
        registerPlatformModelTypes(ComponentRegistry::global());
        ComponentRegistry::global().add<Clicks>("UiNavTestClicks");
        engine().input().setScreenSize({1920, 1080});
        clicks = &make("target").addComponent<Clicks>();
        canvasObject = &make("canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }
    // The anchor is the parent's lower left corner, so centre is measured from there. The button
    // is wired to the shared Clicks object by the operation's name.
    UIButton& button(SceneObject& parent, const char* name, Vec2 centre, const char* op) {
        SceneObject& o = make(name, &parent);
        o.addComponent<UIRect>().place({0, 0}, centre, {300, 80});
        auto& b = o.addComponent<UIButton>();
        b.target = &clicks->object();
        b.operation = op;
        return b;
    }
    // The object gets no UIRect, so it fills the canvas and its buttons' positions are canvas
    // positions. A panel made with active false stays closed until the test activates it.
    UIPanel& panel(const char* name, bool active = true) {
        SceneObject& o = make(name, canvasObject);
        auto& p = o.addComponent<UIPanel>();
        o.setActive(active);
        return p;
    }
    // Press and release each get a frame of their own, so a later tap of the same key is seen as a
    // new press and not as one long hold.
    void tap(KeyCode key) {
        engine().input().setKey(key, true);
        step();
        engine().input().setKey(key, false);
        step();
    }

    Clicks* clicks = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasNavigation, APanelOpensOnItsFirstClickableButtonAndEscapeClicksItsCancel) {
    UIPanel& main = panel("main");
    UIButton& hiddenFirst = button(main.object(), "continue", {0, 100}, "a");
    UIButton& second = button(main.object(), "new game", {0, 0}, "b");
    hiddenFirst.object().setActive(false);
    // The inactive button stands first in the list on purpose: the panel has to pass over it and
    // take the next entry.
    main.firstSelected = {&hiddenFirst.object(), &second.object()};
    UIPanel& options = panel("options", false);
    UIButton& toggle = button(options.object(), "toggle", {0, 100}, "a");
    UIButton& back = button(options.object(), "back", {0, -100}, "back");
    options.firstSelected = {&toggle.object()};
    options.cancel = &back.object();
    step();
    EXPECT_EQ(canvas->selected(), &second) << "the first of its list that can be clicked";

    tap(KeyCode::Escape);
    EXPECT_TRUE(clicks->calls.empty()) << "the main panel has no cancel";

    // One panel closes and the other opens before the same step, so the canvas must drop the old
    // selection and pick the new one within a single frame.
    main.object().setActive(false);
    options.object().setActive(true);
    step();
    EXPECT_EQ(canvas->selected(), &toggle) << "a panel that opens selects its first button";
    tap(KeyCode::Escape);
    EXPECT_EQ(clicks->calls, std::vector<std::string>{"back"});
    // Clicks only records, so the options panel is still open and its cancel can be clicked again.
    // Emptying the list makes sure that the next entry comes from the pad.
    clicks->calls.clear();
    engine().input().controllerConnected(0, "Pad");
    engine().input().setGamepadButton(0, GamepadButton::B, true);
    step();
    EXPECT_EQ(clicks->calls, std::vector<std::string>{"back"}) << "the pad's B goes back too";
}

TEST_F(CanvasNavigation, AModalPanelKeepsTheSelectionAndThePointerToItself) {
    UIButton& under = button(*canvasObject, "under", {960, 540}, "a");
    canvas->firstSelected = &under.object();
    UIPanel& question = panel("question", false);
    question.modal = true;
    UIButton& yes = button(question.object(), "yes", {760, 240}, "a");
    UIButton& no = button(question.object(), "no", {1160, 240}, "b");
    question.firstSelected = {&no.object()};
    question.cancel = &no.object();
    // The question is still closed, so the canvas's own firstSelected applies.
    step();
    EXPECT_EQ(canvas->selected(), &under);

    question.object().setActive(true);
    step();
    EXPECT_EQ(canvas->selected(), &no) << "the question opens on its safe answer";
    // Both answers sit at y 240, so up and down have only the button under the question to go to,
    // and that one is shut out.
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow}) tap(k);
    EXPECT_EQ(canvas->selected(), &yes) << "up and down find nothing else; left goes to yes";
    EXPECT_EQ(canvas->buttonAt({960, 540}, {1920, 1080}), nullptr) << "the button under the question is out of reach";
    // The selection is on yes, which would record "a". Getting "b" shows that Escape clicks the
    // panel's cancel and not the selected button.
    tap(KeyCode::Escape);
    EXPECT_EQ(clicks->calls, std::vector<std::string>{"b"});
}

TEST_F(CanvasNavigation, FieldsChangedWithoutTheSceneChangingShapeCountAtTheNextFrame) {
    // The canvas keeps its panels and buttons until the scene's shape
    // changes; what their fields say is read every frame.
    UIPanel& main = panel("main");
    UIButton& later = button(main.object(), "later", {0, 100}, "a");
    UIButton& first = button(main.object(), "first", {0, 0}, "b");
    later.interactable = false;
    first.interactable = false;
    // Both orders are set, so the canvas has candidates from the start; only interactable keeps it
    // from choosing one.
    later.selectionOrder = 0;
    first.selectionOrder = 1;
    step();
    EXPECT_EQ(canvas->selected(), nullptr) << "nothing can be clicked";
    first.interactable = true;
    step();
    EXPECT_EQ(canvas->selected(), &first) << "a button made clickable by its field is found";
    later.interactable = true;
    first.interactable = false;
    step();
    EXPECT_EQ(canvas->selected(), &later) << "the selection moves off one that stopped being clickable";

    UIButton& outside = button(*canvasObject, "outside", {900, 500}, "a");
    // The new button changes the scene's shape, and this frame lets the canvas take it in before
    // it is selected.
    step();
    canvas->select(&outside);
    main.modal = true;  // a field, not a change of shape
    step();
    EXPECT_EQ(canvas->modalPanel(), &main);
    // The selection was on the button outside. Of the panel's two buttons only this one is still
    // interactable, so it is the one that must be chosen.
    EXPECT_EQ(canvas->selected(), &later) << "a panel made modal takes the selection into itself";
}

TEST_F(CanvasNavigation, ACanvasOfPointerButtonsSelectsNothingAndIgnoresReturnAndArrows) {
    // Nothing is named as firstSelected and selectionOrder keeps its default, so the arrow has no
    // button to start from and Return has none to click.
    button(*canvasObject, "pause", {800, 450}, "a");
    step();
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::Return}) tap(k);
    EXPECT_EQ(canvas->selected(), nullptr);
    EXPECT_TRUE(clicks->calls.empty()) << "Return in play must not press the on-screen pause button";
}

TEST_F(CanvasNavigation, HeldNavigationLeavesTheKeysAlone) {
    UIButton& a = button(*canvasObject, "a", {0, 100}, "a");
    button(*canvasObject, "b", {0, 0}, "b");
    canvas->firstSelected = &a.object();
    step();
    // A hold keeps the selection but drops the keys pressed meanwhile.
    canvas->holdNavigation(true);
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::Return}) tap(k);
    EXPECT_EQ(canvas->selected(), &a);
    EXPECT_TRUE(clicks->calls.empty());
    canvas->holdNavigation(false);
    // Return clicks the first button, so neither the Down nor the Return from the hold was saved
    // up and played back.
    tap(KeyCode::Return);
    EXPECT_EQ(clicks->calls, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace deeplight
