// The countdown to darkness: its digits and warning, the frame darkness
// falls, the time spent in darkness, the pause, and the time the level exit
// shows.
#include <gtest/gtest.h>

#include <string>

#include "flow/FlowFixture.h"
#include "flow/LevelComplete.h"
#include "flow/LevelTypes.h"
#include "flow/odlicz60sekund.h"
#include "mechanics/MechanicsTypes.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/system/RecordingBackend.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Drives a countdown component wired by hand to plain named objects, and checks what it does to
// them. A test steps one frame so the component starts, then often sets timeLeft close to the
// moment it wants, runs frames and reads the results from the component's fields or from the
// objects by name. The clock's time scale stops and restarts the counting. The scene owns the
// components; the fixture's raw pointers merely look into it.
class CountdownTest : public FlowFixture {
protected:
    CountdownTest() {
        RecordingBackend::install(engine());
        registerLevelTypes(ComponentRegistry::global());
        registerMechanicsTypes(ComponentRegistry::global());
        // One idle state and the Bool "licz" are all the animator needs here; warning() reads that
        // parameter back. The controller is added before an Animator names it.
        AnimatorController c;
        c.parameters.push_back({"licz", ParameterKind::Bool, 0.0});
        c.states.push_back(AnimatorState{"idle"});
        c.defaultState = "idle";
        std::string error;
        engine().animations().addController("test/countdown", c, error);

        SceneObject& o = make("Countdown");
        countdown = &o.addComponent<odlicz60sekund>();
        SceneObject& display = make("Digits");
        digits = &display.addComponent<UIText>();
        display.addComponent<Animator>().controller = "test/countdown";
        countdown->odliczanie = &display;
        countdown->animacjaLicznikaDoCiemnosci = display.getComponent<Animator>();
        countdown->swiatlo = &make("LevelLight");
        countdown->czasDoCiemnosciNapis = &make("Caption");
        // Whatever the countdown should switch on starts switched off, so shown() turning true is
        // the countdown's doing.
        countdown->swiatloPostaci = &hidden("HerLight");
        countdown->swiatloPostaci2 = &hidden("HerOrb");
        countdown->dzwiekDarkness = &hidden("DarknessSound");
        countdown->dzwiekTiktok = &hidden("Tick");
        countdown->liczCzasWciemnosciNapis = &hidden("DarkCaption");
        countdown->LicznikCzasuWciemnosci = &make("DarkCounter").addComponent<UIText>();
        countdown->NapisLicznikCzasuNaKoniecPoziomu = &hidden("EndCaption");
        SceneObject& end = hidden("EndCounter");
        countdown->licznikCzasuNaKoniecPoziomu = &end;
        countdown->txtLiczCzas2 = &end.addComponent<UIText>();
    }
    // Needs an existing object, since the result of find is dereferenced. Switched-off objects are
    // found too; for removed ones compare find with nullptr.
    bool shown(const char* name) { return scene().find(name)->activeSelf(); }
    bool warning() { return countdown->animacjaLicznikaDoCiemnosci->getBool("licz"); }
    std::string darkText() { return countdown->LicznikCzasuWciemnosci->text; }

    odlicz60sekund* countdown = nullptr;
    // Darkness removes this component, so do not read the pointer after it has fallen.
    UIText* digits = nullptr;
};

TEST_F(CountdownTest, NumbersAreWrittenAsTheDigitsAndTheDarknessCounterShowThem) {
    struct Case {
        float seconds;
        const char* whole;
        const char* tenThousandths;
    };
    // formatWhole rounds to the nearest second with halves going up: 59.5 gives "60" and 0.5 gives
    // "1", which rounding to even would make "0". -0.3 reads "0" without a minus, while the
    // four-decimal form keeps the sign.
    const Case cases[] = {
        {60.0f, "60", "60.0000"}, {59.99f, "60", "59.9900"}, {59.5f, "60", "59.5000"}, {4.49f, "4", "4.4900"},
        {0.5f, "1", "0.5000"},    {0.4f, "0", "0.4000"},     {0.0f, "0", "0.0000"},    {-0.3f, "0", "-0.3000"},
        {12.3f, "12", "12.3000"}, {1.23456f, "1", "1.2346"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(odlicz60sekund::formatWhole(c.seconds), c.whole) << c.seconds;
        EXPECT_EQ(odlicz60sekund::formatTenThousandths(c.seconds), c.tenThousandths) << c.seconds;
    }
}

TEST_F(CountdownTest, ItCountsDownInWholeSecondsAndWarnsWithTheTickUnderFive) {
    step();
    EXPECT_EQ(odlicz60sekund::instance.get(), countdown);
    runSeconds(1.0);
    EXPECT_EQ(digits->text, "59");
    EXPECT_FALSE(warning());
    EXPECT_FALSE(shown("Tick"));

    // 5.2 less 0.3 leaves about 4.9: already under five, so the warning is on, yet still rounded
    // to "5". A second later about 3.9 reads "4".
    countdown->timeLeft = 5.2f;
    runSeconds(0.3);
    EXPECT_EQ(digits->text, "5");
    EXPECT_TRUE(warning());
    EXPECT_TRUE(shown("Tick"));
    runSeconds(1.0);
    EXPECT_EQ(digits->text, "4") << "the digits go on counting while it warns";
    EXPECT_EQ(countdown->liczCzas, 0.0f);
}

TEST_F(CountdownTest, DarknessFallsOnTheFrameTheTimeReachesZero) {
    step();
    // Two frames leave half a frame, and the third ends half a frame below zero. The half keeps
    // float rounding from deciding which frame it is.
    countdown->timeLeft = 2.5f * kFrameSec;
    step(2);
    EXPECT_GT(countdown->timeLeft, 0.0f);
    EXPECT_EQ(countdown->liczCzas, 0.0f);
    EXPECT_FALSE(shown("HerLight"));
    step();  // the third frame takes it below 0
    EXPECT_LE(countdown->timeLeft, 0.0f);
    EXPECT_EQ(countdown->liczCzas, 1.0f);
    for (const char* on : {"HerLight", "HerOrb", "DarknessSound", "DarkCaption"}) EXPECT_TRUE(shown(on)) << on;
    EXPECT_FALSE(shown("Tick"));
    // A null result means gone, not merely switched off, because find also returns inactive
    // objects.
    EXPECT_EQ(scene().find("LevelLight"), nullptr) << "the level's light is removed";
    EXPECT_EQ(scene().find("Caption"), nullptr);
    EXPECT_EQ(countdown->licznikDoCiemnosci.get(), nullptr) << "the digits are removed";
    EXPECT_NE(scene().find("Digits"), nullptr) << "their object stays";
    EXPECT_FLOAT_EQ(countdown->timeLeft2, kFrameSec) << "the dark counts from that very frame";

    const float stoppedAt = countdown->timeLeft;
    runSeconds(1.0);
    EXPECT_EQ(countdown->timeLeft, stoppedAt) << "the time left stays where it fell";
    EXPECT_TRUE(warning());
    EXPECT_FALSE(shown("Tick")) << "the ticking stays off in the dark";
    EXPECT_NEAR(countdown->timeLeft2, 1.0f + kFrameSec, 1e-3f);
}

TEST_F(CountdownTest, APauseStopsBothCounters) {
    step();
    runSeconds(1.0);
    engine().clock().setTimeScale(0.0f);
    const float left = countdown->timeLeft;
    runSeconds(2.0);
    EXPECT_EQ(countdown->timeLeft, left);
    engine().clock().setTimeScale(1.0f);
    // Zero brings darkness on the next frame, so the second half checks the dark counter without
    // waiting out the minute.
    countdown->timeLeft = 0.0f;
    runSeconds(1.0);
    engine().clock().setTimeScale(0.0f);
    const float dark = countdown->timeLeft2;
    runSeconds(2.0);
    EXPECT_EQ(countdown->timeLeft2, dark);
}

TEST_F(CountdownTest, TimeInDarknessReadsWithTheUnitRunningAndWithoutItAtTheEnd) {
    step();
    countdown->timeLeft = 0.0f;
    // Set before darkness falls and kept: with the clock stopped the darkness frame adds nothing,
    // so the text is exactly 12.3 to four decimals.
    countdown->timeLeft2 = 12.3f;
    engine().clock().setTimeScale(0.0f);  // frames add nothing
    step();
    EXPECT_EQ(darkText(), "12.3000sec");
    countdown->PokazCzas();
    EXPECT_EQ(countdown->txtLiczCzas2->text, "12.3000");
    EXPECT_TRUE(shown("EndCaption"));
    EXPECT_TRUE(shown("EndCounter"));
}

TEST_F(CountdownTest, TheEndDisplayWritesLev1OnlyWhenAbsentAndWithoutAFlush) {
    step();
    countdown->PokazCzas();
    EXPECT_TRUE(prefs().hasKey("lev1"));
    EXPECT_EQ(prefs().getInt("lev1"), 0);
    EXPECT_TRUE(prefs().hasUnflushedWrites());
    // A value already stored must survive, so the second call has to leave 7 alone.
    prefs().setInt("lev1", 7);
    countdown->PokazCzas();
    EXPECT_EQ(prefs().getInt("lev1"), 7);
}

TEST_F(CountdownTest, ALevelLeftBeforeDarknessEndsWithZeroTimeInDarkness) {
    SceneObject& her = make("Player");
    her.setTag("Player");
    // Without gravity she stays where she is put, away from the exit until the test moves her onto
    // it.
    her.addComponent<PhysicsBody>().setGravityScale(0.0f);
    her.addComponent<BoxCollider>().setSize({0.5f, 1.0f});
    her.transform().setPosition({-10.0f, 0.0f, 0.0f});
    SceneObject& door = make("Exit");
    door.addComponent<CircleCollider>().setTrigger(true);
    LevelComplete& exit = door.addComponent<LevelComplete>();
    exit.bohaterkaSkrypt = &her;
    exit.odliczanieSkrypt = &countdown->object();
    exit.nowyLevel = 2;
    step();
    runSeconds(10.0);
    her.transform().setPosition({0.0f, 0.0f, 0.0f});
    step(3);
    ASSERT_FALSE(countdown->object().activeSelf()) << "the exit stops the countdown";
    const float left = countdown->timeLeft;
    EXPECT_NEAR(left, 50.0f, 0.1f);
    // The countdown's object is inactive by now, yet the end display must still be filled in once
    // the exit's wait is over. Darkness did not come, so timeLeft2 is still 0.
    runSeconds(LevelComplete::kPanelsSec + 0.1);
    EXPECT_EQ(countdown->txtLiczCzas2->text, "0.0000");
    EXPECT_TRUE(shown("EndCaption"));
    EXPECT_EQ(countdown->timeLeft, left) << "its frames stopped with its object";
}

}  // namespace
}  // namespace deeplight::test
