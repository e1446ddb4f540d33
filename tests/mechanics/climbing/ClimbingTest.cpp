// The ladder, the rope's links, the wall cling, the rope detector, the
// wall-jump area and the landing dust.
#include <gtest/gtest.h>

#include "mechanics/climbing/ClimbingFixture.h"
#include "mechanics/climbing/RopeBuilder.h"
#include "mechanics/climbing/drabina.h"
#include "mechanics/climbing/groundTouch.h"
#include "mechanics/climbing/obszarSkakaniaPoScianach.h"
#include "mechanics/climbing/ropeSegment.h"
#include "mechanics/climbing/wall.h"
#include "mechanics/climbing/wallTouch.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsTypes.h"
#include "player/HeroController.h"

namespace deeplight::test {
namespace {

using Climbing = ClimbingFixture;

// One row of the ladder table. The test builds a new ladder and a new climber for it, so a row
// relies on nothing left behind by the row before.
struct LadderCase {
    const char* what;
    // The list only refers to its keys. They live as long as the brace-initialised `cases` array
    // in the test, so a row must not be copied out and kept beyond it.
    std::initializer_list<KeyCode> keys;
    bool heroine;
    // Scaled by the ladder's speed in the check: with speed 2.0, a row of 1.5 expects 3.0 upwards
    // and a row of -1.5 expects 3.0 downwards.
    float expectedVy;  // in units of speed
    // Exactly this trigger may be set. The other one is checked to be unset, and with nullptr both
    // are.
    const char* pose;  // trigger fired on her animator, or nullptr
};

TEST_F(Climbing, LadderSetsTheVelocityOfEveryBodyInItEveryStep) {
    const LadderCase cases[] = {
        {"no key: she holds on, even in mid-air", {}, true, 0.0f, "wspinanieStay"},
        {"Up climbs", {KeyCode::UpArrow}, true, 1.5f, "wspinanie"},
        {"W climbs", {KeyCode::W}, true, 1.5f, "wspinanie"},
        {"Down climbs down", {KeyCode::DownArrow}, true, -1.5f, "wspinanie"},
        {"S climbs down", {KeyCode::S}, true, -1.5f, "wspinanie"},
        {"Up and Down together climb up", {KeyCode::UpArrow, KeyCode::DownArrow}, true, 1.5f, "wspinanie"},
        {"a crate stops whatever is held, and poses nobody", {KeyCode::UpArrow}, false, 0.0f, nullptr},
    };
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& ladder = area("Ladder", {0.0f, 0.0f}, {2.0f, 6.0f});
        drabina& rungs = ladder.addComponent<drabina>();
        rungs.speed = 2.0f;
        // The strong gravity scale matters for the rows that expect 0: without the ladder's write
        // in each physics step, four frames of falling would show up in the velocity.
        SceneObject& climber = c.heroine ? heroine({0.0f, 0.0f}, 4.0f) : body("Crate", "crate", {0.0f, 0.0f}, 4.0f);
        // The crate gets an animator with both triggers too. Its row would otherwise prove
        // nothing, as there would be no pose to leave alone.
        Animator& her = poses(climber, {{"wspinanie", ParameterKind::Trigger}, {"wspinanieStay", ParameterKind::Trigger}});
        PhysicsBody* b = climber.getComponent<PhysicsBody>();
        // Both parts start away from zero, so the sideways 3.0 and the fall of -5.0 have to be
        // overwritten by the ladder and not just left as they were.
        b->setVelocity({3.0f, -5.0f});
        hold(c.keys);
        step(4);
        EXPECT_FLOAT_EQ(b->velocity().x, 0.0f);
        EXPECT_FLOAT_EQ(b->velocity().y, c.expectedVy * rungs.speed);
        // The controller from poses() has one state and no transition that could use a trigger up,
        // so a fired trigger can still be read here frames later. The null test comes first
        // because a std::string must not be built from nullptr.
        EXPECT_EQ(her.getBool("wspinanie"), c.pose && std::string(c.pose) == "wspinanie");
        EXPECT_EQ(her.getBool("wspinanieStay"), c.pose && std::string(c.pose) == "wspinanieStay");
        // The next row uses the same object names and the same place, so the pair has to go and
        // the keys have to be released first. The extra frame runs with nothing held.
        scene().remove(ladder);
        scene().remove(climber);
        hold({});
        step();
    }
}

TEST_F(Climbing, LadderLightsFollowTheHeroineAndLeavingGivesFreeFallBack) {
    // The two lights start in the state that belongs to a heroine outside the ladder: near off,
    // away on. Entering must swap both, and leaving must swap them back.
    SceneObject& near = flag("Near", false);
    SceneObject& away = flag("Away", true);
    SceneObject& ladder = area("Ladder", {0.0f, 0.0f}, {2.0f, 6.0f});
    drabina& rungs = ladder.addComponent<drabina>();
    rungs.swiatelka = &near;
    rungs.swiatelka2 = &away;
    SceneObject& her = heroine({6.0f, 0.0f}, 1.0f);
    PhysicsBody* b = her.getComponent<PhysicsBody>();
    step(2);
    moveTo(her, {0.0f, 0.0f});
    EXPECT_TRUE(near.activeSelf());
    EXPECT_FALSE(away.activeSelf());
    // With gravity scale 1 and no key held, a zero here means that the ladder is holding her.
    EXPECT_FLOAT_EQ(b->velocity().y, 0.0f);

    moveTo(her, {6.0f, 0.0f});
    EXPECT_FALSE(near.activeSelf());
    EXPECT_TRUE(away.activeSelf());
    EXPECT_LT(b->velocity().y, -0.1f) << "out of the ladder gravity acts again";
}

TEST_F(Climbing, RopeLinksHangFromTheAnchorAndFromTheLowerEndOfTheLinkAbove) {
    SceneObject& anchor = make("Anchor");
    PhysicsBody& anchorBody = boxBody(anchor, {0.0f, 5.0f}, {0.2f, 0.2f}, BodyType::Static);
    // Makes a link whose origin is its upper end: the collider is shifted down by half the length,
    // so a link of 0.8 has its box centred 0.4 below the hinge. The position of a link is
    // therefore the point it hangs from.
    auto makeLink = [&](const char* name, PhysicsBody& above, Vec2 at, float length) -> SceneObject& {
        SceneObject& link = make(name);
        PhysicsBody& b = boxBody(link, at, {0.1f, length}, BodyType::Dynamic);
        link.getComponent<BoxCollider>()->setOffset({0.0f, -length * 0.5f});
        b.setMass(0.2f);
        b.setLinearDrag(2.0f);  // settles quickly
        b.setAngularDrag(2.0f);
        link.addComponent<HingeJoint>().setConnectedBody(&above);
        link.addComponent<ropeSegment>().length = length;
        return link;
    };
    SceneObject& first = makeLink("Link1", anchorBody, {0.0f, 5.0f}, 0.8f);
    // Starts off its resting place, which is (0, 4.2), so the later position check shows that the
    // hinge pulled it in. The lengths differ on purpose, to tell which link's length sets the
    // anchor.
    SceneObject& second = makeLink("Link2", *first.getComponent<PhysicsBody>(), {0.3f, 4.0f}, 0.5f);
    step();
    const HingeJoint* top = first.getComponent<HingeJoint>();
    const HingeJoint* next = second.getComponent<HingeJoint>();
    EXPECT_EQ(top->connectedAnchor(), Vec2(0.0f, 0.0f));
    // The anchor uses the length of the link above, 0.8, and not this link's own 0.5.
    EXPECT_EQ(next->connectedAnchor(), Vec2(0.0f, -0.8f));
    EXPECT_EQ(first.getComponent<ropeSegment>()->connectedAbove.get(), &anchor);
    // The references run both ways: the first link knows the second as the one below it, while the
    // last link has none below.
    EXPECT_EQ(first.getComponent<ropeSegment>()->connectedBelow.get(), &second);
    EXPECT_EQ(second.getComponent<ropeSegment>()->connectedAbove.get(), &first);
    EXPECT_EQ(second.getComponent<ropeSegment>()->connectedBelow.get(), nullptr);

    // Left to settle, the chain hangs straight down from the anchor.
    runSeconds(6.0);
    EXPECT_NEAR(at(first).x, 0.0f, 0.02f);
    EXPECT_NEAR(at(first).y, 5.0f, 0.02f);
    EXPECT_NEAR(at(second).x, 0.0f, 0.05f);
    // The second link hangs from the lower end of the first: 5.0 - 0.8 = 4.2.
    EXPECT_NEAR(at(second).y, 4.2f, 0.05f);
}

TEST_F(Climbing, RopeBuilderHangsCountLinksFromItsAnchorAndACopyKeepsThem) {
    registerPhysicsTypes(ComponentRegistry::global());  // copies are made through the declarations
    SceneObject& link = make("LinkTemplate");
    // The template stays switched off, so it takes no part in the scene itself. Each copy made
    // from it has to be switched on, as the template source does below.
    link.setActive(false);
    boxBody(link, {0.0f, 0.0f}, {0.1f, 1.0f});
    link.addComponent<HingeJoint>();
    link.addComponent<ropeSegment>();
    make("Picture", &link);  // stretched to the link's length
    // Answers the builder's request for a link by copying the template under the given parent.
    // Other names get nullptr. The lambda holds `link` by reference, so it can only be used while
    // this test runs.
    engine().setTemplateSource([&](Scene& s, const TemplateId& id, SceneObject* parent, std::string&) -> SceneObject* {
        if (id.name != "RopeLink") return nullptr;
        SceneObject& made = s.instantiate(link, parent);
        made.setActive(true);
        return &made;
    });
    SceneObject& rope = make("Rope");
    // The rope is off while its builder gets its count and length. Switching it on builds the
    // links at once, before a frame has run, so values set later would come too late.
    rope.setActive(false);
    boxBody(rope, {0.0f, 6.0f}, {0.2f, 0.2f}, BodyType::Static);
    RopeBuilder& builder = rope.addComponent<RopeBuilder>();
    builder.count = 4;
    builder.length = 0.7f;
    rope.setActive(true);
    ASSERT_EQ(builder.links().size(), 4u);
    step();
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject* l = builder.links()[i].get();
        EXPECT_EQ(l->name(), "Link" + std::to_string(i + 1));
        EXPECT_EQ(l->parent(), &rope);
        // Each link starts one length below the last: 6.0, 5.3, 4.6 and 3.9.
        EXPECT_NEAR(at(*l).y, 6.0f - 0.7f * float(i), 1e-3f);
        EXPECT_FLOAT_EQ(l->getComponent<ropeSegment>()->length, 0.7f);
        EXPECT_FLOAT_EQ(l->getComponent<BoxCollider>()->size().y, 0.7f);
        EXPECT_FLOAT_EQ(l->findChild("Picture")->transform().localScale().y, 0.7f);
        // The first link hangs from the rope's own static body, each later one from the link
        // before it.
        const PhysicsBody* above = i == 0 ? rope.getComponent<PhysicsBody>() : builder.links()[i - 1]->getComponent<PhysicsBody>();
        EXPECT_EQ(l->getComponent<HingeJoint>()->connectedBody(), above);
    }
    // The copy brings its four links along as children. If its builder built again on being
    // switched on, there would be eight.
    SceneObject& copy = scene().instantiate(rope);
    EXPECT_EQ(copy.getComponent<RopeBuilder>()->links().size(), 4u);
    EXPECT_EQ(copy.children().size(), 4u) << "no second set of links";
}

struct ClingCase {
    const char* what;
    const char* otherTag;
    std::initializer_list<KeyCode> keys;
    bool clings;
};

TEST_F(Climbing, WallClingDependsOnTheTagAndTheArrowHeldWhenTheContactBegins) {
    const ClingCase cases[] = {
        {"ground while Right is held", "ground", {KeyCode::RightArrow}, true},
        {"ground while Left is held", "ground", {KeyCode::LeftArrow}, true},
        {"ground with no arrow", "ground", {}, false},
        {"ground with only Up", "ground", {KeyCode::UpArrow}, false},
        {"a crate while Right is held", "crate", {KeyCode::RightArrow}, false},
    };
    for (const ClingCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& block = make("Block");
        block.setTag(c.otherTag);
        staticBox(block, {0.0f, -1.0f}, {4.0f, 1.0f});
        SceneObject& her = heroine({0.0f, 0.5f}, 1.0f);
        HeroController& hero = her.addComponent<HeroController>();
        hero.setEnabled(false);  // only the cling's writes are looked at
        // 1.0 marks "not written yet". The cling writes a jump force when a contact begins,
        // whether she clings or not, so a changed value shows the contact in the rows without a
        // cling too.
        hero.jumpForce = 1.0f;
        Animator& pose = poses(her, {{"wall", ParameterKind::Bool}});
        wall& cling = her.addComponent<wall>();
        cling.bohaterka = &her;
        hold(c.keys);
        PhysicsBody* b = her.getComponent<PhysicsBody>();
        ASSERT_TRUE(stepUntil([&] { return hero.jumpForce != 1.0f; })) << "the contact began";
        EXPECT_FLOAT_EQ(b->gravityScale(), c.clings ? wall::kClingGravityScale : 1.0f);
        EXPECT_FLOAT_EQ(hero.jumpForce, c.clings ? wall::kClingJumpForce : wall::kJumpForce);
        EXPECT_EQ(hero.wall, c.clings);
        EXPECT_EQ(pose.getBool("wall"), c.clings);

        // The end of the contact always lets go.
        moveTo(her, {0.0f, 4.0f});
        // Checked for each row: where she never clung, the values must simply still be the normal
        // ones.
        EXPECT_FLOAT_EQ(b->gravityScale(), 1.0f);
        EXPECT_FLOAT_EQ(hero.jumpForce, wall::kJumpForce);
        EXPECT_FALSE(hero.wall);
        EXPECT_FALSE(pose.getBool("wall"));
        scene().remove(block);
        scene().remove(her);
        hold({});
        step();
    }
}

TEST_F(Climbing, RopeDetectorShowsItsMarkerWhileTheLastContactWasARope) {
    SceneObject& marker = flag("Marker", false);
    SceneObject& rope = make("Link");
    rope.setTag("rope");
    staticBox(rope, {-3.0f, 0.0f}, {0.2f, 3.0f});
    SceneObject& floor = make("Floor");
    floor.setTag("ground");
    staticBox(floor, {3.0f, -2.0f}, {2.0f, 1.0f});
    // She has no gravity, so both contacts below come from the velocities the test gives her.
    SceneObject& her = heroine({0.0f, 0.0f});
    her.addComponent<wallTouch>().wallTouchCheck = &marker;
    step(2);
    her.getComponent<PhysicsBody>()->setVelocity({-4.0f, 0.0f});
    EXPECT_TRUE(stepUntil([&] { return marker.activeSelf(); }));
    // Placed a little above the floor and pushed down, so that a new contact begins, this time
    // with something tagged "ground".
    moveTo(her, {3.0f, -0.5f});
    her.getComponent<PhysicsBody>()->setVelocity({0.0f, -4.0f});
    EXPECT_TRUE(stepUntil([&] { return !marker.activeSelf(); }));
}

TEST_F(Climbing, WallJumpAreaShowsItsObjectOnlyWhileTheHeroineIsInside) {
    SceneObject& shown = flag("WallTouch", false);
    area("Area", {0.0f, 0.0f}, {3.0f, 3.0f}).addComponent<obszarSkakaniaPoScianach>().wallTouch = &shown;
    SceneObject& crate = body("Crate", "crate", {-6.0f, 0.0f});
    SceneObject& her = heroine({6.0f, 0.0f});
    step(2);
    // The crate enters while the object is hidden and leaves while it is shown, so a missing tag
    // check on either side would be seen.
    moveTo(crate, {0.0f, 0.0f});
    EXPECT_FALSE(shown.activeSelf()) << "a crate entering shows nothing";
    moveTo(her, {0.0f, 0.0f});
    EXPECT_TRUE(shown.activeSelf());
    moveTo(crate, {-6.0f, 0.0f});
    EXPECT_TRUE(shown.activeSelf()) << "a crate leaving hides nothing";
    moveTo(her, {6.0f, 0.0f});
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(Climbing, LandingDustShowsUnderHerAndEachLandingsHideComesHalfASecondAfterIt) {
    SceneObject& floor = make("Floor");
    floor.setTag("ground");
    staticBox(floor, {0.0f, -1.0f}, {20.0f, 1.0f});
    SceneObject& puff = flag("Dust", false);
    SceneObject& her = heroine({0.0f, 1.0f}, 1.0f);
    groundTouch& dust = her.addComponent<groundTouch>();
    dust.bohaterka = &her;
    dust.dymekGround = &puff;
    ASSERT_TRUE(stepUntil([&] { return puff.activeSelf(); }));
    // The start of the first hide's delay. The last check measures from here, not from the second
    // landing.
    const double firstLanding = engine().clock().time();
    EXPECT_NEAR(at(puff).x, at(her).x, 1e-4f);
    EXPECT_NEAR(at(puff).y, at(her).y - groundTouch::kBelowFeet, 0.05f);
    EXPECT_FLOAT_EQ(puff.transform().position().z, 0.0f);

    // A second landing a little later: the first landing's hide still comes first.
    runSeconds(0.1);
    place(her, {4.0f, 0.5f});
    // The puff jumping to x = 4 is the sign of the second landing, as it is still visible from the
    // first.
    ASSERT_TRUE(stepUntil([&] { return std::abs(at(puff).x - 4.0f) < 1e-3f; }));
    EXPECT_TRUE(stepUntil([&] { return !puff.activeSelf(); }));
    // The second landing comes at least 0.1 seconds after the first. If it restarted the delay,
    // the hide would be late by that much, more than the two frames allowed.
    EXPECT_NEAR(engine().clock().time() - firstLanding, groundTouch::kPuffSec, 2 * kFrameSec);
}

}  // namespace
}  // namespace deeplight::test
