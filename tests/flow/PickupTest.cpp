// Batteries, letters, the collection display, the key card and the
// achievement watchers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "flow/FlowFixture.h"
#include "flow/LevelTypes.h"
#include "flow/bateryjka.h"
#include "flow/findKeySteamArchivement.h"
#include "flow/karta.h"
#include "flow/literka.h"
#include "flow/literki_wszystkie.h"
#include "flow/openDoorSteamArchivement.h"
#include "flow/zarzadca.h"
#include "mechanics/MechanicsTypes.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight::test {
namespace {

// Pickups are tested by placing bodies into trigger boxes and reading what changed: preferences,
// the manager's count, icons, sounds, animator triggers and colliders. The free functions assemble
// a small level in code, PickupTest registers and opens it, and moveTo runs the frames a contact
// needs. The scene's objects are built anew on each reload while the preferences carry on, and
// several tests rest on that difference. The last test runs two engines one after the other over
// one preference file.
constexpr const char* kPickupController = "test/pickup";
// Lies clear of every trigger the tests place, all of which sit at x = 0 or further right.
const Vec2 kAway{-20.0f, 0.0f};

// One controller serves batteries, which use "batZebra", and letters, which use "zebrana". Its
// only state has no transitions, so the tests can still read a raised trigger some frames later.
// It belongs to one engine, so every new engine needs this call before its scene opens.
void addPickupController(Engine& engine) {
    AnimatorController c;
    c.parameters.push_back({"batZebra", ParameterKind::Trigger, 0.0});
    c.parameters.push_back({"zebrana", ParameterKind::Trigger, 0.0});
    c.states.push_back(AnimatorState{"idle"});
    c.defaultState = "idle";
    std::string error;
    engine.animations().addController(kPickupController, c, error);
}

void place(SceneObject& o, Vec2 p) { o.transform().setPosition({p.x, p.y, 0.0f}); }

SceneObject& trigger(Scene& s, const std::string& name, Vec2 p) {
    SceneObject& o = s.createObject(name);
    place(o, p);
    auto& box = o.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({1.0f, 1.0f});
    o.addComponent<Animator>().controller = kPickupController;
    return o;
}

// Gravity is off so the body stays exactly where it is placed, however many frames run before the
// next move.
SceneObject& mover(Scene& s, const std::string& name, const std::string& tag, Vec2 p) {
    SceneObject& o = s.createObject(name);
    o.setTag(tag);
    place(o, p);
    o.addComponent<PhysicsBody>().setGravityScale(0.0f);
    o.addComponent<BoxCollider>().setSize({0.5f, 0.5f});
    return o;
}

// The picture is a child of its own because the pickup removes it, after which bat reads null. The
// sound starts inactive, so finding it active shows that the pickup switched it on.
bateryjka& battery(Scene& s, const std::string& name, Vec2 p) {
    SceneObject& o = trigger(s, name, p);
    bateryjka& b = o.addComponent<bateryjka>();
    b.bat = &s.createObject("Picture", &o);
    SceneObject& sound = s.createObject("Sound", &o);
    sound.setActive(false);
    b.dzwiekBat = &sound;
    return b;
}

// The object is called "Letter" whatever its number, so tests with several letters must hold on to
// the returned reference instead of searching by name.
literka& letter(Scene& s, int number, Vec2 p) {
    SceneObject& o = trigger(s, "Letter", p);
    literka& l = o.addComponent<literka>();
    l.ktoraLiterka = number;
    SceneObject& sound = s.createObject("Sound", &o);
    sound.setActive(false);
    l.dzwiekLiterki = &sound;
    return l;
}

/// A level: its manager with three icons, three batteries, letter 5 and the heroine away from them all.
void buildLevel(Scene& s) {
    zarzadca& m = s.createObject("Manager").addComponent<zarzadca>();
    SceneObject& menu = s.createObject("PauseMenu");
    menu.setActive(false);
    m.menuu = &menu;
    // The icons start inactive, so an active one must have been lit by a pickup.
    for (const char* name : {"bat1", "bat2", "bat3"}) s.createObject(name).setActive(false);
    m.bat1 = s.find("bat1");
    m.bat2 = s.find("bat2");
    m.bat3 = s.find("bat3");
    battery(s, "Battery1", {0.0f, 0.0f});
    // Batteries stand 3 units apart, which keeps the heroine's small box from touching two at
    // once.
    battery(s, "Battery2", {3.0f, 0.0f});
    battery(s, "Battery3", {6.0f, 0.0f});
    letter(s, 5, {10.0f, 0.0f});
    mover(s, "Player", "Player", kAway);
}

class PickupTest : public FlowFixture {
protected:
    // The component types and the animator controller are registered before the level opens, since
    // building the level uses both. The two frames after that let its components start.
    PickupTest() {
        registerLevelTypes(ComponentRegistry::global());
        registerMechanicsTypes(ComponentRegistry::global());
        addPickupController(engine());
        addScene("level4", buildLevel);
        openNow("level4");
        step(2);
    }
    SceneObject& her() { return *scene().find("Player"); }
    /// Moves an object there and runs frames until a physics step has seen it.
    void moveTo(SceneObject& o, Vec2 p) {
        place(o, p);
        step(3);
    }
    bool iconShown(const char* name) { return scene().find(name)->activeSelf(); }
    bateryjka& batteryNamed(const char* name) { return *scene().find(name)->getComponent<bateryjka>(); }
};

// The name decides and the tag is ignored: "Player" tagged "Untagged" adds 1 to both the
// preference and the manager's count and disables the collider, while "Kira" tagged "Player"
// changes nothing.
TEST_F(PickupTest, ABatteryIsTakenByTheObjectNamedPlayerWhateverItsTag) {
    struct Case {
        const char* name;
        const char* tag;
        bool takes;
    };
    const Case cases[] = {
        {"Player", "Untagged", true},
        {"Player", "Player", true},
        {"Kira", "Player", false},  // the heroine's object under another name
        {"Crate", "crate", false},
    };
    float x = 20.0f;
    for (const Case& c : cases) {
        bateryjka& b = battery(scene(), "Probe", {x, 0.0f});
        // The body starts 5 units above its battery, so nothing is taken before the two counts are
        // read.
        SceneObject& who = mover(scene(), c.name, c.tag, {x, 5.0f});
        step(2);
        const int before = prefs().getInt("ilebaterii");
        const float count = zarzadca::instance->baterie;
        moveTo(who, {x, 0.0f});
        EXPECT_EQ(prefs().getInt("ilebaterii"), before + (c.takes ? 1 : 0)) << c.name << " " << c.tag;
        EXPECT_EQ(zarzadca::instance->baterie, count + (c.takes ? 1.0f : 0.0f)) << c.name << " " << c.tag;
        EXPECT_EQ(b.object().getComponent<BoxCollider>()->enabled(), !c.takes) << c.name;
        // Bodies and batteries of earlier cases stay in the scene; moving 10 units on keeps them
        // out of the next case.
        x += 10.0f;
    }
}

TEST_F(PickupTest, APickedBatteryCountsForGoodLightsAnIconAndGoesHalfASecondLater) {
    bateryjka& b = batteryNamed("Battery1");
    // Keeps the picture's address from before the pickup; only its being non-null is checked
    // later, and the object itself is never read through it.
    SceneObject* picture = b.bat.get();
    moveTo(her(), {0.0f, 0.0f});
    EXPECT_EQ(prefs().getInt("ilebaterii"), 1);
    EXPECT_EQ(b.bakterie_licz, 1);
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    EXPECT_TRUE(b.animBatZebrana->getBool("batZebra"));
    EXPECT_TRUE(b.dzwiekBat->activeSelf());
    EXPECT_TRUE(iconShown("bat1"));
    EXPECT_FALSE(iconShown("bat2"));
    ASSERT_NE(picture, nullptr);

    // The two waits bracket the 0.5 s limit: after 0.35 s plus moveTo's few frames the picture is
    // still there, and another 0.2 s takes the total past it.
    runSeconds(0.35);
    EXPECT_NE(b.bat.get(), nullptr);
    runSeconds(0.2);
    EXPECT_EQ(b.bat.get(), nullptr) << "its picture is removed 0.5 s after the pickup";

    // Leaving and coming back makes a fresh contact, which must not count a second time.
    moveTo(her(), kAway);
    moveTo(her(), {0.0f, 0.0f});
    EXPECT_EQ(prefs().getInt("ilebaterii"), 1) << "taken once";
}

TEST_F(PickupTest, AfterAReloadEveryBatteryIsBackWithNoIconWhileIlebateriiKeepsCounting) {
    // Starting at 10 keeps the lasting total apart from the level's own count: two pickups give 12
    // and light two icons, and after the reload one more gives 13 but lights only the first.
    prefs().setInt("ilebaterii", 10);
    moveTo(her(), {0.0f, 0.0f});
    moveTo(her(), {3.0f, 0.0f});
    ASSERT_TRUE(iconShown("bat2"));
    EXPECT_EQ(prefs().getInt("ilebaterii"), 12);

    engine().scenes().reload();
    step(2);
    for (const char* name : {"Battery1", "Battery2", "Battery3"}) {
        EXPECT_TRUE(batteryNamed(name).object().getComponent<BoxCollider>()->enabled()) << name;
        EXPECT_NE(batteryNamed(name).bat.get(), nullptr) << name;
    }
    for (const char* icon : {"bat1", "bat2", "bat3"}) EXPECT_FALSE(iconShown(icon)) << icon;
    EXPECT_EQ(zarzadca::instance->baterie, 0.0f);
    EXPECT_EQ(prefs().getInt("ilebaterii"), 12) << "the statistic stays two higher";

    // Battery3 is taken, yet bat1 lights up: icons follow the order of pickup, not which battery
    // it was.
    moveTo(her(), {6.0f, 0.0f});
    EXPECT_TRUE(iconShown("bat1")) << "the first battery of this load lights the first icon";
    EXPECT_EQ(prefs().getInt("ilebaterii"), 13);
}

TEST_F(PickupTest, WithoutAManagerABatteryStillCountsAndGoes) {
    // Once the manager is removed, the shared instance reads null, and the pickup has to manage
    // without it.
    scene().remove(*scene().find("Manager"));
    step();
    ASSERT_EQ(zarzadca::instance.get(), nullptr);
    moveTo(her(), {0.0f, 0.0f});
    EXPECT_EQ(prefs().getInt("ilebaterii"), 1);
    runSeconds(0.6);
    EXPECT_EQ(batteryNamed("Battery1").bat.get(), nullptr);
}

// A crate takes the letter here, whereas a battery accepts only an object named "Player".
TEST_F(PickupTest, AnythingPicksALetterWhichIsRememberedAndRisesUntilItIsGone) {
    literka& l = *scene().find("Letter")->getComponent<literka>();
    SceneObject& crate = mover(scene(), "Crate", "crate", {10.0f, 5.0f});
    step();
    moveTo(crate, {10.0f, 0.0f});
    EXPECT_EQ(prefs().getInt("ileartefaktow"), 1);
    EXPECT_EQ(l.bakterie_licz, 1);
    EXPECT_EQ(prefs().getInt("lit5"), 1);
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    EXPECT_TRUE(l.rusz);
    EXPECT_TRUE(l.animBatZebrana2->getBool("zebrana"));
    EXPECT_FALSE(l.object().getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(l.dzwiekLiterki->activeSelf());

    const float y0 = l.object().transform().position().y;
    // One second at 0.5 units a second gives a rise of 0.5, with 0.03 allowed for frame steps. It
    // also stays below the 1.3 s at which the letter is removed.
    runSeconds(1.0);
    EXPECT_NEAR(l.object().transform().position().y - y0, 0.5f, 0.03f) << "0.5 units a second";
    // Together with the second above and moveTo's frames this reaches 1.3 s. From here on l must
    // not be used, so the test searches by name again.
    runSeconds(0.3);
    EXPECT_EQ(scene().find("Letter"), nullptr) << "removed 1.3 s after the pickup";

    engine().scenes().reload();
    step(2);
    SceneObject* again = scene().find("Letter");
    // The letter is still built by the level and can be found; the stored lit5 = 1 only leaves it
    // inactive, with czyjestbateria set to 1.
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeSelf()) << "found before: absent from the first frame";
    EXPECT_EQ(again->getComponent<literka>()->czyjestbateria, 1);
}

// Numbers 0, 22 and -4 fall just outside or below the range and add 1 to ileartefaktow without
// leaving a "lit" entry. With 30 the scene's own flag of 1 hides the letter from the start, so
// there is nothing to pick up.
TEST_F(PickupTest, ALetterNumberedOutsideOneToTwentyOneCountsButStoresNothingAndShowsAgain) {
    struct Case {
        int number;
        int sceneFlag;  // czyjestbateria as the scene sets it
        bool showsAgain;
    };
    for (const Case c : {Case{0, 0, true}, Case{22, 0, true}, Case{-4, 0, true}, Case{30, 1, false}}) {
        literka& l = letter(scene(), c.number, {30.0f, 0.0f});
        // Has to be set before the first frame, in which the letter settles whether it shows.
        l.czyjestbateria = c.sceneFlag;
        step(2);
        if (c.sceneFlag == 1) {
            EXPECT_FALSE(l.object().activeSelf()) << c.number << ": the scene's flag stands";
            scene().remove(l.object());
            step();
            continue;
        }
        const int before = prefs().getInt("ileartefaktow");
        moveTo(her(), {30.0f, 0.0f});
        EXPECT_EQ(prefs().getInt("ileartefaktow"), before + 1) << c.number;
        // Checks all 21 valid entries, so a bad number cannot have been stored under another
        // letter; the next check covers its own key, such as "lit-4".
        for (int n = 1; n <= 21; ++n) EXPECT_EQ(prefs().getInt("lit" + std::to_string(n)), 0) << c.number;
        EXPECT_FALSE(prefs().hasKey("lit" + std::to_string(c.number))) << c.number;
        // She has to leave x = 30, because the next case puts its letter there and would lose it
        // before its count is read.
        moveTo(her(), kAway);
        // A second letter with the same number stands in for a later visit: it shows, since
        // nothing was remembered.
        literka& next = letter(scene(), c.number, {40.0f, 0.0f});
        step(2);
        EXPECT_EQ(next.object().activeSelf(), c.showsAgain) << c.number;
        scene().remove(next.object());
        step();
    }
}

TEST_F(PickupTest, WithoutAManagerALetterIsStillRecorded) {
    scene().remove(*scene().find("Manager"));
    step();
    moveTo(her(), {10.0f, 0.0f});
    EXPECT_EQ(prefs().getInt("lit5"), 1);
}

TEST_F(PickupTest, TheCollectionDisplayLightsFoundLettersAtStartAndOnTheNextFrameAfterAFind) {
    prefs().setInt("lit2", 1);
    prefs().setInt("lit21", 1);
    prefs().setInt("lit7", 3);  // anything but 1 is not found
    SceneObject& display = make("Letters");
    literki_wszystkie& all = display.addComponent<literki_wszystkie>();
    // icon(n) returns the address of the reference for letter n, so the icons are assigned through
    // it. It covers 1 to 21 and gives null for 0 and 22. All are filled before the first frame,
    // when the display reads the preferences.
    for (int n = 1; n <= 21; ++n) {
        SceneObject& icon = make("lit" + std::to_string(n), &display);
        icon.setActive(false);
        *all.icon(n) = &icon;
    }
    step();
    auto lit = [&](int n) { return all.icon(n)->get()->activeSelf(); };
    for (int n = 1; n <= 21; ++n) EXPECT_EQ(lit(n), n == 2 || n == 21) << n;
    EXPECT_EQ(all.icon(0), nullptr);
    EXPECT_EQ(all.icon(22), nullptr);

    moveTo(her(), {10.0f, 0.0f});  // letter 5
    EXPECT_TRUE(lit(5));
    // Clearing the preference while the icon is lit shows that the display only switches icons on.
    prefs().setInt("lit2", 0);
    step();
    EXPECT_TRUE(lit(2)) << "it never switches an icon off";
}

TEST_F(PickupTest, TheKeyCardSwapsItselfForTheBlueCardAndTheWatchersRaiseTheirFlagsOnce) {
    SceneObject& blue = hidden("kartaNiebieska");
    SceneObject& card = trigger(scene(), "Card", {50.0f, 0.0f});
    card.addComponent<karta>().kartaNiebieska = &blue;
    findKeySteamArchivement& found = make("FindKey").addComponent<findKeySteamArchivement>();
    // Each watcher looks at the object in drzwi: here the card, which turns inactive when picked
    // up, and below a door that is removed outright. Both count as gone.
    found.drzwi = &card;
    SceneObject& door = make("Door");
    openDoorSteamArchivement& opened = make("OpenDoor").addComponent<openDoorSteamArchivement>();
    opened.drzwi = &door;
    step(2);
    EXPECT_FALSE(found.funkcja);
    EXPECT_FALSE(opened.funkcja);

    moveTo(her(), {50.0f, 0.0f});
    EXPECT_FALSE(card.activeSelf());
    EXPECT_TRUE(blue.activeSelf());
    EXPECT_TRUE(found.funkcja);
    EXPECT_FALSE(opened.funkcja);
    // The card is brought back on purpose, and the flag must not drop again.
    card.setActive(true);
    step();
    EXPECT_TRUE(found.funkcja) << "raised once, for good";

    scene().remove(door);
    step(2);
    EXPECT_TRUE(opened.funkcja) << "a removed door counts as gone";
}

/// Letters outlive the process: a second run of the game over the same file.
TEST(PickupAcrossRuns, AFoundLetterStaysAbsentInTheNextRun) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("deeplight-letters-" + std::to_string(::getpid()) + ".json");
    // A file left by an earlier process with the same id could already hold lit5, and the letter
    // would then be missing in the first run.
    std::filesystem::remove(file);
    registerLevelTypes(ComponentRegistry::global());
    registerMechanicsTypes(ComponentRegistry::global());
    for (int run = 0; run < 2; ++run) {
        EngineConfig config;
        config.echoLog = false;
        config.prefsPath = file.string();
        // The engine lives inside the loop body, so the first is destroyed before the second is
        // created over the same file.
        Engine engine(config);
        addPickupController(engine);
        engine.scenes().registerScene("level4", [](Scene& s, std::string&) {
            buildLevel(s);
            return true;
        });
        engine.scenes().openNow("level4");
        for (int i = 0; i < 2; ++i) engine.advanceFrame(1.0f / 60.0f);
        SceneObject& letterObject = *engine.activeScene()->find("Letter");
        if (run == 0) {
            ASSERT_TRUE(letterObject.activeSelf());
            // Letter 5 stands at x = 10; the three frames that follow match what moveTo gives a
            // contact in the fixture.
            place(*engine.activeScene()->find("Player"), {10.0f, 0.0f});
            for (int i = 0; i < 3; ++i) engine.advanceFrame(1.0f / 60.0f);
            ASSERT_EQ(engine.prefs().getInt("lit5"), 1);
        } else {
            EXPECT_FALSE(letterObject.activeSelf()) << "read back from the file";
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace deeplight::test
