// The intro, the foreword and the prologue: their schedules on the virtual
// clock, the Space key, the door and quake, and the prologue's exit.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/intro.h"
#include "flow/prolog.h"
#include "flow/prologWyjscie.h"
#include "flow/wstepniak.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Contact.h"

namespace deeplight::test {
namespace {

class StoryScenes : public FlowFixture {
protected:
    StoryScenes() {
        // The scenes that the intro, and later the foreword, may open have to be known beforehand
        // for a change to them to succeed.
        addEmptyScenes({"preloader_do_menu", "preloader_uniwersal"});
        // A state machine with the parameters the story components set.
        AnimatorController controller;
        // One controller serves all the animators here: the prologue's camera uses shake, and the
        // heroine at the exit uses koniec.
        controller.parameters = {{"shake", ParameterKind::Bool, 0.0}, {"koniec", ParameterKind::Trigger, 0.0}};
        controller.states = {{.name = "idle"}};
        std::string error;
        engine().animations().addController("test/story", std::move(controller), error);
    }
    Animator& animator(SceneObject& on) {
        auto& a = on.addComponent<Animator>();
        // The name must match the one registered in the constructor, otherwise the animator has no
        // parameters to set or read.
        a.controller = "test/story";
        return a;
    }
    /// Presses Space for one frame.
    void pressSpace() {
        // The key is down for exactly one step. Its release is set after that step, so the
        // component first sees it in the next frame a test runs.
        engine().input().setKey(KeyCode::Space, true);
        step();
        engine().input().setKey(KeyCode::Space, false);
    }
};

TEST_F(StoryScenes, IntroGivesAFreshStoreEnglishAndKeepsAChosenLanguage) {
    make("intro").addComponent<intro>();
    step();
    EXPECT_EQ(prefs().getInt("language"), 1);
    EXPECT_FALSE(prefs().hasUnflushedWrites());

    // 5 differs from the default 1, so a second intro that wrote the default again would be
    // caught.
    prefs().setInt("language", 5);
    make("intro again").addComponent<intro>();
    step();
    EXPECT_EQ(prefs().getInt("language"), 5);
}

TEST_F(StoryScenes, IntroShowsItsLastPartAtFiveSecondsAndLeavesAtSevenAndAHalfEvenPaused) {
    SceneObject& cos = hidden("cos");
    make("intro").addComponent<intro>().cos = &cos;
    const double started = startFrame();
    engine().clock().setTimeScale(0.0f);
    // The checks bracket the moment: this run stops two frames short of 5 s, and the next adds
    // three, ending one frame past it. The same pattern is used for the other waits in these
    // tests.
    runSeconds(5.0 - 2 * kFrameSec);
    EXPECT_FALSE(cos.activeSelf());
    runSeconds(3 * kFrameSec);
    EXPECT_TRUE(cos.activeSelf());
    EXPECT_OPENS_AFTER(runUntilOpened("preloader_do_menu") - started, 7.5);
}

TEST_F(StoryScenes, SpaceSkipsTheIntroAtOnce) {
    SceneObject& cos = hidden("cos");
    make("intro").addComponent<intro>().cos = &cos;
    step();
    runSeconds(2.0);
    // Two seconds in, the last part is not due for another three, so it must still be hidden after
    // the skip.
    pressSpace();
    EXPECT_FALSE(cos.activeSelf());
    step();
    EXPECT_EQ(engine().scenes().activeName(), "preloader_do_menu");
}

class Foreword : public StoryScenes {
protected:
    Foreword() {
        for (int i = 0; i < 4; ++i) slide[i] = &hidden("wst" + std::to_string(i + 1));
        // All four slides are made hidden, and the component expects to find the first one already
        // showing. Index 0 holds "wst1", so indices run one behind the names.
        slide[0]->setActive(true);
        fade = &hidden("fade");
        auto& w = make("foreword").addComponent<wstepniak>();
        w.wst1 = slide[0];
        w.wst2 = slide[1];
        w.wst3 = slide[2];
        w.wst4 = slide[3];
        w.fade = fade;
        // The start is taken only after every field is set, and runTo counts all its times from
        // here.
        started = startFrame();
    }
    /// Which slides are shown, "1---" style.
    std::string slides() const {
        std::string s;
        // A slide's digit is its index plus one: with only slide[2] active the result is "--3-",
        // and two slides shown together would give two digits.
        for (int i = 0; i < 4; ++i) s += slide[i]->activeSelf() ? char('1' + i) : '-';
        return s;
    }
    /// Runs until `atSec` after the foreword started.
    void runTo(double atSec) { runSeconds(atSec - (engine().clock().realTime() - started)); }

    SceneObject* slide[4] = {};
    SceneObject* fade = nullptr;
    double started = 0.0;
};

TEST_F(Foreword, SlidesChangeOnTheirScheduleAndTheFadeStartsAtThirteenAndAHalfSeconds) {
    engine().clock().setTimeScale(0.0f);  // real time: a pause would not hold them
    struct Mark {
        double atSec;
        const char* slides;
        bool fading;
    };
    // The marks come in pairs 0.05 s before and after each change, which places the changes at
    // 2.5, 5.5, 9.5 and 13.5 s.
    const Mark marks[] = {{2.45, "1---", false}, {2.55, "-2--", false}, {5.45, "-2--", false},
                          {5.55, "--3-", false}, {9.45, "--3-", false}, {9.55, "---4", false},
                          {13.45, "---4", false}, {13.55, "---4", true}};
    for (const Mark& m : marks) {
        runTo(m.atSec);
        EXPECT_EQ(slides(), m.slides) << m.atSec;
        EXPECT_EQ(fade->activeSelf(), m.fading) << m.atSec;
    }
}

TEST_F(Foreword, SpaceOnTheFirstSlideStartsTheFadeWhileTheSlidesGoOn) {
    runTo(1.0);
    pressSpace();
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_EQ(slides(), "1---");
    // 2.6 s is just past the regular change at 2.5 s, so the key neither stops the slides nor
    // moves them forward.
    runTo(2.6);
    EXPECT_EQ(slides(), "-2--");
}

class Prologue : public StoryScenes {
protected:
    Prologue() {
        // The starting state is the one before the quake: door and second light hidden, first
        // light, opening caption and rain showing.
        door = &hidden("drzwi");
        doorAnimation = &animator(*door);
        light = &make("swiatlo");
        light2 = &hidden("swiatlo2");
        caption = &make("text");
        quakeCaption = &hidden("text2");
        rain = &make("deszcz");
        camera = &animator(make("camera"));
        p = &make("door trigger").addComponent<prolog>();
        p->drzwi = door;
        p->swiatlo = light;
        p->swiatlo2 = light2;
        p->animacjaKamera = camera;
        p->text = caption;
        p->text2 = quakeCaption;
        p->deszcz = rain;
        // This first frame starts the component, so every reference has to be in place by now.
        step();
    }
    SceneObject *door, *light, *light2, *caption, *quakeCaption, *rain;
    Animator *doorAnimation, *camera;
    prolog* p;
};

TEST_F(Prologue, OpeningCaptionHidesAfterFiveSecondsOfRealTime) {
    engine().clock().setTimeScale(0.0f);
    runSeconds(5.0 - 2 * kFrameSec);
    EXPECT_TRUE(caption->activeSelf());
    runSeconds(3 * kFrameSec);
    EXPECT_FALSE(caption->activeSelf());
}

TEST_F(Prologue, AnyBodyStartsTheQuakeWhichLastsOneAndAHalfSecondsEvenPaused) {
    p->onTriggerEnter(contactWith("crate"));
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(quakeCaption->activeSelf());
    EXPECT_TRUE(camera->getBool("shake"));
    // Time stops only after the quake has begun, so its end must come from a wait on real time.
    engine().clock().setTimeScale(0.0f);
    runSeconds(1.5 - 2 * kFrameSec);
    EXPECT_TRUE(camera->getBool("shake"));
    EXPECT_TRUE(rain->activeSelf());
    runSeconds(3 * kFrameSec);
    EXPECT_FALSE(camera->getBool("shake"));
    // Once the quake is over the door's animator is switched off, while the door itself was
    // already shown on contact.
    EXPECT_FALSE(doorAnimation->enabled());
    EXPECT_FALSE(light->activeSelf());
    EXPECT_TRUE(light2->activeSelf());
    EXPECT_FALSE(quakeCaption->activeSelf());
    EXPECT_FALSE(rain->activeSelf());
}

TEST_F(Prologue, TheDoorComesDownOnlyOnce) {
    p->onTriggerEnter(contactWith("Player"));
    // Two seconds outlast the quake's 1.5, so a caption or shake seen after the second contact
    // could only come from a new quake.
    runSeconds(2.0);
    p->onTriggerEnter(contactWith("Player"));
    EXPECT_FALSE(quakeCaption->activeSelf());
    EXPECT_FALSE(camera->getBool("shake"));
}

class PrologueExit : public StoryScenes {
protected:
    PrologueExit() {
        addEmptyScenes({"next scene"});
        heroine = &make("Player");
        // The depth 0.25 differs from the exit's 0, so the test can tell that she takes the exit's
        // x and y but keeps her own z.
        heroine->transform().setPosition({-3.0f, 0.0f, 0.25f});
        left = &animator(make("left panel"));
        right = &animator(make("right panel"));
        heroineAnimation = &animator(*heroine);
        black = &hidden("black");
        SceneObject& exitObject = make("prologue exit");
        exitObject.transform().setPosition({12.0f, 3.0f, 0.0f});
        exit = &exitObject.addComponent<prologWyjscie>();
        // This must be the name added above; it shows that the exit leads where its field says and
        // not to a fixed scene.
        exit->nowyLevel = "next scene";
        exit->animlewa = left;
        exit->animprawa = right;
        exit->bohaterkaSkrypt = heroine;
        exit->anim = heroineAnimation;
        exit->black = black;
        step();
    }
    SceneObject* heroine;
    SceneObject* black;
    Animator *left, *right, *heroineAnimation;
    prologWyjscie* exit;
};

TEST_F(PrologueExit, OnlyTheHeroineLeaves) {
    exit->onTriggerEnter(contactWith("Untagged"));
    // Three seconds is well beyond the 1.7 that a real exit takes, so a delayed departure would
    // show too.
    runSeconds(3.0);
    EXPECT_FALSE(black->activeSelf());
    EXPECT_FALSE(wasOpened("next scene"));
    // A missing key reads as 0, so only hasKey tells an untouched store from one where 0 was
    // written.
    EXPECT_FALSE(prefs().hasKey("lewel"));
}

TEST_F(PrologueExit, ClosesAfterAFifthOfASecondStoresLevelOneUnflushedAndLeavesAfterOnePointSeven) {
    prefs().setInt("lewel", 0);
    // The flush clears the mark left by the line above, so unflushed writes found at the end come
    // from the exit itself.
    prefs().flush();
    EXPECT_FALSE(left->enabled());
    EXPECT_FALSE(right->enabled());
    exit->onTriggerEnter(contactWith("Player"));
    // The 1.7 s count from the contact. The panels start at 0.2 s, which leaves 1.5 s between them
    // and the scene change.
    const double arrived = engine().clock().realTime();
    EXPECT_EQ(heroine->transform().position(), Vec3(12.0f, 3.0f, 0.25f));
    EXPECT_TRUE(heroineAnimation->getBool("koniec"));
    EXPECT_TRUE(black->activeSelf());
    engine().clock().setTimeScale(0.0f);  // the pause menu does not hold the exit

    runSeconds(0.2 - 2 * kFrameSec);
    EXPECT_FALSE(left->enabled());
    // The level is stored when the panels start, not on contact, so just before 0.2 s the old
    // value must still stand.
    EXPECT_EQ(prefs().getInt("lewel"), 0);
    runSeconds(3 * kFrameSec);
    EXPECT_TRUE(left->enabled());
    EXPECT_TRUE(right->enabled());
    EXPECT_EQ(prefs().getInt("lewel"), 1);
    EXPECT_TRUE(prefs().hasUnflushedWrites());
    EXPECT_OPENS_AFTER(runUntilOpened("next scene") - arrived, 1.7);
}

}  // namespace
}  // namespace deeplight::test
