// The menu's option pages as a player drives them: a page opens in place of
// the options panel, a step button stores and flushes its option and shows
// the new value; on the remapping page a clicked row takes the next key or
// pad button (not the click itself), Escape cancels, a shared key is marked
// on both rows, and a reset brings back the defaults, in the input too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/FlowFixture.h"
#include "flow/LevelRecord.h"
#include "flow/OptionPages.h"
#include "flow/RemapPage.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/PlatformModelTypes.h"
#include "platform/system/RecordingBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Two page components, OptionPages and RemapPage, are driven on a bare canvas, and results are
// read back from label texts, saved preferences and the input's bindings. The constructor builds
// the options panel and a sample button first, hands both to the components, then runs one frame;
// after that the pages' objects can be found by path. Tests mostly open a page, call the handlers
// a click would reach, and feed keys through the input a frame at a time. Rows are addressed by
// index, both in the handler calls and in the object names.
class OptionPagesTest : public FlowFixture {
protected:
    OptionPagesTest() {
        RecordingBackend::install(engine());
        registerPlatformModelTypes(ComponentRegistry::global());
        SceneObject& canvasObject = make("Canvas");
        canvas = &canvasObject.addComponent<Canvas>();
        options = &make("Options", &canvasObject);
        options->addComponent<UIPanel>();
        SceneObject& look = make("Look", &canvasObject);
        // The 0.5 red here and the 0.9 green below are marker values: a page button showing them
        // must have copied this button's look.
        look.addComponent<UIImage>().color = {0.5f, 0.1f, 0.1f, 1.0f};
        auto& lookButton = look.addComponent<UIButton>();
        lookButton.selectedColor = {0.2f, 0.9f, 0.2f, 1.0f};
        // This operation must not travel with the look, or a page button would do the sample
        // button's work instead of its own.
        lookButton.operation = "nothingOfThePages";
        SceneObject& host = make("OptionPages");
        pages = &host.addComponent<OptionPages>();
        pages->optionsPanel = options;
        pages->buttonLook = &look;
        remap = &host.addComponent<RemapPage>();
        remap->optionsPanel = options;
        remap->buttonLook = &look;
        // The panel and look references have to be set before this frame runs. The dressing test
        // finds page and row buttons without opening a page or stepping again.
        step();
    }
    // Splits at the first slash only: "Canvas/OptionPage1/Row5" finds the root "Canvas", then
    // follows "OptionPage1/Row5" below it. A path without a slash yields the root itself, and a
    // missing root yields null.
    SceneObject* at(std::string_view path) {
        const auto slash = path.find('/');
        SceneObject* root = scene().find(path.substr(0, slash));
        return root && slash != std::string_view::npos ? root->findPath(path.substr(slash + 1)) : root;
    }
    // A wrong path or an object without text gives "(none)", so a comparison fails with a readable
    // message instead of dereferencing null.
    std::string label(const char* path) {
        SceneObject* o = at(path);
        return o && o->getComponent<UIText>() ? o->getComponent<UIText>()->text : "(none)";
    }
    // The key is down for one full frame and up for the next, so a later tap of the same key
    // counts as a new press.
    void tap(KeyCode key) {
        engine().input().setKey(key, true);
        step();
        engine().input().setKey(key, false);
        step();
    }
    Canvas* canvas = nullptr;
    SceneObject* options = nullptr;
    OptionPages* pages = nullptr;
    RemapPage* remap = nullptr;
};

// These indices reappear in the object names: 5 is "Row5", 4 is "Key4" and 7 is "Key7". Reordering
// the rows means changing both.
constexpr int kGameSpeedRow = 5;
constexpr int kJump = 4;
constexpr int kAttack = 7;

TEST_F(OptionPagesTest, AStepStoresFlushesAndShowsTheValueAndThePageReplacesTheOptionsPanel) {
    pages->openPage(1);
    step();
    EXPECT_FALSE(options->activeSelf());
    EXPECT_TRUE(at("Canvas/OptionPage1")->activeSelf());
    EXPECT_EQ(label("Canvas/OptionPage1/Row5/Value/Label"), "100 %");
    // Already at 100, the step up must leave 100 stored rather than go beyond it; the step down
    // then takes it to 90.
    pages->stepUp(kGameSpeedRow);
    EXPECT_EQ(prefs().getInt("opt.gameSpeed"), 100) << "the top stays the top";
    pages->stepDown(kGameSpeedRow);
    EXPECT_EQ(prefs().getInt("opt.gameSpeed"), 90);
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    EXPECT_EQ(label("Canvas/OptionPage1/Row5/Value/Label"), "90 %");
    pages->closePage();
    step();
    EXPECT_TRUE(options->activeSelf());
    EXPECT_FALSE(at("Canvas/OptionPage1")->activeSelf());
}

TEST_F(OptionPagesTest, ThePagesButtonsDressLikeTheMenusOwnButAlwaysDoTheirOwnWork) {
    for (const char* path : {"Canvas/Options/Page1", "Canvas/OptionPage1/Row5/Up", "Canvas/OptionPage1/Back",
                             "Canvas/Options/PageBindings", "Canvas/RemapPage/Key4"}) {
        SCOPED_TRACE(path);
        SceneObject* o = at(path);
        ASSERT_NE(o, nullptr);
        EXPECT_FLOAT_EQ(o->getComponent<UIImage>()->color.r, 0.5f);
        EXPECT_FLOAT_EQ(o->getComponent<UIButton>()->selectedColor.g, 0.9f);
        EXPECT_NE(o->getComponent<UIButton>()->operation, "nothingOfThePages");
    }
    EXPECT_EQ(at("Canvas/OptionPage1/Row5/Up")->getComponent<UIButton>()->operation, "stepUp");
}

// Nine records are one more than a page of eight holds. Level n gets a time of n * 1000, shown as
// "n.000", and level 2 alone has a 1 in its last field, which is what earns the asterisk.
TEST_F(OptionPagesTest, StatisticsListFinishedLevelsEightToAPageWithTheAssistMarks) {
    prefs().setInt("ilesmierci", 12);
    for (int level = 1; level <= 9; ++level) {
        const std::string scene = "level" + std::to_string(level);
        improveRecord(prefs(), scene, {level * 1000, level, 0, level == 2 ? 1 : 0});
    }
    pages->openPage(3);
    step();
    EXPECT_NE(label("Canvas/OptionPage3/Counters").find("stats/deaths: 12"), std::string::npos);
    const std::string times = label("Canvas/OptionPage3/Records1");
    EXPECT_NE(times.find("2.000 *"), std::string::npos) << times;
    // The newline straight after the digits is the proof: a mark would stand between them.
    EXPECT_NE(times.find("1.000\n"), std::string::npos) << "an unassisted record has no mark";
    EXPECT_EQ(times.find("9.000"), std::string::npos) << "the ninth level is on the next page";
    pages->recordsNext();
    EXPECT_NE(label("Canvas/OptionPage3/Records1").find("9.000"), std::string::npos);
    pages->recordsNext();  // there is no third page
    EXPECT_NE(label("Canvas/OptionPage3/Records1").find("9.000"), std::string::npos);
}

TEST_F(OptionPagesTest, ARowTakesTheNextKeyNotTheClickAndTheInputPlaysWithItAtOnce) {
    remap->openRemap();
    step();
    remap->bindKey(kJump);  // clicked with Return in this frame
    // Menu navigation is held while a row waits and let go once a key is taken; waitingRow is then
    // back to -1, meaning no row waits.
    EXPECT_TRUE(canvas->navigationHeld());
    EXPECT_EQ(label("Canvas/RemapPage/Key4/Label"), "…");
    tap(KeyCode::K);
    EXPECT_EQ(remap->waitingRow(), -1);
    EXPECT_FALSE(canvas->navigationHeld());
    EXPECT_EQ(prefs().getString("jump", ""), "K") << "kept in the saved binding the controls screen shows";
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    // Read from the live input without reopening a scene, so saving the binding alone would not
    // pass.
    const auto keys = engine().input().buttonKeys("Jump");
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), KeyCode::K) != keys.end());
    EXPECT_EQ(label("Canvas/RemapPage/Key4/Label"), "K");
}

TEST_F(OptionPagesTest, EscapeCancelsASharedKeyIsMarkedOnBothRowsAndAResetUndoesAll) {
    remap->openRemap();
    step();
    remap->bindKey(kAttack);
    tap(KeyCode::Escape);
    EXPECT_EQ(remap->waitingRow(), -1);
    // A cancelled wait stores nothing, and the row goes back to its default label, V.
    EXPECT_FALSE(prefs().hasKey("bind.attack.key"));
    EXPECT_EQ(label("Canvas/RemapPage/Key7/Label"), "V");

    remap->bindKey(kAttack);
    tap(KeyCode::Space);  // jump's key
    EXPECT_EQ(label("Canvas/RemapPage/Key7/Label"), "! Space");
    EXPECT_EQ(label("Canvas/RemapPage/Key4/Label"), "! Space");

    // A pad is connected before the wait begins, so that its shoulder button can be reported for
    // pad 0 in the next frame.
    engine().input().controllerConnected(0, "pad");
    remap->bindPad(kAttack);
    engine().input().setGamepadButton(0, GamepadButton::RightShoulder, true);
    step();
    EXPECT_EQ(prefs().getString("bind.attack.pad", ""), "RightShoulder");

    remap->resetBindings();
    EXPECT_EQ(prefs().getString("bind.attack.key", ""), "V");
    // The fallback "unset" would come back if the key were missing, so this passes only if the
    // reset has stored a value.
    EXPECT_EQ(prefs().getString("bind.attack.pad", "unset"), "");
    EXPECT_EQ(label("Canvas/RemapPage/Key7/Label"), "V");
    EXPECT_EQ(label("Canvas/RemapPage/Key4/Label"), "Space");
    // The action map is checked as well as the preference, since the pad button bound above must
    // also leave the input.
    const InputAction* attack = engine().input().map().find("Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(attack->padButtons.empty());
}

}  // namespace
}  // namespace deeplight
