// Trigger and collision events: their order, who hears them, and what
// happens when colliders are switched off, deactivated or removed while the
// events are being delivered.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PolygonCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TriggerBox3D.h"
#include "support/SceneFixture.h"
#include "PhysicsTestSupport.h"

namespace deeplight {
namespace {

using test::boxBody;
using test::ContactLog;
using test::countOf;
using test::place;
using test::staticBox;

/// Runs a function when its object's trigger is entered.
struct OnEnter : Component {
    // The function is stored by value and called without a check, so pass a real callable: an
    // empty std::function throws std::bad_function_call when the trigger is entered.
    explicit OnEnter(std::function<void(const Contact&)> fn) : action(std::move(fn)) {}
    std::function<void(const Contact&)> action;
    void onTriggerEnter(const Contact& c) override { action(c); }
};

// The logging objects in a test write to one shared log, so the order of its lines is the order of
// delivery across objects. A line reads "own name, event, other's name", for example "ball enter
// zone", and the counts below depend on that exact wording.
class PhysicsContactTest : public test::SceneFixture {
protected:
    std::vector<std::string> log;

    /// A floating ball body moving right at `speed`.
    PhysicsBody& mover(const char* name, Vec2 at, float speed) {
        SceneObject& o = make(name);
        place(o, at);
        auto& body = o.addComponent<PhysicsBody>();
        // Without gravity the ball keeps to a straight line, so a test can work out its overlap
        // from the speed alone. With speed 0 it stays where it was placed, and an exit must then
        // come from something the test did.
        body.setGravityScale(0.0f);
        body.setVelocity({speed, 0.0f});
        o.addComponent<CircleCollider>().setRadius(0.25f);
        // The log gets the same name as the object, because the other side's lines use the
        // object's own name. The two have to match for "ball enter zone" and "zone enter ball" to
        // describe one pair.
        o.addComponent<ContactLog>(log, name);
        return body;
    }
    SceneObject& zone(const char* name, Vec2 at, Vec2 size) {
        SceneObject& o = make(name);
        // The last argument makes the box a trigger, so bodies pass through it and it reports
        // enter, stay and exit instead of collisions.
        staticBox(o, at, size, true);
        o.addComponent<ContactLog>(log, name);
        return o;
    }
    /// Events of one step, each marked with the step number.
    std::vector<std::string> stepsLog(int steps) {
        std::vector<std::string> all;
        for (int i = 0; i < steps; ++i) {
            // The shared log is emptied before each step so that its lines can be given that
            // step's number, counted from 0. Anything logged earlier is lost, and after the call
            // the log holds the last step's lines alone.
            log.clear();
            step(1, 0.02f);
            for (const auto& l : log) all.push_back(std::to_string(i) + ": " + l);
        }
        return all;
    }
};

TEST_F(PhysicsContactTest, TriggerGivesEnterThenStayEveryStepThenExitToBothSides) {
    zone("zone", {1.0f, 0.0f}, {0.5f, 2.0f});
    // 5 m/s: 0.1 m per step; the ball (r 0.25) overlaps the zone (x 0.75-1.25) from x 0.5 to 1.5.
    mover("ball", {0.0f, 0.0f}, 5.0f);
    // Twenty steps carry the ball 2 m, to x 2.0. The overlap ends at x 1.5, about step 15, so the
    // exit falls well inside the run.
    const std::vector<std::string> events = stepsLog(20);
    std::vector<std::string> ball;
    for (const auto& e : events) {
        // The spaces around the name pick the lines the ball itself heard: "5: ball enter zone"
        // matches, while "5: zone enter ball" ends with the name and does not. The substr then
        // drops the step number.
        if (e.find(" ball ") != std::string::npos) ball.push_back(e.substr(e.find(' ') + 1));
    }
    ASSERT_GE(ball.size(), 3u);
    EXPECT_EQ(ball.front(), "ball enter zone");
    EXPECT_EQ(ball.back(), "ball exit zone");
    for (std::size_t i = 1; i + 1 < ball.size(); ++i) EXPECT_EQ(ball[i], "ball stay zone") << i;
    // The 1 m of overlap takes ten steps. One of them gives the enter, which leaves nine stays,
    // and the tolerance of one covers a border reached slightly early or late.
    EXPECT_NEAR(static_cast<int>(ball.size()) - 2, 9, 1) << "about 1 m of overlap at 0.1 m a step";

    // The step of the enter has no stay; each step's events come in the same order on both sides.
    int enterStep = -1, firstStay = -1;
    for (const auto& e : events) {
        // stoi stops at the colon, so "12: zone stay ball" gives 12. Both step numbers start at
        // -1, so if neither event came the check below compares -1 with 0 and fails.
        const int s = std::stoi(e);
        if (e.find("zone enter ball") != std::string::npos) enterStep = s;
        if (firstStay < 0 && e.find("zone stay ball") != std::string::npos) firstStay = s;
    }
    EXPECT_EQ(firstStay, enterStep + 1);
}

TEST_F(PhysicsContactTest, SolidBodiesGiveCollisionEnterAndExitWithTheNormalTowardsTheOther) {
    auto& terrain = make("ground").addComponent<TerrainCollider>();
    // The box is centred half a metre down and 1 m high, which puts its top at y 0.
    terrain.addBox({0.0f, -0.5f}, {10.0f, 1.0f});
    terrain.object().setTag("ground");
    struct Normal : Component {
        Vec2 normal{0, 0};
        float speed = 0;
        void onCollisionEnter(const Contact& c) override {
            normal = c.normal;
            // The relative velocity is the other's minus one's own. The ground stands still and
            // the crate moves down, so the y part comes out positive.
            speed = c.relativeVelocity.y;
        }
    };
    SceneObject& crate = make("crate");
    PhysicsBody& body = boxBody(crate, {0.0f, 2.0f});
    auto& probe = crate.addComponent<Normal>();
    crate.addComponent<ContactLog>(log, "crate");
    runSeconds(1.5);
    EXPECT_EQ(countOf(log, "crate hit ground"), 1);
    EXPECT_NEAR(probe.normal.y, -1.0f, 1e-3f) << "from the crate down towards the ground";
    EXPECT_GT(probe.speed, 3.0f) << "the ground approached at the falling speed";
    // The upward speed lifts the crate off the ground and ends the contact. The log was not
    // cleared, so the count of one also rules out a part during the landing.
    body.setVelocity({0.0f, 8.0f});
    runSeconds(0.5);
    EXPECT_EQ(countOf(log, "crate part ground"), 1);
}

TEST_F(PhysicsContactTest, SplitPolygonAndTerrainCountAsOneColliderForEvents) {
    // An L-shaped trigger: concave, so it is several pieces.
    SceneObject& l = make("L");
    auto& poly = l.addComponent<PolygonCollider>();
    poly.setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    poly.setTrigger(true);
    l.addComponent<ContactLog>(log, "L");
    // The test would prove nothing with a single piece, so it stops here unless the outline really
    // was split.
    ASSERT_GE(poly.pieceCount(), 2);
    // A ball sitting in the corner, touching both arms' pieces.
    SceneObject& ball = make("ball");
    place(ball, {1.0f, 1.0f});
    ball.addComponent<PhysicsBody>().setGravityScale(0.0f);
    ball.addComponent<CircleCollider>().setRadius(0.6f);
    ball.addComponent<ContactLog>(log, "ball");
    step(3, 0.02f);
    // The ball overlaps more than one piece from the first step. Events counted by piece would
    // give several enters here, so one enter means the pieces are counted together. The three
    // steps then make one enter and two stays.
    EXPECT_EQ(countOf(log, "ball enter L"), 1);
    EXPECT_EQ(countOf(log, "L enter ball"), 1);
    EXPECT_EQ(countOf(log, "ball stay L"), 2);
    // At 0.2 m a step on both axes the ball moves 4 m up and right, clear of both arms. It may
    // leave the pieces at different moments, yet one exit is expected, after the last of them.
    ball.getComponent<PhysicsBody>()->setVelocity({10.0f, 10.0f});
    step(20, 0.02f);
    EXPECT_EQ(countOf(log, "ball exit L"), 1);
}

TEST_F(PhysicsContactTest, SwitchedOffOrDeactivatedColliderGivesExitAndComesBackWithEnter) {
    SceneObject& z = zone("zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    PhysicsBody& ball = mover("ball", {0.0f, 0.0f}, 0.0f);
    step(2, 0.02f);
    ASSERT_EQ(countOf(log, "ball enter zone"), 1);

    z.getComponent<BoxCollider>()->setEnabled(false);
    // Clearing after the switch-off means the exit counted below has to come from the step itself,
    // not from setEnabled.
    log.clear();
    step(1, 0.02f);
    EXPECT_EQ(countOf(log, "ball exit zone"), 1);
    EXPECT_EQ(countOf(log, "zone exit ball"), 1) << "the switched-off side's object hears it too";
    z.getComponent<BoxCollider>()->setEnabled(true);
    step(1, 0.02f);
    EXPECT_EQ(countOf(log, "ball enter zone"), 1);

    ball.object().setActive(false);
    log.clear();
    step(2, 0.02f);
    // The whole log is compared, so a late stay or a second exit during the two steps would fail
    // as well.
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit ball"})) << "an inactive object hears nothing";
    ball.object().setActive(true);
    step(1, 0.02f);
    EXPECT_EQ(countOf(log, "zone enter ball"), 1);
}

TEST_F(PhysicsContactTest, RemovingABodyDuringDispatchEndsItsEventsAndGivesTheOthersTheirExit) {
    // Two overlapping zones; the first removes whatever enters it.
    SceneObject& trap = zone("trap", {0.0f, 0.0f}, {2.0f, 2.0f});
    zone("light", {0.0f, 0.0f}, {2.0f, 2.0f});
    trap.addComponent<OnEnter>([this](const Contact& c) {
        // The other object can be null in a contact, as the exit test further down shows, so it is
        // checked before use. The removal happens while the step's events are still being
        // delivered.
        if (c.other) scene().remove(*c.other);
    });
    mover("victim", {0.0f, 0.0f}, 0.0f);
    step(1, 0.02f);
    EXPECT_EQ(countOf(log, "trap enter victim"), 1);
    EXPECT_EQ(countOf(log, "trap exit victim"), 1) << "the exit comes in the same step";
    // Whether "light" heard the enter before the trap removed the victim depends on the order of
    // delivery. The test therefore accepts none or one, but an enter that was heard must be
    // matched by its exit.
    EXPECT_EQ(countOf(log, "light exit victim"), countOf(log, "light enter victim"));
    // The trap's own enter line marks the moment of removal. Later lines that begin with "victim "
    // would be events the removed object still heard; rfind with position 0 is a test for that
    // beginning.
    int victimAfterRemoval = 0;
    bool removed = false;
    for (const auto& l : log) {
        if (l == "trap enter victim") removed = true;
        else if (removed && l.rfind("victim ", 0) == 0) ++victimAfterRemoval;
    }
    EXPECT_EQ(victimAfterRemoval, 0) << "the removed body hears nothing after its removal";
    log.clear();
    step(5, 0.02f);
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
    EXPECT_EQ(scene().find("victim"), nullptr);
    // Silence in the log is not enough: the pair must also be gone from the world's own records,
    // or it could give events later.
    EXPECT_EQ(scene().physics().contactPairCount(), 0u);
}

TEST_F(PhysicsContactTest, DeactivatingTheOtherSideDuringDispatchIsSafeAndFinal) {
    // Three balls sit in one zone, and entering it deactivates a ball: the
    // ball hears nothing more, the zone gets each exit at once.
    SceneObject& z = zone("zone", {0.0f, 0.0f}, {4.0f, 4.0f});
    z.addComponent<OnEnter>([](const Contact& c) {
        if (c.other) c.other->setActive(false);
    });
    // The balls stand 1 m apart with a radius of 0.25, so they do not touch each other and the
    // pairs are with the zone alone.
    mover("a", {-1.0f, 0.0f}, 0.0f);
    mover("b", {0.0f, 0.0f}, 0.0f);
    mover("c", {1.0f, 0.0f}, 0.0f);
    step(3, 0.02f);
    for (const char* n : {"a", "b", "c"}) {
        const std::string name = n;
        EXPECT_EQ(countOf(log, "zone enter " + name), 1) << name;
        EXPECT_EQ(countOf(log, "zone exit " + name), 1) << name;
        EXPECT_EQ(countOf(log, name + " stay zone"), 0) << name;
        EXPECT_EQ(countOf(log, name + " exit zone"), 0) << name << " is inactive";
    }
    // The zone goes while the three balls are still inactive, and the steps after it run the world
    // once more without either side of the old pairs.
    scene().remove(z);
    step(2, 0.02f);
}

TEST_F(PhysicsContactTest, ExitAfterTheOtherObjectIsGoneStillNamesIt) {
    zone("zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    SceneObject& ball = mover("ball", {0.0f, 0.0f}, 0.0f).object();
    ball.setTag("Player");
    struct TagOnExit : Component {
        std::string tag;
        // It starts as true and the tag starts empty, so the two checks at the end can pass only
        // if the exit was really delivered.
        bool otherPresent = true;
        void onTriggerExit(const Contact& c) override {
            tag = std::string(c.otherTag);
            otherPresent = c.other != nullptr;
        }
    };
    auto& probe = scene().find("zone")->addComponent<TagOnExit>();
    step(2, 0.02f);
    scene().remove(ball);
    step(1, 0.0f);  // a frame without a physics step: the ball is gone before any dispatch
    ASSERT_EQ(scene().find("ball"), nullptr);
    step(2, 0.02f);
    EXPECT_EQ(probe.tag, "Player");
    EXPECT_FALSE(probe.otherPresent);
}

TEST_F(PhysicsContactTest, BodyObjectHearsTheContactsOfItsChildColliders) {
    SceneObject& enemy = make("enemy");
    place(enemy, {0.0f, 0.0f});
    enemy.addComponent<PhysicsBody>().setGravityScale(0.0f);
    enemy.addComponent<ContactLog>(log, "enemy");
    SceneObject& alive = make("Alive", &enemy);
    // The collider sits on the child while the body is on the parent, which has no collider of its
    // own. The parent therefore hears of the zone through its body alone.
    alive.addComponent<BoxCollider>();
    alive.addComponent<ContactLog>(log, "Alive");
    zone("zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    step(1, 0.02f);
    EXPECT_EQ(countOf(log, "Alive enter zone"), 1);
    EXPECT_EQ(countOf(log, "enemy enter zone"), 1);
    EXPECT_EQ(countOf(log, "zone enter Alive"), 1) << "the other side names the collider's object";
}

TEST_F(PhysicsContactTest, NoContactBetweenTwoNonDynamicBodies) {
    zone("zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    SceneObject& platform = make("platform");
    boxBody(platform, {0.0f, 0.0f}, {1, 1}, BodyType::Kinematic);
    platform.addComponent<ContactLog>(log, "platform");
    step(3, 0.02f);
    EXPECT_TRUE(log.empty()) << "Box2D pairs a static trigger with dynamic bodies only";
}

TEST_F(PhysicsContactTest, Boxes3DTellEnterAndExitAndSolidPairsCollide) {
    SceneObject& wheel = make("wheel");
    wheel.addComponent<TriggerBox3D>().setSize({2, 2, 2});
    wheel.addComponent<ContactLog>(log, "wheel");
    SceneObject& feet = make("feet");
    feet.transform().setPosition({5.0f, 0.0f, 0.0f});
    feet.addComponent<TriggerBox3D>();
    feet.addComponent<ContactLog>(log, "feet");
    SceneObject& crusher = make("crusher");
    crusher.transform().setPosition({20.0f, 0.0f, 0.0f});
    crusher.addComponent<TriggerBox3D>().setTrigger(false);
    crusher.addComponent<ContactLog>(log, "crusher");
    SceneObject& block = make("block");
    block.transform().setPosition({20.5f, 0.0f, 0.0f});
    block.addComponent<TriggerBox3D>().setTrigger(false);
    step(1, 0.02f);
    // The feet are still 5 m from the wheel. The block carries no log, so its side of the solid
    // contact leaves no line and the crusher's is the only one.
    EXPECT_EQ(log, (std::vector<std::string>{"crusher hit3D block"}));
    log.clear();
    feet.transform().setPosition({1.2f, 0.0f, 0.0f});
    step(2, 0.02f);
    // The wheel reaches to x 1, so feet centred at 1.2 overlap it. The second step adds no line,
    // which shows that the enter is not repeated while the overlap lasts.
    EXPECT_EQ(log, (std::vector<std::string>{"wheel enter3D feet", "feet enter3D wheel"}));
    log.clear();
    // x and y stay as they were in the overlap. The wheel covers z -1 to 1, so moving the feet to
    // z 5 separates them and proves that depth is tested too.
    feet.transform().setPosition({1.2f, 0.0f, 5.0f});  // apart in depth only
    step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"wheel exit3D feet", "feet exit3D wheel"}));
}

}  // namespace
}  // namespace deeplight
