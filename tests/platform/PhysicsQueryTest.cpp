// Ray casts and overlap tests against layer masks, and the layer table
// with its collision matrix.
#include <gtest/gtest.h>

#include "platform/physics/LayerTable.h"
#include "support/SceneFixture.h"
#include "PhysicsTestSupport.h"

namespace deeplight {
namespace {

using test::boxBody;
using test::place;
using test::staticBox;

constexpr int kGround = 8;
constexpr int kWall = 9;
constexpr int kPlayer = 10;
// Turns a layer number into its mask bit, for example 8 into 256. The number must be from 0 to 31,
// since a larger shift of a 32-bit value is undefined.
constexpr std::uint32_t bit(int layer) { return 1u << layer; }

/// A wall at x 3..4, ground under y 0, a trigger over x 1..2, the heroine at the origin.
class PhysicsQueryTest : public test::SceneFixture {
protected:
    PhysicsQueryTest() {
        SceneObject& wall = make("wall");
        staticBox(wall, {3.5f, 1.0f}, {1.0f, 4.0f});
        wall.setLayer(kWall);
        SceneObject& ground = make("ground");
        staticBox(ground, {0.0f, -0.5f}, {20.0f, 1.0f});
        ground.setLayer(kGround);
        SceneObject& zone = make("zone");
        staticBox(zone, {1.5f, 0.5f}, {1.0f, 1.0f}, true);
        // The trigger shares the wall's layer on purpose: the mask cannot tell them apart, so the
        // cases depend on the triggers flag alone.
        zone.setLayer(kWall);
        SceneObject& heroine = make("heroine");
        // The box is 1 m high around y 0.5, so it stands exactly on the ground, and it reaches
        // 0.25 m to each side. Without gravity it keeps that place if a test steps the world.
        boxBody(heroine, {0.0f, 0.5f}, {0.5f, 1.0f}).setGravityScale(0.0f);
        heroine.setLayer(kPlayer);
    }
    PhysicsWorld& world() { return scene().physics(); }
};

// One ray and its expected result. The hit distance is read only when a name is expected, so the
// misses leave it at 0.
struct RayCase {
    const char* what;
    Vec2 origin;
    Vec2 direction;
    float distance;
    std::uint32_t mask;
    bool triggers;
    const char* expected;  // nullptr: no hit
    float hitDistance;
};

TEST_F(PhysicsQueryTest, RayCastFindsTheClosestColliderOnTheMaskedLayers) {
    // Distances follow from the faces of the boxes. From x 0 the trigger begins at x 1 and the
    // wall at x 3, giving 1.0 and 3.0; from x -3 the heroine's left side at -0.25 gives 2.75. The
    // direction {5, 0} must also give 3.0, so its length must not scale the result.
    const RayCase cases[] = {
        {"wall ahead", {0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall), false, "wall", 3.0f},
        {"direction need not be unit length", {0.0f, 0.5f}, {5, 0}, 10.0f, bit(kWall), false, "wall", 3.0f},
        {"too short", {0.0f, 0.5f}, {1, 0}, 2.5f, bit(kWall), false, nullptr, 0},
        {"trigger skipped by default", {0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall), false, "wall", 3.0f},
        {"trigger hit when asked", {0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall), true, "zone", 1.0f},
        {"ground below", {0.0f, 0.5f}, {0, -1}, 2.0f, bit(kGround), false, "ground", 0.5f},
        {"ground not on the mask", {0.0f, 0.5f}, {0, -1}, 2.0f, bit(kWall), false, nullptr, 0},
        {"starting inside the heroine", {0.0f, 0.5f}, {1, 0}, 10.0f, bit(kPlayer), false, nullptr, 0},
        {"the heroine from outside", {-3.0f, 0.5f}, {1, 0}, 10.0f, bit(kPlayer), false, "heroine", 2.75f},
        {"empty mask", {0.0f, 0.5f}, {1, 0}, 10.0f, 0u, false, nullptr, 0},
        {"all layers: the heroine is behind", {-3.0f, 0.5f}, {-1, 0}, 10.0f, kAllLayers, false, nullptr, 0},
        {"zero direction", {0.0f, 0.5f}, {0, 0}, 10.0f, kAllLayers, false, nullptr, 0},
        {"zero distance", {-3.0f, 0.5f}, {1, 0}, 0.0f, kAllLayers, false, nullptr, 0},
        {"endless ray", {-3.0f, 0.5f}, {1, 0}, INFINITY, bit(kWall), false, "wall", 6.0f},
    };
    for (const RayCase& c : cases) {
        const RayHit hit = world().rayCast(c.origin, c.direction, c.distance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.hit) << c.what << ": hit " << (hit.object ? hit.object->name() : "?");
            continue;
        }
        // A miss has to stop the test here, because the lines below use the hit's object and
        // collider.
        ASSERT_TRUE(hit.hit) << c.what;
        EXPECT_EQ(hit.object->name(), c.expected) << c.what;
        EXPECT_EQ(&hit.collider->object(), hit.object) << c.what;
        EXPECT_NEAR(hit.distance, c.hitDistance, 0.02f) << c.what;
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f) << c.what;
        // The point and the distance are checked against each other, so both must be in world
        // units whatever the length of the direction.
        EXPECT_NEAR(glm::length(hit.point - c.origin), hit.distance, 1e-3f) << c.what;
    }
}

// One circle and the names it should find. The names must be listed in alphabetical order, because
// the loop sorts what it found before comparing.
struct CircleCase {
    const char* what;
    Vec2 center;
    float radius;
    std::uint32_t mask;
    bool triggers;
    std::vector<std::string> expected;  // sorted names
};

TEST_F(PhysicsQueryTest, OverlapCircleFindsCollidersOnTheMaskedLayers) {
    // The ground's top is at y 0, so a circle of radius 0.1 at y 0.05 reaches it and one at y 0.3
    // stops at 0.2. The wall begins at x 3 and goes down to y -1, so the circle at (3, 0) touches
    // wall and ground together.
    const CircleCase cases[] = {
        {"feet on the ground", {0.0f, 0.05f}, 0.1f, bit(kGround), false, {"ground"}},
        {"feet in the air", {0.0f, 0.3f}, 0.1f, bit(kGround), false, {}},
        {"ground and wall together", {3.0f, 0.0f}, 0.2f, bit(kGround) | bit(kWall), false, {"ground", "wall"}},
        {"the trigger only when asked", {1.5f, 0.5f}, 0.1f, bit(kWall), false, {}},
        {"the trigger when asked", {1.5f, 0.5f}, 0.1f, bit(kWall), true, {"zone"}},
        {"everything near the heroine", {0.0f, 0.1f}, 0.3f, kAllLayers, false, {"ground", "heroine"}},
        {"radius zero is a point", {3.5f, 1.0f}, 0.0f, kAllLayers, false, {"wall"}},
        {"negative radius", {3.5f, 1.0f}, -1.0f, kAllLayers, false, {}},
    };
    // The vector is shared by the cases without being cleared here, so the query must replace its
    // contents; names left from an earlier case would fail the comparison.
    std::vector<Collider*> found;
    for (const CircleCase& c : cases) {
        world().overlapCircleAll(c.center, c.radius, c.mask, found, c.triggers);
        std::vector<std::string> names;
        for (Collider* col : found) names.push_back(col->object().name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected) << c.what;
        Collider* first = world().overlapCircle(c.center, c.radius, c.mask, c.triggers);
        // Where several colliders overlap, the test does not fix which one is returned, just that
        // one is found exactly when the full list is not empty.
        EXPECT_EQ(first != nullptr, !c.expected.empty()) << c.what;
    }
    // Called without the flag, the point test finds the trigger; the next line has to pass false
    // to leave it out.
    EXPECT_EQ(world().overlapPoint({1.5f, 0.5f}, bit(kWall))->object().name(), "zone");
    EXPECT_EQ(world().overlapPoint({1.5f, 0.5f}, bit(kWall), false), nullptr);
}

TEST_F(PhysicsQueryTest, QueriesSkipSwitchedOffAndRemovedColliders) {
    SceneObject* wall = scene().find("wall");
    wall->getComponent<BoxCollider>()->setEnabled(false);
    // The ray still crosses the trigger at x 1 to 2, which is on the same layer. No hit therefore
    // shows two things: the switched-off wall is skipped, and rayCast leaves triggers out unless
    // asked.
    EXPECT_FALSE(world().rayCast({0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall)).hit);
    wall->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(world().rayCast({0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall)).hit) << "built again before the query";
    scene().remove(*wall);
    // No step runs between the removal and this ray, so the query itself must pass over an object
    // that is on its way out.
    EXPECT_FALSE(world().rayCast({0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall)).hit) << "being removed";
}

TEST_F(PhysicsQueryTest, ObjectChangingLayerIsFoundOnItsNewLayer) {
    SceneObject* wall = scene().find("wall");
    wall->setLayer(kGround);
    // The queries come after a step, so the test promises the new layer from the next step on and
    // says nothing about a query made before it.
    step(1, 0.02f);
    EXPECT_FALSE(world().rayCast({0.0f, 0.5f}, {1, 0}, 10.0f, bit(kWall)).hit);
    EXPECT_TRUE(world().rayCast({0.0f, 0.5f}, {1, 0}, 10.0f, bit(kGround)).hit);
}

using LayerMatrixTest = test::SceneFixture;

TEST_F(LayerMatrixTest, LayersThatDoNotCollidePassThroughEachOther) {
    // Only this one pair is switched off. The crate stays on its default layer as the control: it
    // must land on the same ground that the ghost falls through.
    engine().layers().setCollides(kPlayer, kGround, false);
    SceneObject& ground = make("ground");
    staticBox(ground, {0.0f, -0.5f}, {20.0f, 1.0f});
    ground.setLayer(kGround);
    SceneObject& crate = make("crate");
    boxBody(crate, {0.0f, 2.0f});
    SceneObject& ghost = make("ghost");
    boxBody(ghost, {3.0f, 2.0f});
    ghost.setLayer(kPlayer);
    runSeconds(1.5);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    // The ground is 20 m wide around x 0, so at x 3 the ghost is well above it and cannot simply
    // have missed it.
    EXPECT_LT(ghost.transform().position().y, -3.0f) << "fell through the ground";
}

struct LayerFileCase {
    const char* what;
    const char* text;
    const char* error;  // part of the message, nullptr when it loads
};

TEST(LayerTableTest, ReadsNamesAndIgnoredPairsAndRefusesBadFiles) {
    const LayerFileCase cases[] = {
        {"names and pairs", R"({"layers": {"0": "Default", "8": "ground", "9": "wall", "31": "last"},
                                "ignore": [["ground", "wall"], [31, 31]]})", nullptr},
        {"not JSON", "{layers", "not a JSON object"},
        {"index out of range", R"({"layers": {"32": "x"}})", "'32' is not a number from 0 to 31"},
        {"index not a number", R"({"layers": {"8a": "x"}})", "'8a'"},
        {"name twice", R"({"layers": {"3": "x", "4": "x"}})", "'x' is used twice"},
        {"unknown layer in a pair", R"({"layers": {"3": "x"}, "ignore": [["x", "y"]]})", "ignore item 0: unknown layer 'y'"},
        {"pair of three", R"({"ignore": [[1, 2, 3]]})", "expected a pair"},
    };
    for (const LayerFileCase& c : cases) {
        LayerTable t;
        std::string error;
        const bool ok = t.loadFromText(c.text, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.what << ": " << error;
        if (c.error) {
            // Just a part of the message is compared, so its wording around that part may change.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
        if (!c.error) {
            EXPECT_EQ(t.indexOf("wall"), 9);
            // The name "nothing" is not in the file and adds no bit, so the mask holds layers 8
            // and 9 and no error is raised.
            EXPECT_EQ(t.maskOf({"ground", "wall", "nothing"}), bit(8) | bit(9));
            EXPECT_FALSE(t.collides(8, 9));
            // The file names the pair once, as ground and wall, and it must hold in both
            // directions. A layer can also be paired with itself, as 31 is, while 8 still collides
            // with 8.
            EXPECT_FALSE(t.collides(9, 8));
            EXPECT_FALSE(t.collides(31, 31));
            EXPECT_TRUE(t.collides(8, 8));
            EXPECT_TRUE(t.collides(0, 31));
        } else {
            EXPECT_EQ(t.indexOf("Default"), 0) << c.what << ": a refused file leaves the table as it was";
        }
    }
}

TEST(LayerTableTest, ShippedLayerFileLoads) {
    LayerTable t;
    std::string error;
    // Reads the real content file from the source tree, so renaming a layer there can fail this
    // test. Default and Water are held to fixed numbers, while ground and wall just have to exist.
    ASSERT_TRUE(t.loadFromFile(std::string(DEEPLIGHT_SOURCE_DIR) + "/content/layers.json", error)) << error;
    EXPECT_EQ(t.indexOf("Default"), 0);
    EXPECT_EQ(t.indexOf("Water"), 4);
    EXPECT_GE(t.indexOf("ground"), 0);
    EXPECT_GE(t.indexOf("wall"), 0);
}

}  // namespace
}  // namespace deeplight
