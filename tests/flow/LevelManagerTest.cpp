// The level manager and its pause menu: what pauses the level (Escape held,
// "menu" pressed, a controller unplugged), what resumes it or leaves it, the
// battery icons, the letters it records, restarting, and the prologue's
// reduced manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/LevelTypes.h"
#include "flow/menuwgrze.h"
#include "flow/prologZarzadca.h"
#include "flow/showMenuMobile.h"
#include "flow/zarzadca.h"
#include "mechanics/MechanicsTypes.h"
#include "mechanics/fittings/swiatloBar.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/system/RecordingBackend.h"
#include "platform/ui/UIImage.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

/// What the level scene of these tests holds, found by name after a load.
void buildLevel(Scene& s) {
    // The menu comes first because the manager and the on-screen button both point to it. Its
    // activeSelf flag is what the tests read as "paused", so it starts switched off.
    SceneObject& menu = s.createObject("PauseMenu");
    menu.addComponent<menuwgrze>();
    menu.setActive(false);
    zarzadca& manager = s.createObject("Manager").addComponent<zarzadca>();
    manager.menuu = &menu;
    for (const char* name : {"bat1", "bat2", "bat3"}) s.createObject(name).setActive(false);
    manager.bat1 = s.find("bat1");
    manager.bat2 = s.find("bat2");
    manager.bat3 = s.find("bat3");
    SceneObject& bar = s.createObject("LightBar");
    // Filled completely, so that a value of 0 after the start shows that swiatloBar emptied it.
    bar.addComponent<UIImage>().setFillAmount(1.0f);
    bar.addComponent<swiatloBar>();
    s.createObject("PauseButton").addComponent<showMenuMobile>().pokazmenu = &menu;
}

// Opens a scene built by buildLevel and lets its components start, leaving a running, unpaused
// level. A restart or reload runs buildLevel again, so manager() and menu() look their objects up
// at each call instead of keeping pointers to a scene that may be gone.
class LevelManagerTest : public FlowFixture {
protected:
    LevelManagerTest() : backend(RecordingBackend::install(engine())) {
        registerLevelTypes(ComponentRegistry::global());
        registerMechanicsTypes(ComponentRegistry::global());
        addScene("level5", buildLevel);
        addEmptyScenes({"preloader_do_menu"});
        // openNow forgets this opening, so wasOpened("level5") turns true only after a restart.
        openNow("level5");
        step();
    }

    // Valid only while a level with a manager is open; leaving the level empties the instance.
    zarzadca& manager() { return *zarzadca::instance.get(); }
    SceneObject& menu() { return *scene().find("PauseMenu"); }
    bool paused() { return menu().activeSelf(); }
    float timeScale() { return engine().clock().timeScale(); }
    Input& input() { return engine().input(); }

    /// Holds a key for one frame and lets it go in the next.
    void tap(KeyCode key) {
        // The release gets a frame of its own, so that a second tap counts as a new press.
        input().setKey(key, true);
        step();
        input().setKey(key, false);
        step();
    }
    // All four signs of a pause are checked together, since they are separate states that can come
    // apart: the on-screen button, for one, pauses without showing the cursor.
    void expectPaused(const char* why) {
        EXPECT_TRUE(paused()) << why;
        EXPECT_EQ(timeScale(), 0.0f) << why;
        EXPECT_TRUE(backend.isCursorVisible()) << why;
        EXPECT_TRUE(backend.allPaused()) << why << ": sound and music pause with the game";
    }
    void expectPlaying(const char* why) {
        EXPECT_FALSE(paused()) << why;
        EXPECT_EQ(timeScale(), 1.0f) << why;
        EXPECT_FALSE(backend.isCursorVisible()) << why;
        EXPECT_FALSE(backend.allPaused()) << why;
    }

    RecordingBackend& backend;
};

TEST_F(LevelManagerTest, EscapeHeldOrMenuPressedPausesAndUseResumes) {
    struct Case {
        const char* what;
        bool pad;  // the "menu" button of a pad instead of the Escape key
    };
    for (const Case c : {Case{"Escape", false}, Case{"menu on the pad", true}}) {
        if (c.pad) {
            input().controllerConnected(0, "Pad");
            input().setGamepadButton(0, GamepadButton::Start, true);
        } else {
            input().setKey(KeyCode::Escape, true);
        }
        step();
        expectPaused(c.what);
        if (c.pad) input().setGamepadButton(0, GamepadButton::Start, false);
        else input().setKey(KeyCode::Escape, false);
        step(3);
        EXPECT_TRUE(paused()) << c.what << ": letting go does not resume";
        tap(KeyCode::Z);  // "Use"
        expectPlaying(c.what);
    }
}

TEST_F(LevelManagerTest, EscapeKeepsPausingWhileHeldButAHeldMenuButtonPausesOnce) {
    input().setKey(KeyCode::Escape, true);
    step();
    // Use closes the menu even with Escape down, but Escape is read as held, so the next frame
    // without Use pauses again.
    input().setKey(KeyCode::Z, true);
    step();
    EXPECT_FALSE(paused()) << "Use resumes";
    input().setKey(KeyCode::Z, false);
    step();
    EXPECT_TRUE(paused()) << "Escape is still held: paused again";
    input().setKey(KeyCode::Escape, false);
    tap(KeyCode::Z);
    step(3);
    EXPECT_FALSE(paused());

    input().controllerConnected(0, "Pad");
    // The pad's button stays down to the end of the test; it pauses on its press alone, so the
    // resume holds.
    input().setGamepadButton(0, GamepadButton::Start, true);
    step();
    ASSERT_TRUE(paused());
    tap(KeyCode::Z);
    step(3);
    EXPECT_FALSE(paused()) << "a held menu button only pauses in the frame it goes down";
}

TEST_F(LevelManagerTest, UseHeldOnTheFrameThatPausesClosesTheMenuInThatFrame) {
    input().setKey(KeyCode::Z, true);
    step(2);
    input().controllerConnected(0, "Pad");
    input().setGamepadButton(0, GamepadButton::Start, true);
    // Within this one frame the menu opens and closes, which leaves the same end state as no pause
    // at all; hence the look at the recorded cursor changes below.
    step();
    EXPECT_FALSE(paused());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(backend.cursorChanges().size() >= 2) << "it was shown and hidden again";
}

TEST_F(LevelManagerTest, LeavingWithDashhWhilePausedOpensTheMenuLoaderAndKeepsTheClockStopped) {
    tap(KeyCode::X);  // "Dashh" while playing: the heroine's dash, nothing of the manager
    EXPECT_FALSE(wasOpened("preloader_do_menu"));
    tap(KeyCode::Escape);
    input().setKey(KeyCode::X, true);
    // One frame reads the key and asks for the scene, the next opens it. preloader_do_menu is
    // empty here, so nothing in it resets the time scale and the 0 left by the pause can be seen.
    step(2);
    EXPECT_TRUE(wasOpened("preloader_do_menu"));
    EXPECT_EQ(timeScale(), 0.0f) << "the loading scene sets it back";
    EXPECT_FALSE(backend.allPaused()) << "the level's sound does not stay paused into the next scene";
}

TEST_F(LevelManagerTest, UseAndDashhTogetherResumeAndThenLeaveInTheSameFrame) {
    tap(KeyCode::Escape);
    ASSERT_TRUE(paused());
    input().setKey(KeyCode::Z, true);
    input().setKey(KeyCode::X, true);
    // Resuming comes first and sets the scale to 1; leaving still goes through, and the scene
    // opens a frame later. With Dashh alone, as in the test above, the scale would stay 0.
    step();
    EXPECT_FALSE(paused());
    EXPECT_EQ(timeScale(), 1.0f);
    step();
    EXPECT_TRUE(wasOpened("preloader_do_menu"));
}

TEST_F(LevelManagerTest, AControllerLostPausesWithinTwoSecondsOfRealTimeAndConnectingOnePausesNothing) {
    input().controllerConnected(0, "Pad");
    // Longer than one poll, so the manager has learnt of the pad; only a pad it knew of can be
    // lost.
    runSeconds(2.1);
    EXPECT_TRUE(manager().joypad);
    EXPECT_FALSE(paused()) << "connecting a controller pauses nothing";

    input().controllerDisconnected(0);
    const double lost = engine().clock().realTime();
    while (!paused() && engine().clock().realTime() - lost < 3.0) step();
    // The worst case is a loss just after a poll: a whole kPollSec passes before it is noticed,
    // plus a frame or two to pause.
    EXPECT_LE(engine().clock().realTime() - lost, zarzadca::kPollSec + 2 * kFrameSec);
    expectPaused("controller lost");
    EXPECT_FALSE(manager().joypad);
    EXPECT_FALSE(manager().joypadodlaczony) << "the pause for it has been shown";
}

TEST_F(LevelManagerTest, TheFirstSlotThatTellsSomethingDecides) {
    struct Case {
        std::vector<int> connected;  // slots that hold a pad at the poll (others once held one)
        bool joypadBefore;
        bool joypad;
        bool lost;
    };
    const Case cases[] = {
        {{}, false, false, false},      // empty slots, nothing known: nothing changes
        {{1}, false, true, false},      // "" then a name: the name counts
        {{0}, true, true, false},       // still there
        {{}, true, false, true},        // gone: the pause is due
        {{1}, true, false, true},       // the first slot is empty while one was known: lost, though slot 1 has a pad
    };
    for (const Case& c : cases) {
        input().controllerConnected(0, "A");
        input().controllerConnected(1, "B");
        for (int slot : {0, 1}) {
            if (std::find(c.connected.begin(), c.connected.end(), slot) == c.connected.end()) {
                input().controllerDisconnected(slot);
            }
        }
        step();
        zarzadca& m = manager();
        m.joypad = c.joypadBefore;
        m.joypadodlaczony = false;
        // The poll already under way is stopped and a new one started, so its wait counts from
        // here, after the fields were set. Otherwise the old one could judge at some unknown
        // moment in between.
        m.stopAllSequences();
        m.delayCheck();
        menu().setActive(true);  // keeps the pause from clearing the flag
        // Room for one poll and no second. In the last case the first poll gives joypad false and
        // lost; another would find nothing known at slot 0, go on to slot 1 and set joypad true
        // again.
        runSeconds(zarzadca::kPollSec + 0.05);
        EXPECT_EQ(m.joypad, c.joypad) << c.connected.size() << " " << c.joypadBefore;
        EXPECT_EQ(m.joypadodlaczony, c.lost) << c.connected.size() << " " << c.joypadBefore;
        menu().setActive(false);
        step();
    }
}

TEST_F(LevelManagerTest, AControllerLostWhilePausedPausesAgainRightAfterTheResume) {
    input().controllerConnected(0, "Pad");
    runSeconds(2.1);
    tap(KeyCode::Escape);
    ASSERT_TRUE(paused());
    input().controllerDisconnected(0);
    runSeconds(2.5);  // the polls run on real time while the clock stands
    // The loss is noted while the menu is open, but its pause has to wait until the menu is
    // closed.
    EXPECT_TRUE(manager().joypadodlaczony);
    input().setKey(KeyCode::Z, true);
    step();
    EXPECT_FALSE(paused());
    // Use must be up before the next frame, because held it would close the new menu in the frame
    // that opens it.
    input().setKey(KeyCode::Z, false);
    step();
    EXPECT_TRUE(paused()) << "the lost controller's pause comes the next frame";
    EXPECT_FALSE(manager().joypadodlaczony);
}

TEST_F(LevelManagerTest, BatteriesLightTheirIconsAndAFourthLightsNothingMore) {
    const char* icons[] = {"bat1", "bat2", "bat3"};
    struct Case {
        int batteries;
        std::array<bool, 3> shown;
    };
    // The counts must rise: batteries are only added, on the same manager, so a smaller case after
    // a larger one would find too many icons lit.
    const Case cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
                          {3, {true, true, true}},    {4, {true, true, true}}};
    for (const Case& c : cases) {
        while (manager().baterie < static_cast<float>(c.batteries)) manager().dodajBaterie();
        step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(scene().find(icons[i])->activeSelf(), c.shown[i]) << c.batteries;
    }
    // The count stays at 4, so a rule that relit icons from the count every frame would bring bat1
    // back here.
    scene().find("bat1")->setActive(false);
    step();
    EXPECT_FALSE(scene().find("bat1")->activeSelf()) << "it lights an icon only as the count reaches it";
}

TEST_F(LevelManagerTest, LettersOneToTwentyOneAreRecordedAndFlushedOthersAreIgnored) {
    struct Case {
        int letter;
        const char* key;
    };
    // 1 and 21 are the ends of the accepted range, 0 and 22 the first values outside it. A refused
    // letter leaves no key, so getInt gives 0.
    for (const Case c : {Case{1, "lit1"}, Case{21, "lit21"}, Case{0, "lit0"}, Case{22, "lit22"}, Case{-1, "lit-1"}}) {
        manager().dodajLiterke(c.letter);
        const bool valid = c.letter >= 1 && c.letter <= 21;
        EXPECT_EQ(prefs().hasKey(c.key), valid) << c.letter;
        EXPECT_EQ(prefs().getInt(c.key), valid ? 1 : 0) << c.letter;
        // For an accepted letter this means dodajLiterke flushed before returning; for a refused
        // one, that nothing was written.
        EXPECT_FALSE(prefs().hasUnflushedWrites()) << c.letter;
    }
}

TEST_F(LevelManagerTest, RestartAfterAPauseRunsTheLevelAgainUnpaused) {
    // Marks this manager: one battery now and 0 after the restart tell the new manager from the
    // old.
    manager().dodajBaterie();
    tap(KeyCode::Escape);
    ASSERT_TRUE(paused());
    manager().restartLevel();
    // Checked before a frame runs: restartLevel itself restores the scale, as the clock outlives
    // the scene and the new level would otherwise start frozen.
    EXPECT_EQ(timeScale(), 1.0f);
    step(2);
    EXPECT_TRUE(wasOpened("level5"));
    EXPECT_EQ(manager().baterie, 0.0f) << "a new manager";
    EXPECT_FALSE(paused());
    EXPECT_FALSE(backend.allPaused());
    const double before = engine().clock().time();
    step(10);
    EXPECT_GT(engine().clock().time(), before) << "game time runs";
}

TEST_F(LevelManagerTest, TheMenuButtonsCloseTheMenuOrLeave) {
    tap(KeyCode::Escape);
    menu().getComponent<menuwgrze>()->closemenu();
    expectPlaying("closemenu");
    manager().kontynuujGre();
    EXPECT_FALSE(paused());
    manager().exitToMenu();
    step();
    EXPECT_TRUE(wasOpened("preloader_do_menu"));
}

TEST_F(LevelManagerTest, TheOnScreenPauseButtonPausesWithoutTheCursorAndUseResumes) {
    scene().find("PauseButton")->getComponent<showMenuMobile>()->PokaMenu();
    EXPECT_TRUE(paused());
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(backend.isCursorVisible());
    EXPECT_TRUE(backend.allPaused());
    tap(KeyCode::Z);
    expectPlaying("resumed with Use");
}

TEST_F(LevelManagerTest, TheCurrentManagerIsTheLastStartedAndTheLightBarStartsEmpty) {
    zarzadca* first = zarzadca::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(swiatloBar::GetHealthBarValue(), 0.0f) << "emptied when the level starts";
    engine().scenes().reload();
    step(2);
    EXPECT_NE(zarzadca::instance.get(), nullptr);
    EXPECT_EQ(swiatloBar::GetHealthBarValue(), 0.0f);
    engine().scenes().load("preloader_do_menu");
    step(2);
    EXPECT_EQ(zarzadca::instance.get(), nullptr) << "none once its scene is gone";
}

/// The prologue: a heroine whose controller it switches, and its menu.
class PrologueManagerTest : public FlowFixture {
protected:
    PrologueManagerTest() : backend(RecordingBackend::install(engine())) {
        registerLevelTypes(ComponentRegistry::global());
        addScene("level_prolog", [](Scene& s) {
            SceneObject& her = s.createObject("Player");
            her.addComponent<PlayerController>();
            SceneObject& menu = s.createObject("PrologMenu");
            menu.setActive(false);
            prologZarzadca& m = s.createObject("Manager").addComponent<prologZarzadca>();
            m.bohaterka = &her;
            m.menu = &menu;
        });
        addEmptyScenes({"preloader_do_menu"});
        openNow("level_prolog");
        step(2);
    }
    // Looked up at each call, because restartLevel builds the scene's objects anew.
    prologZarzadca& manager() { return *scene().find("Manager")->getComponent<prologZarzadca>(); }
    PlayerController& heroine() { return *scene().find("Player")->getComponent<PlayerController>(); }
    bool paused() { return scene().find("PrologMenu")->activeSelf(); }

    RecordingBackend& backend;
};

TEST_F(PrologueManagerTest, EscapePausesAndHaltsTheHeroineAndOnlyTheButtonsLeaveThePause) {
    EXPECT_FALSE(backend.isCursorVisible()) << "hidden when it starts";
    engine().input().setKey(KeyCode::Escape, true);
    // The prologue reads its keys in physics steps, which need not fall in every frame, so the key
    // is held for several.
    step(3);
    engine().input().setKey(KeyCode::Escape, false);
    ASSERT_TRUE(paused());
    EXPECT_EQ(engine().clock().timeScale(), 0.0f);
    EXPECT_TRUE(backend.isCursorVisible());
    EXPECT_FALSE(heroine().enabled());

    engine().input().setKey(KeyCode::Z, true);   // "Use"
    engine().input().setKey(KeyCode::X, true);   // "Dashh"
    runSeconds(1.0);
    EXPECT_TRUE(paused()) << "no physics step runs while paused, so the keys are not read";
    EXPECT_FALSE(wasOpened("preloader_do_menu"));
    // Both keys are let go before the resume, since physics steps, and with them the key checks,
    // start again then.
    engine().input().setKey(KeyCode::Z, false);
    engine().input().setKey(KeyCode::X, false);

    // The results are checked with no frame in between: this one call undoes menu, clock, cursor,
    // sound and the heroine's switched-off controller.
    manager().kontynuuj();
    EXPECT_FALSE(paused());
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_FALSE(backend.isCursorVisible());
    EXPECT_TRUE(heroine().enabled());
    EXPECT_FALSE(backend.allPaused());
}

TEST_F(PrologueManagerTest, AHeldMenuButtonPausesAtTheNextStepAndRestartRunsUnpaused) {
    engine().input().controllerConnected(0, "Pad");
    engine().input().setGamepadButton(0, GamepadButton::Start, true);
    step(3);
    ASSERT_TRUE(paused());
    manager().restartLevel();
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    // Released before the new scene runs its first frames, so that the button cannot pause the
    // restarted prologue.
    engine().input().setGamepadButton(0, GamepadButton::Start, false);
    step(2);
    EXPECT_TRUE(wasOpened("level_prolog"));
    EXPECT_FALSE(paused());
    EXPECT_TRUE(heroine().enabled());
    manager().exitToMenu();
    step();
    EXPECT_TRUE(wasOpened("preloader_do_menu"));
}

}  // namespace
}  // namespace deeplight::test
