// The option pages and the bound-key prompts in the shipped scenes: the
// menu's page buttons are reached and driven with the keys alone, and the
// level exit's and the prologue's prompts name the key the player bound, in
// each language, while the defaults keep the scenes' own texts.
#include <gtest/gtest.h>

#include <string>

#include "flow/ShippedFlowContent.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"

namespace deeplight::test {
namespace {

// Whole shipped scenes are opened in the engine and steered through simulated keys, with results
// read from the selected button, the label texts, the preferences and the active scene's name.
// Preferences that a scene should pick up, such as a binding, are written before the scene is
// opened. The helpers look objects up afresh in whichever scene is active, so they keep working
// after a scene change.
class OptionsInShippedScenes : public ShippedFlowFixture {
protected:
    OptionsInShippedScenes() {
        engine->input().setScreenSize({1920, 1080});
        engine->prefs().setInt("language", 1);
    }
    void open(const char* scene) {
        ASSERT_TRUE(engine->scenes().openNow(scene)) << engine->scenes().lastError();
        step(2);
    }
    void tap(KeyCode key) {
        engine->input().setKey(key, true);
        step();
        engine->input().setKey(key, false);
        step();
    }
    // Searches the scene active at the time of the call; pointers it returned earlier belong to
    // the scene they were found in.
    SceneObject* at(const std::string& path) {
        const auto slash = path.find('/');
        SceneObject* root = engine->activeScene()->find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->findPath(path.substr(slash + 1)) : root;
    }
    // Gives only the button object's own name. Each option row tested here has a button called
    // "Value", so the name tells the column but not the row.
    std::string selected() {
        const UIButton* b = at("Canvas")->getComponent<Canvas>()->selected();
        return b ? b->object().name() : "(none)";
    }
    std::string text(const std::string& path) {
        SceneObject* o = at(path);
        const UIText* t = o ? o->getComponent<UIText>() : nullptr;
        return t ? t->text : "(none)";
    }
};

TEST_F(OptionsInShippedScenes, TheKeysReachAPageStepAnOptionAndComeBack) {
    open("menu");
    // The options panel is opened by a direct click; from there on the test uses keys alone.
    at("Canvas/Main/OptionsButton")->getComponent<UIButton>()->click();
    step(2);
    tap(KeyCode::RightArrow);
    EXPECT_EQ(selected(), "Page0") << "the page buttons sit right of the sound switch";
    tap(KeyCode::Return);
    EXPECT_TRUE(at("Canvas/OptionPage0")->activeInHierarchy());
    EXPECT_EQ(selected(), "Value");
    EXPECT_EQ(text("Canvas/OptionPage0/Title"), "Sound and display");
    // Left moves from the value to the button that lowers it, and Return presses that button,
    // leaving 90 in both the preference and the label.
    tap(KeyCode::LeftArrow);
    tap(KeyCode::Return);
    EXPECT_EQ(engine->prefs().getInt("opt.musicVolume"), 90);
    EXPECT_EQ(text("Canvas/OptionPage0/Row0/Value/Label"), "90 %");
    // Full screen, two rows down, is the options panel's own switch: "screen" and its label follow.
    tap(KeyCode::DownArrow);
    tap(KeyCode::DownArrow);
    // The two Downs start from the lowering button of row 0, so Right is needed to get back to the
    // value button, now in row 2.
    tap(KeyCode::RightArrow);
    EXPECT_EQ(selected(), "Value");
    tap(KeyCode::Return);
    // The display's own state is checked before the preference and both labels, as all four must
    // agree after one press.
    const bool full = engine->system().isFullscreen();
    EXPECT_TRUE(full) << "the recording display does what it is asked";
    EXPECT_EQ(engine->prefs().getInt("screen"), 1);
    EXPECT_EQ(text("Canvas/OptionPage0/Row2/Value/Label"), "ON");
    EXPECT_EQ(text("Canvas/Options/Fullscreen/Value"), "ON");
    tap(KeyCode::Escape);
    EXPECT_FALSE(at("Canvas/OptionPage0")->activeInHierarchy());
    EXPECT_TRUE(at("Canvas/Options")->activeInHierarchy());
}

// The default rows expect the scene's own wording, such as "Naciśnij spację", while a bound key is
// put in by name, as in "Naciśnij K". Both language children are read in every case, whatever
// language is set.
TEST_F(OptionsInShippedScenes, PromptsNameTheBoundKeyInEveryLanguageAndKeepTheirTextsOnTheDefault) {
    struct Case {
        const char* scene;
        const char* prompt;
        const char* binding;
        const char* key;
        const char* english;
        const char* polish;
    };
    const Case cases[] = {
        {"level1", "Exit/ExitCanvas/PressSpace", "jump", "Space", "Press Space", "Naciśnij spację"},
        {"level1", "Exit/ExitCanvas/PressSpace", "jump", "K", "Press K", "Naciśnij K"},
        {"level_prolog", "Canvas/DashHint", "dash", "X", "Press X to dash", "Naciśnij X, aby zrobić zryw"},
        {"level_prolog", "Canvas/DashHint", "dash", "L", "Press L to dash", "Naciśnij L, aby zrobić zryw"},
        {"level_prolog", "Canvas/Caption", "jump", "K", "Arrow keys to move, K to jump", "Strzałki – ruch, K – skok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.key);
        // All cases share one engine, so a binding from an earlier row stays stored. Each row
        // therefore writes its own key before opening its scene.
        engine->prefs().setString(c.binding, c.key);
        open(c.scene);
        SceneObject* prompt = at(c.prompt);
        ASSERT_NE(prompt, nullptr);
        // Switching the prompt off and on, with a frame for each, makes it go through activation
        // whatever state the scene left it in.
        prompt->setActive(false);
        step();
        prompt->setActive(true);
        step();
        EXPECT_EQ(text(std::string(c.prompt) + "/en"), c.english);
        EXPECT_EQ(text(std::string(c.prompt) + "/pl"), c.polish);
    }
}

TEST_F(OptionsInShippedScenes, TheExitPromptLeadsOnWithTheBoundJumpNotWithSpace) {
    engine->prefs().setString("jump", "K");
    open("level1");
    SceneObject* prompt = at("Exit/ExitCanvas/PressSpace");
    ASSERT_NE(prompt, nullptr);
    // The prompt is shown by hand, so the heroine need not walk to the exit.
    prompt->setActive(true);
    step();
    // Space has to be tried before K, because K leaves the level and the prompt with it.
    tap(KeyCode::Space);
    step(2);
    EXPECT_EQ(engine->scenes().activeName(), "level1") << "Space is no longer jump";
    tap(KeyCode::K);
    step(2);
    EXPECT_EQ(engine->scenes().activeName(), "preloader_uniwersal");
}

}  // namespace
}  // namespace deeplight::test
