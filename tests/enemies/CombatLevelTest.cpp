// The combat test level: it loads with every enemy wired, and the recorded
// run fights through it (two dummies broken, the crawlers between the steps
// killed, under the bats, under the roof the shots and missiles burst on,
// past the strength creature, away from the drone) to the end zone, alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/BasicEnemyController.h"
#include "enemies/CombatDummyController.h"
#include "enemies/wrogNietoperz.h"
#include "enemies/wrogStrzal.h"
#include "game/GameTypes.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerCombatController.h"
#include "player/PlayerController.h"
#include "player/kamera.h"
#include "player/objekt_follow.h"
#include "support/ReplayFrames.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

const std::string kReplay = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays/combat_test.replay";
constexpr float kEndX = 86.5f;        ///< the middle of the end zone
constexpr int kMaxFrames = 4000;      ///< the recorder gives up after this
constexpr int kFramesAtTheEnd = 60;   ///< the run goes on this long in the end zone

class CombatLevel : public ShippedContentFixture {
protected:
    CombatLevel() : ShippedContentFixture(registerGameTypes) {}
    /// Opens the level; a replay starts on the very next frame, as in the game.
    void open() { ASSERT_TRUE(engine->scenes().openNow("combat_test")) << engine->scenes().lastError(); }
    Scene& scene() { return *engine->activeScene(); }
    SceneObject& find(const char* name) {
        SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    PlayerController& heroine() { return *find("Player").getComponent<PlayerController>(); }
};

TEST_F(CombatLevel, EveryEnemyIsWired) {
    open();
    step();
    PlayerController& pc = heroine();
    auto* combat = pc.object().getComponent<PlayerCombatController>();
    ASSERT_NE(combat, nullptr);
    EXPECT_TRUE(combat->combatEnabled);
    EXPECT_TRUE(pc.anim->getBool("canAttack"));
    EXPECT_EQ(find("CameraRig").getComponent<kamera>()->objectToFollow.get(), &pc.object());

    auto* crawler = find("Crawler1").getComponent<BasicEnemyController>();
    ASSERT_NE(crawler, nullptr);
    EXPECT_TRUE(crawler->alive);
    EXPECT_TRUE(crawler->groundCheck);
    EXPECT_EQ(crawler->groundCheck->parent(), crawler->alive.get());
    EXPECT_FALSE(find("DummyStill").getComponent<CombatDummyController>()->applyKnockback);
    EXPECT_EQ(find("Dummy1").getComponent<CombatDummyController>()->pc.get(), &pc);
    EXPECT_EQ(find("Bat1").getComponent<wrogNietoperz>()->farEnd.get(), &find("BatEnd1"));
    EXPECT_EQ(find("Shot").findChild("Shot")->getComponent<wrogStrzal>()->target.get(), &pc.object());
    SceneObject& drone = find("Drone");
    EXPECT_FALSE(drone.activeSelf()) << "asleep until she reaches its trigger";
    EXPECT_TRUE(engine->log().recent().empty()) << engine->log().recent().front();
}

// ---------------------------------------------------------------- the recorded run

/// What the run went through.
struct RunLog {
    int deaths = 0;
    int swings = 0;
    bool shotBurst = false;
    bool droneChased = false;
    bool wasDead = false;
    bool wasAttacking = false;

    void watch(Scene& scene, PlayerController& pc) {
        if (pc.death && !wasDead) ++deaths;
        wasDead = pc.death;
        auto* combat = pc.object().getComponent<PlayerCombatController>();
        if (combat->isAttacking && !wasAttacking) ++swings;
        wasAttacking = combat->isAttacking;
        if (SceneObject* shot = scene.find("Shot")) {
            if (auto* s = shot->findChild("Shot")->getComponent<wrogStrzal>(); s->ani && s->ani->getBool("wybuch")) {
                shotBurst = true;
            }
        }
        if (SceneObject* drone = scene.find("Drone"); drone && drone->activeSelf()) droneChased = true;
    }
};

bool gone(Scene& scene, const char* name) { return scene.find(name) == nullptr; }
bool broken(Scene& scene, const char* name) {
    SceneObject* dummy = scene.find(name);
    return dummy && !dummy->findChild("Alive")->activeSelf();
}

TEST_F(CombatLevel, TheRecordedRunFightsThroughToTheEnd) {
    std::string sceneName, error;
    ReplayFrames frames;
    ASSERT_TRUE(readReplayFrames(kReplay, sceneName, frames, error)) << error;
    ASSERT_EQ(sceneName, "combat_test");
    open();
    RunLog log;
    for (const auto& [dt, input] : frames) {
        engine->input().apply(input);
        engine->advanceFrame(dt);
        log.watch(scene(), heroine());
    }
    PlayerController& pc = heroine();
    EXPECT_EQ(log.deaths, 0);
    EXPECT_GE(log.swings, 10) << "three blows for each dummy, two for each crawler";
    EXPECT_TRUE(broken(scene(), "Dummy1"));
    EXPECT_TRUE(broken(scene(), "DummyStill"));
    EXPECT_TRUE(gone(scene(), "Crawler1"));
    EXPECT_TRUE(gone(scene(), "Crawler2"));
    EXPECT_FALSE(gone(scene(), "LedgeCrawler")) << "the ledge's patrol is out of her reach";
    EXPECT_TRUE(log.shotBurst);
    EXPECT_TRUE(log.droneChased);
    EXPECT_NEAR(pc.transform().position().x, kEndX, 1.5f);
    EXPECT_TRUE(pc.isGrounded);
    EXPECT_FALSE(pc.death);
}

// ---------------------------------------------------------------- recording it again

/// A simple fighter: walk right, strike what stands in front of her, jump
/// what blocks her. Its keys are the replay.
class Fighter {
public:
    explicit Fighter(Engine& engine) : engine_(engine) {}

    /// Sets this frame's keys; false once she has stood in the end zone a while.
    bool decide(Scene& scene, PlayerController& pc) {
        if (!pc.rb) return true;  // the level's first frame: she has not started yet
        const Vec3 p = pc.transform().position();
        if (std::abs(p.x - kEndX) < 1.0f && pc.isGrounded) {
            release();
            return ++framesAtTheEnd_ < kFramesAtTheEnd;
        }
        // Her stick eases back to centre over a third of a second: she lets
        // go well before a foe, and strikes once it is within reach.
        const bool foe = foeAhead(scene, p, kStrikeReach);
        set(KeyCode::V, foe);
        const bool creeping = std::abs(pc.rb->velocity().x) < kCreepSpeed;
        // A jump carries her far: she pushes on only long enough to clear a step.
        airFrames_ = pc.isGrounded ? 0 : airFrames_ + 1;
        const bool pushing = airFrames_ < kAirPushFrames;
        // Near a foe she creeps up to it at her own height, and from above
        // (on a step) she waits until it has walked away.
        const bool near = foeAhead(scene, p, kBrakingReach, kBrakingHeight);
        const bool level = foeAhead(scene, p, kBrakingReach);
        set(KeyCode::RightArrow, pushing && !foe && (!near || (level && creeping)));
        stuckFrames_ = (!foeAhead(scene, p, kBrakingReach) && pc.isGrounded && std::abs(pc.rb->velocity().x) < 0.3f) ? stuckFrames_ + 1 : 0;
        const bool blocked = pc.isGrounded && !foe && (stepAhead(scene, p) || stuckFrames_ > 8);
        if (blocked && jumpFrames_ == 0) jumpFrames_ = 14;
        set(KeyCode::Space, jumpFrames_ > 0);
        if (jumpFrames_ > 0) --jumpFrames_;
        return true;
    }
    void release() {
        for (KeyCode k : {KeyCode::V, KeyCode::RightArrow, KeyCode::Space}) set(k, false);
    }

private:
    void set(KeyCode key, bool down) { engine_.input().setKey(key, down); }
    /// A crawler or an unbroken dummy just in front of her, at her height.
    static constexpr float kStrikeReach = 1.55f;  ///< her blow reaches a foe this far, centre to centre
    static constexpr float kBrakingReach = 3.4f;  ///< she stops walking this far before a foe
    static constexpr float kBrakingHeight = 3.0f;  ///< also from up in a jump
    static constexpr float kCreepSpeed = 2.0f;    ///< and from there creeps up at about this speed
    static constexpr int kAirPushFrames = 16;     ///< frames of a jump she pushes forward

    static bool foeAhead(Scene& scene, const Vec3& p, float reach, float height = 1.0f) {
        for (Component* c : scene.components()) {
            const SceneObject* alive = nullptr;
            if (auto* e = dynamic_cast<BasicEnemyController*>(c)) alive = e->alive.get();
            if (auto* d = dynamic_cast<CombatDummyController*>(c)) alive = d->aliveGO.get();
            if (!alive || !alive->activeInHierarchy()) continue;
            const Vec3 a = alive->transform().position();
            if (a.x > p.x && a.x - p.x < reach && std::abs(a.y - p.y) < height) return true;
        }
        return false;
    }
    /// A wall step right in front of her feet.
    static bool stepAhead(Scene& scene, const Vec3& p) {
        return scene.physics().rayCast({p.x, p.y - 0.5f}, {1.0f, 0.0f}, 0.9f, 1u << 9).hit;
    }

    Engine& engine_;
    int stuckFrames_ = 0;
    int jumpFrames_ = 0;
    int framesAtTheEnd_ = 0;
    int airFrames_ = 0;
};

/// Writes tests/replays/combat_test.replay from the fighter's keys. Run it by
/// hand after a deliberate change of the level, the enemies or her moves:
///   build/tests/tests_enemies --gtest_also_run_disabled_tests --gtest_filter='*RecordTheRun*'
TEST_F(CombatLevel, DISABLED_RecordTheRun) {
    open();
    std::ofstream out(kReplay);
    ASSERT_TRUE(out) << kReplay;
    out << nlohmann::json{{"deeplight-replay", 1}, {"scene", "combat_test"}}.dump() << "\n";
    Fighter fighter(*engine);
    int frame = 0;
    for (; frame < kMaxFrames && fighter.decide(scene(), heroine()); ++frame) {
        nlohmann::json line{{"dt", kFrameSec}};
        const nlohmann::json input = engine->input().capture().toJson();
        if (!input.empty()) line["input"] = input;
        out << line.dump() << "\n";
        engine->advanceFrame(kFrameSec);
    }
    EXPECT_LT(frame, kMaxFrames) << "the fighter never reached the end; she is at x = "
                                 << heroine().transform().position().x;
}

}  // namespace
}  // namespace deeplight::test
