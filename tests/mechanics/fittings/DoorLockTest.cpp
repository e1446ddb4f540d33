// The exit's battery lock: it opens only with the three battery icons of the
// display lit, and its captions follow the heroine in and out.
#include <gtest/gtest.h>

#include "mechanics/fittings/DoorLock.h"
#include "mechanics/fittings/FittingsFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight::test {
namespace {

/// Counts the "OpenDoor" requests the exit receives.
struct ExitProbe : Component {
    // A count and not a flag, so that a repeated opening can be told from a single one.
    int opened = 0;
    void OpenDoor() { ++opened; }
    // Makes the method callable by name, which is how the request reaches the exit.
    static void describe(TypeBuilder<ExitProbe>& t) { t.operation("OpenDoor", &ExitProbe::OpenDoor); }
};

// Builds the lock with its icons, captions and lights as plain switchable objects, so each test
// only lights batteries, moves bodies and reads what is on.
class DoorLockTest : public FittingsFixture {
protected:
    DoorLockTest() {
        ComponentRegistry::global().add<ExitProbe>("test.ExitProbe");
        exit = &make("Exit").addComponent<ExitProbe>();
        icons[0] = &flag("bat1", false);
        icons[1] = &flag("bat2", false);
        icons[2] = &flag("bat3", false);
        exitCaption = &flag("napisExit", false);
        missing = &flag("nieMaBaterii", false);
        green = &flag("swiatlo", false);
        red = &flag("swiatloCzerwone", true);
        SceneObject& o = area("Lock", {0.0f, 0.0f});
        o.addComponent<SpriteRenderer>().sprite = SpriteId{"lock_closed"};
        lock = &o.addComponent<DoorLock>();
        lock->door = &exit->object();
        lock->napisExit = exitCaption;
        lock->unlocked = SpriteId{"lock_open"};
        lock->bater1 = icons[0];
        lock->bater2 = icons[1];
        lock->bater3 = icons[2];
        lock->nieMaBateriiTekst = missing;
        lock->przyciskSwiatlo = green;
        lock->przyciskSwiatloCzerwone = red;
        // She starts well outside the lock's area, so the first move into it counts as an entry.
        her = &heroine({6.0f, 0.0f});
        step(2);
    }
    // Lights the first icons and switches the rest off: light(2) leaves bat1 and bat2 on and bat3
    // off.
    void light(int batteries) {
        for (int i = 0; i < 3; ++i) icons[i]->setActive(i < batteries);
    }
    const SpriteId& lockSprite() const { return lock->object().getComponent<SpriteRenderer>()->sprite; }

    ExitProbe* exit = nullptr;
    SceneObject* icons[3] = {};
    SceneObject *exitCaption = nullptr, *missing = nullptr, *green = nullptr, *red = nullptr, *her = nullptr;
    DoorLock* lock = nullptr;
};

TEST_F(DoorLockTest, TwoBatteriesShowTheMissingCaptionUntilSheLeavesThenTheThirdOpens) {
    light(2);
    moveTo(*her, {0.0f, 0.0f});
    EXPECT_TRUE(missing->activeSelf());
    EXPECT_FALSE(exitCaption->activeSelf());
    EXPECT_EQ(exit->opened, 0);
    EXPECT_EQ(lockSprite().name, "lock_closed");
    EXPECT_TRUE(red->activeSelf());

    moveTo(*her, {6.0f, 0.0f});
    EXPECT_FALSE(missing->activeSelf());

    // The third battery is lit while she is outside. The lock looks at the icons when she enters,
    // so she has to walk in again.
    light(3);
    moveTo(*her, {0.0f, 0.0f});
    EXPECT_FALSE(missing->activeSelf());
    EXPECT_TRUE(exitCaption->activeSelf());
    EXPECT_TRUE(green->activeSelf());
    EXPECT_FALSE(red->activeSelf());
    // One opening per entry: moveTo runs three frames, and staying inside adds no more.
    EXPECT_EQ(exit->opened, 1);
    EXPECT_EQ(lockSprite().name, "lock_open");

    moveTo(*her, {6.0f, 0.0f});
    EXPECT_FALSE(exitCaption->activeSelf());
    moveTo(*her, {0.0f, 0.0f});
    EXPECT_EQ(exit->opened, 2) << "walking in again repeats the opening";
    EXPECT_TRUE(exitCaption->activeSelf());
}

TEST_F(DoorLockTest, AnIconLitUnderAHiddenParentDoesNotCount) {
    SceneObject& hud = make("HUD");
    // The icon's own switch stays on and only its parent is hidden, so the lock has to go by
    // whether the icon is really active in the scene.
    icons[2]->setParent(&hud);
    light(3);
    hud.setActive(false);
    moveTo(*her, {0.0f, 0.0f});
    EXPECT_EQ(exit->opened, 0);
    EXPECT_TRUE(missing->activeSelf());
}

TEST_F(DoorLockTest, OnlyTheHeroineOpensItButAnythingLeavingHidesTheCaptions) {
    // All batteries are lit, so only the crate's tag can keep the door shut.
    light(3);
    SceneObject& crate = body("Crate", "crate", {-6.0f, 0.0f});
    moveTo(crate, {0.0f, 0.0f});
    EXPECT_EQ(exit->opened, 0);
    EXPECT_FALSE(exitCaption->activeSelf());

    // She enters while the crate is still inside, so that the crate can leave with her caption
    // showing.
    moveTo(*her, {0.5f, 0.0f});
    ASSERT_TRUE(exitCaption->activeSelf());
    moveTo(crate, {-6.0f, 0.0f});
    EXPECT_FALSE(exitCaption->activeSelf()) << "the crate leaving hides the caption, though she still stands there";
}

}  // namespace
}  // namespace deeplight::test
