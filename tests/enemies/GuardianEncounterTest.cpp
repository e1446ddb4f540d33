// The guardian's first appearance: its real-time schedule, unmoved by a
// paused game, and a second entry running a schedule of its own.
#include <gtest/gtest.h>

#include <array>

#include "enemies/EnemyFixture.h"
#include "enemies/lev30_protektor.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/animation/Animator.h"
#include "player/kamera.h"

namespace deeplight::test {
namespace {

class GuardianEncounter : public EnemyFixture {
protected:
    GuardianEncounter() {
        SceneObject& zone = make("Trigger");
        staticBox(zone, {0, 0}, {2, 2}, true);
        e = &zone.addComponent<lev30_protektor>();
        // The two arrays run in step: entry i of `hidden` gets the object called names[i]. The
        // loop's 11 must change with them.
        ObjectRef* hidden[] = {&e->swiatlo1, &e->swiatlo2, &e->swiatlo3, &e->swiatlo4, &e->swiatlo5,
                               &e->dzwiek1,  &e->dzwiek2,  &e->prot,     &e->blysk,    &e->dialog, &e->boh};
        const char* names[] = {"L1", "L2", "L3", "L4", "L5", "S1", "S2", "Guardian", "Flash", "Dialogue", "Boh"};
        for (int i = 0; i < 11; ++i) {
            SceneObject& o = make(names[i]);
            o.setActive(false);
            *hidden[i] = &o;
        }
        SceneObject& rig = make("CameraRig");
        e->kam = &animate(rig);
        camera = &rig.addComponent<kamera>();
        e->kam2 = &rig;
        e->kam3 = &make("ThirdPoint");
        heroine = &make("Player");
        heroine->setTag("Player");
        camera->objectToFollow = heroine;
        // She has no body yet, so this frame lets the components start without setting off the
        // encounter.
        steps(1);
    }
    /// She drops into the trigger; returns once she is in it.
    void enter() {
        // Without gravity she moves at a steady 5 units a second, 0.1 a frame, slow enough not to
        // skip over a zone 2 high.
        boxBody(*heroine, {0.0f, 1.2f}, {0.4f, 0.4f}).setGravityScale(0.0f);
        heroine->getComponent<PhysicsBody>()->setVelocity({0.0f, -5.0f});
        // Gives up after 60 frames without failing, so a caller that relies on the entry has to
        // check entered() itself.
        for (int i = 0; i < 60 && !entered(); ++i) steps(1);
    }
    // Read from the engine's running sequences, as each entry starts one of them.
    bool entered() { return engine().sequences().size() > 0; }
    bool shown(const ObjectRef& o) { return o->activeSelf(); }

    lev30_protektor* e = nullptr;
    kamera* camera = nullptr;
    SceneObject* heroine = nullptr;
};

TEST_F(GuardianEncounter, TheScheduleRunsInRealTimeWhileTheGameIsPaused) {
    enter();
    ASSERT_TRUE(entered());
    engine().clock().setTimeScale(0.0f);
    struct Moment {
        double at;  // seconds after the entry
        int lights;
        bool guardian, flash, dialogue;
    };
    // Rows must be in time order, as just the difference between two is run: 1.05 after 0.55 runs
    // 0.5 s. The first two, 0.45 and 0.55, enclose the first light.
    const std::array moments{Moment{0.45, 0, false, false, false}, Moment{0.55, 1, false, false, false},
                             Moment{1.05, 2, false, false, false}, Moment{1.55, 3, false, false, false},
                             Moment{1.85, 4, false, false, false}, Moment{2.15, 5, false, false, false},
                             Moment{3.15, 5, true, true, false},   Moment{3.55, 5, true, false, true}};
    double now = 0.0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        runSeconds(m.at - now, kStepSec);
        now = m.at;
        const ObjectRef lights[] = {e->swiatlo1, e->swiatlo2, e->swiatlo3, e->swiatlo4, e->swiatlo5};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(lights[i]), i < m.lights) << "light " << i + 1;
        EXPECT_EQ(shown(e->dzwiek1), m.lights >= 1);
        EXPECT_EQ(shown(e->dzwiek2), m.lights >= 5);
        EXPECT_EQ(shown(e->prot), m.guardian);
        EXPECT_EQ(shown(e->blysk), m.flash);
        EXPECT_EQ(shown(e->dialog), m.dialogue);
        EXPECT_EQ(shown(e->boh), m.dialogue);
        // The camera leaves her with the first light and is on the guardian from then on, well
        // before he is shown.
        const SceneObject* followed = camera->objectToFollow.get();
        if (m.dialogue) EXPECT_EQ(followed, e->kam3.get());
        else if (m.lights >= 1) EXPECT_EQ(followed, e->prot.get());
        else EXPECT_EQ(followed, heroine);
    }
    EXPECT_TRUE(e->kam->getBool("smierc"));
    EXPECT_TRUE(e->kam->getBool("none"));
}

TEST_F(GuardianEncounter, OnlyTheHeroineStartsItAndEachEntryRunsItsOwnSchedule) {
    SceneObject& crate = make("Crate");
    boxBody(crate, {0.0f, 1.5f}, {0.3f, 0.3f});
    steps(40);
    EXPECT_FALSE(entered()) << "a crate is not her";
    enter();
    const double first = engine().clock().realTime();
    runSeconds(1.0, kStepSec);
    // She leaves and comes back a second after her first entry.
    heroine->getComponent<PhysicsBody>()->setVelocity({0.0f, 0.0f});
    heroine->transform().setPosition({0.0f, 5.0f, 0.0f});
    // Two frames outside let the physics see her leave; otherwise coming back would not be a new
    // entry.
    steps(2);
    heroine->transform().setPosition({0.0f, 0.0f, 0.0f});
    steps(2);
    const double second = engine().clock().realTime();
    // The first run is only about a second into its 3.5 s, so both are under way side by side.
    EXPECT_EQ(engine().sequences().size(), 2u);
    // With the entries about 1.08 s apart this runs some 2.47 s, to 3.55 s after the first. The
    // dialogue is then closed by hand, so that its next opening must come from the second run.
    runSeconds(3.5 - (second - first) + 0.05, kStepSec);
    EXPECT_TRUE(shown(e->dialog));
    e->dialog->setActive(false);
    // Runs about 0.98 s, to 3.45 s after the second entry; the last 0.1 s then carries it to 3.55.
    runSeconds((second - first) - 0.1, kStepSec);
    EXPECT_FALSE(shown(e->dialog));
    runSeconds(0.1, kStepSec);
    EXPECT_TRUE(shown(e->dialog)) << "the second run opens it again 3.5 s after its own entry";
}

}  // namespace
}  // namespace deeplight::test
