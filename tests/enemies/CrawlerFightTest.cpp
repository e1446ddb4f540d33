// A fight with the shipped heroine and the shipped crawler, on the flat start
// of the combat test level: her blow lands on whichever side she faces, and
// standing her ground against a crawler walking up wins whatever the frame
// she starts striking on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/BasicEnemyController.h"
#include "game/GameTypes.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerCombatController.h"
#include "player/PlayerController.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

constexpr float kHerX = 7.0f;        ///< on the flat floor between the left wall and the first step
constexpr float kCrawlerLift = 0.41f; ///< the crawler's centre above her feet, standing

class CrawlerFight : public ShippedContentFixture {
protected:
    CrawlerFight() : ShippedContentFixture(registerGameTypes) {}

    Scene& scene() { return *engine->activeScene(); }
    PlayerController& heroine() { return *scene().find("Player")->getComponent<PlayerController>(); }
    PlayerCombatController& combat() { return *heroine().object().getComponent<PlayerCombatController>(); }
    BasicEnemyController* crawler() {
        SceneObject* o = scene().find("Crawler1");
        return o ? o->getComponent<BasicEnemyController>() : nullptr;
    }

    /// Opens the level, stands her at kHerX facing `facing` and the crawler
    /// `gap` units (centre to centre) on that side, walking toward her.
    void setUp(int facing, float gap) {
        ASSERT_TRUE(engine->scenes().openNow("combat_test")) << engine->scenes().lastError();
        for (const char* dummy : {"Dummy1", "DummyStill"}) scene().remove(*scene().find(dummy));  // a clear floor
        step(30);  // everyone lands
        PlayerController& pc = heroine();
        const float groundY = pc.transform().position().y;
        moveBody(pc.object(), {kHerX, groundY});
        if (pc.facingDirection != facing) {
            const KeyCode turn = facing < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow;
            engine->input().setKey(turn, true);
            step();
            engine->input().setKey(turn, false);
        }
        step(20);  // her stick eases back; she stands still
        ASSERT_EQ(pc.facingDirection, facing);
        BasicEnemyController* e = crawler();
        ASSERT_NE(e, nullptr);
        SceneObject& alive = *e->alive.get();
        const float feetY = pc.transform().position().y - pc.object().getComponent<BoxCollider>()->size().y / 2.0f;
        moveBody(alive, {pc.transform().position().x + float(facing) * gap, feetY + kCrawlerLift});
        if (e->facingDirection == facing) turnCrawler(*e);
        step(3);  // not every frame has a physics step; the moved bodies reach the queries at the next one
    }
    void moveBody(SceneObject& o, Vec2 p) {
        PhysicsBody& body = *o.getComponent<PhysicsBody>();
        body.movePosition(p);
        body.setVelocity({0.0f, 0.0f});
    }
    /// Turns the crawler to walk the other way, as its own turn at a wall does.
    static void turnCrawler(BasicEnemyController& e) {
        e.facingDirection = -e.facingDirection;
        SceneObject& a = *e.alive.get();
        a.transform().setLocalRotation(a.transform().localRotation() *
                                       glm::angleAxis(glm::pi<float>(), Vec3{0.0f, 1.0f, 0.0f}));
    }
    float gapToCrawler() {
        return std::abs(crawler()->alive->transform().position().x - heroine().transform().position().x);
    }
};

/// Each case opens the level once, in a game of its own.
class CrawlerFightFacing : public CrawlerFight, public ::testing::WithParamInterface<int> {};

TEST_P(CrawlerFightFacing, HerBlowLandsOnTheSideSheFaces) {
    const int facing = GetParam();
    ASSERT_NO_FATAL_FAILURE(setUp(facing, 1.3f));
    BasicEnemyController& e = *crawler();
    const float before = e.currentHealth;
    combat().CheckAttackHitBox();
    EXPECT_LT(e.currentHealth, before) << "the crawler " << gapToCrawler() << " units in front of her";
    EXPECT_EQ(e.damageDirection, facing) << "pushed away from her";
}

TEST_P(CrawlerFightFacing, BehindHerTheBlowMisses) {
    const int facing = GetParam();
    ASSERT_NO_FATAL_FAILURE(setUp(-facing, 1.3f));  // placed on the side she faces, then she turns away
    const KeyCode turn = facing < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow;
    engine->input().setKey(turn, true);
    step();
    engine->input().setKey(turn, false);
    ASSERT_EQ(heroine().facingDirection, facing);
    BasicEnemyController& e = *crawler();
    const float before = e.currentHealth;
    combat().CheckAttackHitBox();
    EXPECT_EQ(e.currentHealth, before);
}

TEST_P(CrawlerFightFacing, StandingThereWithoutStrikingSheDies) {
    ASSERT_NO_FATAL_FAILURE(setUp(GetParam(), 3.5f));  // the stand-off below, unarmed: its crawler does reach her
    for (int frame = 0; frame < 300 && !heroine().death; ++frame) step();
    EXPECT_TRUE(heroine().death);
    EXPECT_NE(crawler(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CrawlerFightFacing, ::testing::Values(1, -1),
                         [](const auto& info) { return info.param > 0 ? "Right" : "Left"; });

// She stands still while a crawler walks up from just outside her reach or
// well beyond it; from a start frame on she holds V, or presses it once every
// 12 frames as the route walker's strikes do. Every start frame of a whole
// swing must win.
struct StandOffCase {
    int facing;
    float gap;        // where it starts, centre to centre
    int everyFrames;  // 1: held
    int startFrame;
};

class CrawlerStandOff : public CrawlerFight, public ::testing::WithParamInterface<StandOffCase> {};

TEST_P(CrawlerStandOff, StandingHerGroundWins) {
    const StandOffCase k = GetParam();
    ASSERT_NO_FATAL_FAILURE(setUp(k.facing, k.gap));
    bool sheDied = false;
    for (int frame = 0; frame < 300 && !sheDied && crawler(); ++frame) {
        const bool striking = frame >= k.startFrame;
        const bool press = striking && (k.everyFrames == 1 || (frame - k.startFrame) % k.everyFrames == 0);
        engine->input().setKey(KeyCode::V, press);
        step();
        sheDied = heroine().death;
    }
    EXPECT_FALSE(sheDied) << "the crawler was " << (crawler() ? gapToCrawler() : 0.0f) << " units away";
    EXPECT_EQ(crawler(), nullptr) << "the crawler lives";
}

std::vector<StandOffCase> standOffCases() {
    std::vector<StandOffCase> cases;
    for (int facing : {1, -1}) {
        for (float gap : {2.0f, 3.5f}) {  // just outside her reach (about 1.7), and well beyond it
            for (int everyFrames : {1, 12}) {
                for (int start = 0; start <= 24; ++start) cases.push_back({facing, gap, everyFrames, start});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStart, CrawlerStandOff, ::testing::ValuesIn(standOffCases()), [](const auto& info) {
    const StandOffCase& k = info.param;
    return std::string(k.facing > 0 ? "Right" : "Left") + (k.gap < 3.0f ? "Near" : "Far") + (k.everyFrames == 1 ? "Held" : "Tapped") + "From" +
           std::to_string(k.startFrame);
});

}  // namespace
}  // namespace deeplight::test
