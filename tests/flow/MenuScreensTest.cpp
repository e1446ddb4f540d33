// The shipped menus driven as a player drives them, with the keyboard: the
// button each screen opens on, going back with Escape, the question before a
// new game wipes saved progress, the prologue's pause menu, and captions that
// never cover one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "flow/LevelRunTracker.h"
#include "flow/ShippedFlowContent.h"
#include "flow/showMenuMobile.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiLayout.h"

namespace deeplight::test {
namespace {

// Plays the shipped scenes through key presses and reads back the selected button, the visible
// panels, the store and the clock. open() enters a scene and lets it settle, tap() presses and
// releases a key over a few frames, and shown() and selected() look objects up by path through
// object(). The store survives a scene change and the selection stays where the last key left it,
// so the order of the taps within a test matters. Two places step outside the keyboard: the
// on-screen pause button is called directly, and the prologue's captions are switched on by hand.
class MenuScreens : public ShippedFlowFixture {
protected:
    MenuScreens() {
        engine->scenes().setFallbackScene("menu");
        engine->input().setScreenSize({1920, 1080});
        // A stored language means that the intro has already run; 1 is the number the English
        // button stores.
        engine->prefs().setInt("language", 1);
    }
    void open(const char* scene) {
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so the
        // error text from the scenes explains the failures that follow.
        ASSERT_TRUE(engine->scenes().openNow(scene)) << engine->scenes().lastError();
        step(2);
    }
    // Holds the key for the given number of frames, then runs one more with it released. Without
    // that last frame a second tap of the same key would look like one long press, so a tap always
    // takes frames + 1 steps.
    void tap(KeyCode key, int frames = 1) {
        engine->input().setKey(key, true);
        step(frames);
        engine->input().setKey(key, false);
        step();
    }
    /// An object by its path from a root object ("Canvas/Main/Continue").
    SceneObject& object(const std::string& path) {
        // The part before the first slash names a root object and the rest is searched below it:
        // "Canvas/Main" finds the root "Canvas", then its "Main". A path without a slash is the
        // root itself.
        const auto slash = path.find('/');
        SceneObject* root = engine->activeScene()->find(path.substr(0, slash));
        SceneObject* o = root && slash != std::string::npos ? root->findPath(path.substr(slash + 1)) : root;
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Takes the ancestors into account: a panel that is active itself but sits under an inactive
    // parent is not shown. The object has to exist even when it is expected to be hidden, since a
    // path that finds nothing fails the test.
    bool shown(const char* path) { return object(path).activeInHierarchy(); }
    std::string selected(const char* canvasPath = "Canvas") {
        const UIButton* b = object(canvasPath).getComponent<Canvas>()->selected();
        return b ? b->object().name() : "(none)";
    }
};

TEST_F(MenuScreens, TheMenuOpensOnContinueWithProgressAndOnNewGameWithout) {
    struct Case {
        int level;  // -1: a fresh store
        const char* first;
    };
    for (const Case c : {Case{-1, "NewGame"}, Case{0, "NewGame"}, Case{1, "Continue"}}) {
        SCOPED_TRACE(c.level);
        // The fresh store comes first, as a level once stored stays for the later rows. Level 0 is
        // stored but still counts as no progress.
        if (c.level >= 0) engine->prefs().setInt("lewel", c.level);
        open("menu");
        EXPECT_EQ(selected(), c.first);
    }
}

TEST_F(MenuScreens, ANewGameOverSavedProgressAsksFirstAndNoKeepsEverything) {
    engine->prefs().setInt("lewel", 1);
    engine->prefs().setInt("lit3", 1);
    // With nothing pending from here on, the later check for unflushed writes shows that asking
    // and declining wrote nothing.
    engine->prefs().flush();
    open("menu");
    // With progress the menu opens on Continue, so New game is one step down.
    tap(KeyCode::DownArrow);
    ASSERT_EQ(selected(), "NewGame");
    tap(KeyCode::Return);
    EXPECT_TRUE(shown("Canvas/ConfirmNewGame"));
    EXPECT_EQ(selected(), "No") << "the question opens on the answer that loses nothing";
    EXPECT_EQ(engine->prefs().getInt("lewel"), 1);

    // Escape answers the question like "No": it closes, and the menu scene stays open with the
    // progress intact.
    tap(KeyCode::Escape);
    EXPECT_FALSE(shown("Canvas/ConfirmNewGame"));
    EXPECT_EQ(engine->prefs().getInt("lit3"), 1);
    EXPECT_FALSE(engine->prefs().hasUnflushedWrites());
    EXPECT_EQ(engine->scenes().activeName(), "menu");

    tap(KeyCode::Return);  // the selection is back on a main button: New game again
    ASSERT_TRUE(shown("Canvas/ConfirmNewGame"));
    // The question opens on "No" again, and "Yes" lies to its left.
    tap(KeyCode::LeftArrow);
    ASSERT_EQ(selected(), "Yes");
    tap(KeyCode::Return);
    // One more frame for the change of scene, which follows the button press instead of happening
    // inside it.
    step();
    EXPECT_EQ(engine->scenes().activeName(), "wstepniak");
    EXPECT_EQ(engine->prefs().getInt("lewel"), 0);
    EXPECT_EQ(engine->prefs().getInt("lit3"), 0);
}

TEST_F(MenuScreens, EachPanelOpensOnAButtonAndEscapeLeadsBackToTheMainPanel) {
    struct Case {
        int downs;  // from "New game" to the panel's button
        const char* panel;
        const char* first;
    };
    // The store is empty, so Continue is hidden and New game is the first button. The counts in
    // the table rely on that.
    open("menu");
    for (const Case c : {Case{1, "Canvas/Options", "Toggle"}, Case{2, "Canvas/Controls", "jump"},
                         Case{3, "Canvas/Credits", "Back"}}) {
        SCOPED_TRACE(c.panel);
        // Holds at the start of each round, because the last check of the round before leaves the
        // selection on New game. The steps down are therefore counted from the same place each
        // time: two of them pass the Options button and land on the one for Controls.
        ASSERT_EQ(selected(), "NewGame");
        for (int i = 0; i < c.downs; ++i) tap(KeyCode::DownArrow);
        tap(KeyCode::Return);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_EQ(selected(), c.first);
        tap(KeyCode::Escape);
        EXPECT_FALSE(shown(c.panel));
        EXPECT_TRUE(shown("Canvas/Main"));
        // Back on the main panel the selection starts over at its first button.
        EXPECT_EQ(selected(), "NewGame");
    }
}

TEST_F(MenuScreens, ASavedLevelTheGameDoesNotHaveIsNamedOnTheMenu) {
    struct Case {
        int level;
        bool told;
    };
    for (const Case c : {Case{1, false}, Case{0, false}, Case{101, true}}) {  // 101: past the last level
        SCOPED_TRACE(c.level);
        engine->prefs().setInt("lewel", c.level);
        // The scene is opened anew for each row, so the notice is decided from the level just
        // stored. The notice object is there in all three rows; only its visibility changes.
        open("menu");
        EXPECT_EQ(shown("Canvas/Main/menu.level_missing"), c.told);
    }
}

TEST_F(MenuScreens, ThePrologueHasAPauseMenuDrivenWithTheKeyboard) {
    open("level_prolog");
    // The prologue looks at its keys in physics steps: Escape is held over one.
    tap(KeyCode::Escape, 3);
    ASSERT_TRUE(shown("PauseCanvas/PauseMenu"));
    EXPECT_EQ(engine->clock().timeScale(), 0.0f);
    EXPECT_EQ(selected("PauseCanvas"), "Resume");
    // Down and up again ends on Resume, where it began. This shows that the selection moves both
    // ways while the time scale is 0, and that Return then presses the button it came back to.
    tap(KeyCode::DownArrow);
    tap(KeyCode::UpArrow);
    tap(KeyCode::Return);
    EXPECT_FALSE(shown("PauseCanvas/PauseMenu"));
    EXPECT_EQ(engine->clock().timeScale(), 1.0f);

    // Its options, as a level's: paused while open, back to the pause menu.
    tap(KeyCode::Escape, 3);
    ASSERT_TRUE(shown("PauseCanvas/PauseMenu"));
    // Resume is the first row, and Options is three steps below it, as in a level's pause menu.
    for (int i = 0; i < 3; ++i) tap(KeyCode::DownArrow);
    ASSERT_EQ(selected("PauseCanvas"), "Options");
    tap(KeyCode::Return);
    EXPECT_TRUE(shown("PauseCanvas/PauseOptions/Panel"));
    // Escape is held for three frames here too. That single press may close only the options: if
    // the pause menu reacted to it as well, time would be running again.
    tap(KeyCode::Escape, 3);
    EXPECT_TRUE(shown("PauseCanvas/PauseMenu"));
    EXPECT_EQ(engine->clock().timeScale(), 0.0f);
}

TEST_F(MenuScreens, TheLevelsPauseMenuOpensOnResumeAndHidesTheLevelBehindIt) {
    open("level1");
    // One frame is enough in a level, while the prologue needs the key held until a physics step.
    tap(KeyCode::Escape);
    SceneObject& menu = object("LevelManager/PauseCanvas/PauseMenu");
    ASSERT_TRUE(menu.activeInHierarchy());
    EXPECT_EQ(selected("LevelManager/PauseCanvas"), "Resume");
    EXPECT_EQ(menu.getComponent<UIImage>()->color.a, 1.0f) << "the level's hints must not show through its rows";
}

TEST_F(MenuScreens, TheLevelsOptionsOpenFromThePauseMenuAndOnlyThePauseMenuResumes) {
    open("level1");
    tap(KeyCode::Escape);
    const char* canvas = "LevelManager/PauseCanvas";
    ASSERT_TRUE(shown("LevelManager/PauseCanvas/PauseMenu"));
    for (int i = 0; i < 3; ++i) tap(KeyCode::DownArrow);
    ASSERT_EQ(selected(canvas), "Options");
    // The pause menu gives way to the options on the same canvas, so selected() now reports a
    // button of the options panel.
    tap(KeyCode::Return);
    EXPECT_FALSE(shown("LevelManager/PauseCanvas/PauseMenu"));
    ASSERT_TRUE(shown("LevelManager/PauseCanvas/PauseOptions/Panel"));
    EXPECT_EQ(selected(canvas), "Page0");

    // The sound page: one step down of the music volume, stored at once.
    tap(KeyCode::Return);
    ASSERT_TRUE(shown("LevelManager/PauseCanvas/PauseOptions/OptionPage0"));
    tap(KeyCode::LeftArrow);
    tap(KeyCode::Return);
    // Left and Return together make the one step that ends at 90. Nothing is left to flush, so the
    // value is durable before the page is closed.
    EXPECT_EQ(engine->prefs().getInt("opt.musicVolume"), 90);
    EXPECT_FALSE(engine->prefs().hasUnflushedWrites());

    // Use resumes and Dash leaves from the pause menu, never from its options.
    tap(KeyCode::Z, 3);
    tap(KeyCode::X, 3);
    // The two checks cover the two keys: Dash would have left the level, and Use would have set
    // the time scale back to 1.
    EXPECT_EQ(engine->scenes().activeName(), "level1");
    EXPECT_EQ(engine->clock().timeScale(), 0.0f);
    // PokaMenu() is called directly, as a press on the on-screen button would do, to show that
    // this way in is also closed while the options are open.
    object("LevelManager/HudCanvas/PauseButton").getComponent<showMenuMobile>()->PokaMenu();
    EXPECT_FALSE(shown("LevelManager/PauseCanvas/PauseMenu")) << "the on-screen pause button opens nothing over the options";

    // Leads from the sound page to the options panel, not straight to the pause menu. Each press
    // of Escape goes back one screen.
    tap(KeyCode::Escape);
    EXPECT_TRUE(shown("LevelManager/PauseCanvas/PauseOptions/Panel"));
    // Dash held while Escape closes the options: the pause menu waits for its release.
    engine->input().setKey(KeyCode::X, true);
    tap(KeyCode::Escape);
    EXPECT_TRUE(shown("LevelManager/PauseCanvas/PauseMenu"));
    EXPECT_FALSE(shown("LevelManager/PauseCanvas/PauseOptions"));
    // Dash stays down for three more frames with the pause menu open, and is then released.
    // Neither the held key nor its release may count as a press that leaves the level.
    step(3);
    engine->input().setKey(KeyCode::X, false);
    step();
    EXPECT_EQ(engine->scenes().activeName(), "level1");
    EXPECT_EQ(engine->clock().timeScale(), 0.0f) << "the level is still paused, back on its pause menu";

    // The pause menu starts over on Resume, although it was left through its Options button.
    ASSERT_EQ(selected(canvas), "Resume");
    tap(KeyCode::Return);
    EXPECT_FALSE(shown("LevelManager/PauseCanvas/PauseMenu"));
    EXPECT_EQ(engine->clock().timeScale(), 1.0f);
    EXPECT_EQ(engine->prefs().getInt("opt.musicVolume"), 90);
}

TEST_F(MenuScreens, ThePrologueCaptionsThatCanBeShownTogetherNeverOverlap) {
    open("level_prolog");
    SceneObject& canvas = object("Canvas");
    // The three lines of one caption run follow one another in one place.
    const std::vector<std::string> oneAfterAnother{"Lek1", "Lek2", "Lek3"};
    // Captions appear at different moments in play, so they are all switched on to be measured
    // together. No frame runs between this and the walk, so no script can hide one again.
    for (SceneObject* caption : canvas.children()) caption->setActive(true);
    std::vector<std::pair<std::string, Rect2D>> boxes;
    UiLayout::walk(canvas, Rect2D{{0, 0}, {1920, 1080}}, [&](SceneObject& o, const Rect2D& box) {
        // Keeps the direct children of the canvas, which are the captions. Objects nested inside a
        // caption are visited too but not compared.
        if (o.parent() == &canvas) boxes.emplace_back(o.name(), box);
    });
    // Without a minimum the loops below would pass on an empty list, having compared nothing.
    ASSERT_GE(boxes.size(), 6u);
    auto sequenced = [&](const std::string& n) {
        return std::find(oneAfterAnother.begin(), oneAfterAnother.end(), n) != oneAfterAnother.end();
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a box with itself; six boxes
        // give 15 pairs.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& [a, ra] = boxes[i];
            const auto& [b, rb] = boxes[j];
            // Skipped only when both belong to the run. Lek1 is still checked against every
            // caption outside it.
            if (sequenced(a) && sequenced(b)) continue;
            // Two boxes are apart when a gap separates them on at least one axis. Touching edges
            // count as apart: a box ending at x = 500 and another starting at x = 500 do not
            // overlap.
            const bool apart = ra.max().x <= rb.min.x || rb.max().x <= ra.min.x || ra.max().y <= rb.min.y ||
                               rb.max().y <= ra.min.y;
            EXPECT_TRUE(apart) << a << " and " << b << " cover one another";
        }
    }
}

}  // namespace
}  // namespace deeplight::test
