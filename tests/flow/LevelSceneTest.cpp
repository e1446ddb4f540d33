// What a level scene does around play: the level caption, the fade-outs into
// the universal loading scene, the continue fader, the exit that the batteries
// open and the level exit with its closing sequence.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/KeyPrompt.h"
#include "flow/LevelComplete.h"
#include "flow/UIFade.h"
#include "flow/kontynuuj.h"
#include "flow/levelNapis.h"
#include "flow/wyjscie.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/RecordingBackend.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

// Checks each part of a level scene on small hand-built objects, with the fixtures building on one
// another: this one makes captions, `Fades` a fader with its picture, sound and black object, and
// `LevelExit` the whole exit with heroine, panels and prompt. Scenes that may be opened are
// registered as empty ones. A scene change shows in two stages, first as a pending load and one
// step later as the active scene, which is why many tests step once more before they read the
// scene name.
class LevelScene : public FlowFixture {
protected:
    LevelScene() { RecordingBackend::install(engine()); }

    // The text given here is what the caption shows if `levelNapis` does not replace it, so a test
    // can tell an untouched caption from a localized one.
    levelNapis& caption(const std::string& sceneText) {
        SceneObject& o = make("caption");
        o.addComponent<UIText>().text = sceneText;
        return o.addComponent<levelNapis>();
    }
    static std::string textOf(const levelNapis& c) { return c.object().getComponent<UIText>()->text; }
};

TEST_F(LevelScene, CaptionShowsTheLocalizedPrefixAndTheStoredLevel) {
    struct Case {
        int language;
        const char* text;
    };
    // Languages 1 to 9 have a prefix. The last three cases lie just below, just above and well
    // outside that range, and must leave the scene's own text alone.
    const Case cases[] = {
        {1, "Level 12"},  {2, "Poziom 12"}, {3, "Уровень 12"}, {4, "Nível 12"}, {5, "Niveau 12"},
        {6, "Livello 12"}, {7, "关卡 12"},   {8, "レベル 12"},   {9, "레벨 12"},
        {0, "scene text"}, {10, "scene text"}, {-3, "scene text"},
    };
    prefs().setInt("lewel", 12);
    for (const Case& c : cases) {
        prefs().setInt("language", c.language);
        levelNapis& napis = caption("scene text");
        step();
        EXPECT_EQ(textOf(napis), c.text) << c.language;
        EXPECT_EQ(napis.numerPoziomu, 12.0f);
        EXPECT_EQ(napis.jezyk, static_cast<float>(c.language));
        scene().remove(napis.object());
        step();
    }
}

TEST_F(LevelScene, CaptionOfThePrologueAndOfTheLastLevel) {
    prefs().setInt("language", 1);
    // Level 0 is a real level and not a missing value, and numbers appear without padding, whether
    // they have one digit or three.
    for (const auto& [level, text] : {std::pair{0, "Level 0"}, std::pair{100, "Level 100"}, std::pair{7, "Level 7"}}) {
        prefs().setInt("lewel", level);
        levelNapis& napis = caption("");
        step();
        EXPECT_EQ(textOf(napis), text);
        scene().remove(napis.object());
        step();
    }
}

TEST_F(LevelScene, CaptionHidesTwoSecondsOfRealTimeAfterItsFirstFrameEvenPaused) {
    levelNapis& napis = caption("Level");
    step();
    // Stopped only after the first frame, which starts the two seconds. From here on game time
    // stands still, so only real time can hide the caption.
    engine().clock().setTimeScale(0.0f);
    // The two runs bracket the deadline: two frames before it the caption still shows, and one
    // frame after it the caption is gone.
    runSeconds(2.0 - 2 * kFrameSec);
    EXPECT_TRUE(napis.object().activeSelf());
    runSeconds(3 * kFrameSec);
    EXPECT_FALSE(napis.object().activeSelf());
}

class Fades : public LevelScene {
protected:
    // A template because both fader classes have the same field names. With `fadeSpeed` 0.5 the
    // picture gains 0.5 alpha a second, and with `startVolume` 1 the sound loses 2 a second; a
    // `startVolume` of 0 leaves the sound at full volume. The member pointers refer to the latest
    // fader built.
    template <class Fader>
    Fader& fader(float startVolume, float soundVolume = 1.0f) {
        SceneObject& overlay = make("overlay");
        screen = &overlay.addComponent<UIImage>();
        screen->color = Color{0, 0, 0, 0};
        SceneObject& music = make("music");
        sound = &music.addComponent<AudioSource>();
        sound->volume = soundVolume;
        black = &hidden("black");
        auto& f = make("fader").addComponent<Fader>();
        f.fadeScreen = screen;
        f.Sound1 = sound;
        f.black = black;
        f.fadeSpeed = 0.5f;
        f.startVolume = startVolume;
        return f;
    }
    UIImage* screen = nullptr;
    AudioSource* sound = nullptr;
    SceneObject* black = nullptr;
};

TEST_F(Fades, FadeOutEndsWhenTheSoundIsSilentNotWhenThePictureIsBlack) {
    addEmptyScenes({"preloader_uniwersal"});
    UIFade& f = fader<UIFade>(1.0f);  // the volume falls by 2 a second: silent after 0.5 s
    step();
    runSeconds(1.0);
    EXPECT_FALSE(engine().scenes().hasPendingLoad());  // nothing until asked
    f.FadeToBlack();
    EXPECT_TRUE(black->activeSelf());
    EXPECT_TRUE(f.shouldFadeToBlack);
    // The loop below gives up after 5 s, so a fade that never ends fails the time check instead of
    // hanging the test.
    const double started = engine().clock().realTime();
    while (!engine().scenes().hasPendingLoad() && engine().clock().realTime() - started < 5.0) step();
    EXPECT_NEAR(engine().clock().realTime() - started, 0.5, 2 * kFrameSec);
    EXPECT_LE(sound->volume, 0.0f);
    // Half a second at 0.5 alpha a second gives 0.25.
    EXPECT_NEAR(screen->color.a, 0.25f, 0.02f);  // the picture is still partly clear
    // The fader takes itself off its object once it has asked for the scene, unlike the continue
    // fader, which stays.
    EXPECT_EQ(scene().find("fader")->getComponent<UIFade>(), nullptr);
    step();
    EXPECT_EQ(engine().scenes().activeName(), "preloader_uniwersal");
}

TEST_F(Fades, FadeOutCountsGameTimeAndStandsStillWhilePaused) {
    addEmptyScenes({"preloader_uniwersal"});
    UIFade& f = fader<UIFade>(1.0f);
    step();
    f.FadeToBlack();
    engine().clock().setTimeScale(0.0f);
    runSeconds(3.0);
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(screen->color.a, 0.0f);
    engine().clock().setTimeScale(1.0f);
    // Timed from the moment the clock runs again: the full 0.5 s is still to come, so the 3 s of
    // pause used up none of the fade.
    const double resumed = engine().clock().realTime();
    EXPECT_OPENS_AFTER(runUntilOpened("preloader_uniwersal", 5.0) - resumed, 0.5);
}

TEST_F(Fades, FadeOutWithoutVolumeStepNeverEnds) {
    addEmptyScenes({"preloader_uniwersal"});
    UIFade& f = fader<UIFade>(0.0f);
    step();
    f.FadeToBlack();
    // The picture is fully black after 2 s and its alpha stops at 1, but the end depends on the
    // sound, which stays at 1, so the scene is never asked for.
    runSeconds(20.0);
    EXPECT_FALSE(wasOpened("preloader_uniwersal"));
    EXPECT_EQ(screen->color.a, 1.0f);
    EXPECT_EQ(sound->volume, 1.0f);
}

TEST_F(Fades, ContinueFaderOpensTheFirstFiveLevelsDirectlyEveryFrame) {
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "level" + std::to_string(level);
        addEmptyScenes({name.c_str()});
        // The previous round ended inside its level, so the test scene is opened again to give
        // each round a new fader to start.
        openNow("test");
        prefs().setInt("lewel", level);
        fader<kontynuuj::UIFade>(1.0f);  // no fade asked for
        step();
        EXPECT_TRUE(engine().scenes().hasPendingLoad());
        step();
        EXPECT_EQ(engine().scenes().activeName(), name);
    }
}

TEST_F(Fades, ContinueFaderDoesNothingForOtherLevels) {
    // `level6` is registered so that a load would work if the fader asked for one; its absence
    // then shows the fader's choice and not an unknown scene.
    addEmptyScenes({"level0", "level6"});
    prefs().setInt("lewel", 6);
    auto& f = fader<kontynuuj::UIFade>(1.0f);
    step();
    // Even an explicit request starts nothing for level 6: sound and picture must keep their
    // starting values.
    f.FadeToBlack();
    runSeconds(5.0);
    EXPECT_FALSE(engine().scenes().hasPendingLoad());
    EXPECT_EQ(engine().scenes().activeName(), "test");
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(screen->color.a, 0.0f);
}

TEST_F(Fades, ContinueFaderFadesAFreshGameIntoLevelZeroAndStays) {
    addEmptyScenes({"level0"});
    // Level 0 is the one stored level here that needs the fade; levels 1 to 5 open without being
    // asked.
    prefs().setInt("lewel", 0);
    auto& f = fader<kontynuuj::UIFade>(1.0f);
    step();
    runSeconds(1.0);
    EXPECT_FALSE(engine().scenes().hasPendingLoad());  // lewel 0 waits for the fade
    f.FadeToBlack();
    const double started = engine().clock().realTime();
    while (!engine().scenes().hasPendingLoad() && engine().clock().realTime() - started < 5.0) step();
    EXPECT_NEAR(engine().clock().realTime() - started, 0.5, 2 * kFrameSec);
    EXPECT_NE(scene().find("fader")->getComponent<kontynuuj::UIFade>(), nullptr);
    step();
    EXPECT_EQ(engine().scenes().activeName(), "level0");
}

TEST_F(LevelScene, OpeningTheExitShowsItsLightAndPictureAndArmsItsTrigger) {
    SceneObject& exitObject = make("exit");
    auto& sprite = exitObject.addComponent<SpriteRenderer>();
    sprite.sprite = SpriteId{"exit_closed"};
    auto& trigger = exitObject.addComponent<CircleCollider>();
    trigger.setTrigger(true);
    // The closed exit must not react to the heroine, so its trigger starts switched off and
    // opening the door is what enables it.
    trigger.setEnabled(false);
    // Only the open picture and the light are assigned; the door has to reach the sprite and the
    // trigger through its own object.
    auto& door = exitObject.addComponent<wyjscie>();
    door.openExit = SpriteId{"exit_open"};
    SceneObject& light = hidden("exit light");
    door.openExitSwiatlo = &light;
    step();

    EXPECT_TRUE(exitObject.ask("OpenDoor"));  // the battery lock asks by name
    EXPECT_TRUE(light.activeSelf());
    EXPECT_EQ(sprite.sprite, SpriteId{"exit_open"});
    EXPECT_TRUE(trigger.enabled());
}

/// Stands in for the level countdown: records that its end-of-level display ran.
class CountdownProbe : public Component {
public:
    int shown = 0;
    void PokazCzas() { ++shown; }
    // The exit knows the countdown only as a scene object, so the operation must carry exactly
    // this name to be reached.
    static void describe(TypeBuilder<CountdownProbe>& t) { t.operation("PokazCzas", &CountdownProbe::PokazCzas); }
};

// Builds the exit with everything it works on, wired by hand, and starts it with one step. `enter`
// then plays the heroine's arrival, and the tests look at what happens within that call or run
// time on through the closing sequence.
class LevelExit : public LevelScene {
protected:
    LevelExit() {
        // The registry is global while this constructor runs for each test, so the same type is
        // registered under the same name more than once.
        ComponentRegistry::global().add<CountdownProbe>("CountdownProbe(test)");
        addEmptyScenes({"preloader_uniwersal"});
        heroine = &make("Player");
        heroine->setTag("Player");
        // Away from the exit point at (5, 2), so that the move on entering can be seen.
        heroine->transform().setPosition({1.0f, 1.0f, 0.5f});
        controller = &heroine->addComponent<PlayerController>();
        body = &heroine->addComponent<PhysicsBody>();
        box = &heroine->addComponent<BoxCollider>();
        SceneObject& exitPoint = make("exit point");
        exitPoint.transform().setPosition({5.0f, 2.0f, 0.0f});
        countdown = &make("countdown");
        probe = &countdown->addComponent<CountdownProbe>();
        darkness = &hidden("time in darkness");
        prompt = &hidden("press space");
        left = &make("left panel").addComponent<Animator>();
        right = &make("right panel").addComponent<Animator>();

        exit = &make("exit").addComponent<LevelComplete>();
        // The level to go to, not the one being finished: a test playing level 7 expects 8 to be
        // stored.
        exit->nowyLevel = 8;
        exit->bohaterkaSkrypt = heroine;
        exit->odliczanieSkrypt = countdown;
        exit->wyjscie = &exitPoint;
        exit->animlewa = left;
        exit->animprawa = right;
        exit->timeInDarkness = darkness;
        exit->pressSpace = prompt;
        // Starting the exit is what switches the two panel animators off; the tests rely on that
        // having happened.
        step();
    }
    // Calls the handler directly with a filled-in contact, so the exit needs no collider and no
    // physics step, and its effects can be read straight after the call.
    void enter() {
        Contact c;
        c.other = heroine;
        c.otherRef = heroine;
        c.otherTag = "Player";
        exit->onTriggerEnter(c);
    }

    SceneObject* heroine = nullptr;
    PlayerController* controller = nullptr;
    PhysicsBody* body = nullptr;
    BoxCollider* box = nullptr;
    SceneObject* countdown = nullptr;
    CountdownProbe* probe = nullptr;
    SceneObject* darkness = nullptr;
    SceneObject* prompt = nullptr;
    Animator* left = nullptr;
    Animator* right = nullptr;
    LevelComplete* exit = nullptr;
};

TEST_F(LevelExit, StoresAndFlushesTheNextLevelBeforeAnythingMoves) {
    prefs().setInt("lewel", 7);
    EXPECT_FALSE(left->enabled());  // the panels stand still until the exit
    EXPECT_FALSE(right->enabled());
    enter();
    EXPECT_EQ(prefs().getInt("lewel"), 8);
    EXPECT_EQ(prefs().getInt("ktorylevel"), 8);
    // Checked with no step in between: the progress is written out within the contact itself, so
    // closing the game during the closing sequence does not lose it.
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    EXPECT_EQ(exit->bakterie_licz, 8);
    EXPECT_TRUE(exit->funkcja);
}

TEST_F(LevelExit, FreezesTheHeroineAtTheExitPoint) {
    // A moving body makes the zero velocity below a result of the exit and not just the starting
    // state.
    body->setVelocity({3.0f, -2.0f});
    enter();
    const Vec3 at = heroine->transform().position();
    EXPECT_EQ(at.x, 5.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_FALSE(controller->canMove);
    EXPECT_EQ(controller->movementSpeed, 0.0f);
    EXPECT_FALSE(controller->isWalking);
    // A kinematic body is not moved by gravity or forces, so she stays at the exit point while the
    // panels close.
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    EXPECT_EQ(body->velocity(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(box->enabled());
    // From here the countdown's object is off, yet its end display must still be reached a second
    // later.
    EXPECT_FALSE(countdown->activeSelf());
}

TEST_F(LevelExit, ClosingSequenceRunsInRealTimeWhilePaused) {
    enter();
    EXPECT_TRUE(left->enabled());
    EXPECT_TRUE(right->enabled());
    engine().clock().setTimeScale(0.0f);
    // Brackets the first deadline by frames: at two frames short of 1 s the panels still move, and
    // at one frame past it they stop and the darkness time shows.
    runSeconds(1.0 - 2 * kFrameSec);
    EXPECT_TRUE(left->enabled());
    EXPECT_FALSE(darkness->activeSelf());
    runSeconds(3 * kFrameSec);
    EXPECT_FALSE(left->enabled());
    EXPECT_FALSE(right->enabled());
    EXPECT_EQ(probe->shown, 1);  // reached although its object is switched off
    EXPECT_TRUE(darkness->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    // The prompt follows one second after the darkness time, about 2 s after entering, all with
    // the game clock at zero.
    runSeconds(1.0);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_FALSE(engine().scenes().hasPendingLoad());  // the prompt leads on, not the exit
    exit->NastepnyLevel();
    step();
    EXPECT_EQ(engine().scenes().activeName(), "preloader_uniwersal");
}

TEST_F(LevelExit, ThePromptLeadsOnWithItsKeyOnlyOnceShown) {
    auto& keyPrompt = prompt->addComponent<KeyPrompt>();
    keyPrompt.target = &exit->object();
    // The prompt calls the exit by this operation name, so it must match the method that leads on.
    keyPrompt.operation = "NastepnyLevel";
    step();
    engine().input().setKey(KeyCode::Space, true);
    step();
    engine().input().setKey(KeyCode::Space, false);
    EXPECT_FALSE(engine().scenes().hasPendingLoad());  // hidden: the key does nothing yet
    enter();
    // Just past the 2 s the closing sequence takes to show the prompt.
    runSeconds(2.1);
    ASSERT_TRUE(prompt->activeSelf());
    // A new press: the earlier one was released while the prompt was still hidden and must not
    // count.
    engine().input().setKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(engine().scenes().hasPendingLoad());
    step();
    EXPECT_EQ(engine().scenes().activeName(), "preloader_uniwersal");
}

TEST_F(LevelExit, LogsTheStoredLevelOnlyTheFirstTime) {
    enter();
    const std::size_t lines = engine().log().recent().size();
    exit->nowyLevel = 9;
    enter();  // whatever enters runs the steps again
    // The second entry stores the new level again, but `bakterie_licz` keeps the 8 from the first
    // entry and no further log line appears.
    EXPECT_EQ(prefs().getInt("lewel"), 9);
    EXPECT_EQ(exit->bakterie_licz, 8);
    EXPECT_EQ(engine().log().recent().size(), lines);
}

}  // namespace
}  // namespace deeplight::test
