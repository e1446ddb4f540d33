// The story scenes' timed sequences on the virtual clock: the ending's
// credits, the prologue's caption and hint triggers and level 9's drone.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/koncowka.h"
#include "flow/level9_activation.h"
#include "flow/prolog_1.h"
#include "flow/prolog_2.h"
#include "platform/Scene.h"
#include "platform/physics/Contact.h"

namespace deeplight::test {
namespace {

class StorySequences : public FlowFixture {};

TEST_F(StorySequences, EndingShowsCaptionThenCreditsAndReturnsToTheMenuAfterTwentyNineSecondsEvenPaused) {
    addEmptyScenes({"preloader_do_menu"});
    SceneObject& caption = hidden("napis");
    SceneObject& black = hidden("czarny");
    SceneObject& credits = hidden("napisy");
    auto& ending = make("ending").addComponent<koncowka>();
    ending.napis = &caption;
    ending.czarny = &black;
    ending.napisyKoncowe = &credits;
    const double started = startFrame();
    engine().clock().setTimeScale(0.0f);  // a paused clock does not hold the credits

    runSeconds(3.0 - 2 * kFrameSec);
    EXPECT_FALSE(caption.activeSelf());
    runSeconds(3 * kFrameSec);
    EXPECT_TRUE(caption.activeSelf());
    EXPECT_FALSE(credits.activeSelf());
    runSeconds(3.0);
    EXPECT_TRUE(black.activeSelf());
    EXPECT_TRUE(credits.activeSelf());
    EXPECT_OPENS_AFTER(runUntilOpened("preloader_do_menu") - started, 29.0);
}

TEST_F(StorySequences, EveryEntryIntoTheCaptionTriggerStartsAnotherRun) {
    SceneObject& sound = hidden("dzwiek");
    SceneObject& lek1 = hidden("lek1");
    SceneObject& lek2 = hidden("lek2");
    SceneObject& lek3 = hidden("lek3");
    auto& captions = make("captions").addComponent<prolog_1>();
    captions.dzwiek = &sound;
    captions.lek1 = &lek1;
    captions.lek2 = &lek2;
    captions.lek3 = &lek3;
    step();

    captions.onTriggerEnter(contactWith("Untagged"));  // any collider, not only the heroine
    EXPECT_TRUE(sound.activeSelf());
    EXPECT_TRUE(lek1.activeSelf());
    runSeconds(2.6);
    EXPECT_FALSE(lek1.activeSelf());
    EXPECT_TRUE(lek2.activeSelf());

    runSeconds(0.4);  // 3.0 s: a second entry while the first run shows its second caption
    captions.onTriggerEnter(contactWith("Player"));
    EXPECT_TRUE(lek1.activeSelf());
    EXPECT_TRUE(lek2.activeSelf());

    runSeconds(4.7);  // 7.7 s: the first run has ended, the second shows its second caption
    EXPECT_FALSE(lek3.activeSelf());
    EXPECT_TRUE(lek2.activeSelf());
    runSeconds(0.5);  // 8.2 s
    EXPECT_TRUE(lek3.activeSelf());
    runSeconds(2.5);  // 10.7 s: both runs are over
    EXPECT_FALSE(lek1.activeSelf());
    EXPECT_FALSE(lek2.activeSelf());
    EXPECT_FALSE(lek3.activeSelf());
}

TEST_F(StorySequences, HintShowsWhileSomethingStandsInItsArea) {
    SceneObject& text = hidden("hint");
    auto& hint = make("hint area").addComponent<prolog_2>();
    hint.text = &text;
    step();
    hint.onTriggerEnter(contactWith("crate"));
    EXPECT_TRUE(text.activeSelf());
    hint.onTriggerExit(contactWith("crate"));
    EXPECT_FALSE(text.activeSelf());
}

TEST_F(StorySequences, LevelNineDroneWakesOnlyForTheHeroine) {
    SceneObject& drone = hidden("dronik");
    auto& trigger = make("drone trigger").addComponent<level9_activation>();
    trigger.dronik = &drone;
    step();
    trigger.onTriggerEnter(contactWith("ground"));
    EXPECT_FALSE(drone.activeSelf());
    trigger.onTriggerEnter(contactWith("Player"));
    EXPECT_TRUE(drone.activeSelf());
}

}  // namespace
}  // namespace deeplight::test
