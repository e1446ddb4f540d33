/*
 * Drives the heroine along a leg by choosing the keys anew each frame from where she is. The loops
 * of walk() and climb() set keys through key(), run a frame with step() and then judge whether the
 * leg has ended. Leaving the level counts as success and is looked for before the controller is
 * read again.
 */
#include "support/RouteWalker.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

namespace deeplight::test {

void RouteWalker::key(KeyCode k, bool down) {
    // Only changes reach the input, so `held_` must mirror it: a key set without this method would
    // leave the two apart.
    if (held_[static_cast<int>(k)] != down) engine_.input().setKey(k, down);
    held_[static_cast<int>(k)] = down;
}

void RouteWalker::step() {
    if (onFrame) onFrame(engine_.input().capture());
    engine_.advanceFrame(kFrameSec);
}

Vec2 RouteWalker::heroine() const {
    const Scene* scene = engine_.activeScene();
    const SceneObject* her = scene ? scene->find("Player") : nullptr;
    if (!her) return lastSeen_;
    const Vec3 p = her->transform().position();
    lastSeen_ = {p.x, p.y};
    return lastSeen_;
}

bool RouteWalker::leftTheLevel() const {
    const Scene* scene = engine_.activeScene();
    return !scene || !scene->find("Player");
}

const PlayerController& RouteWalker::controller() const { return *PlayerController::instance.get(); }

/// Climbs between two walls: towards the one ahead, then a wall jump off
/// each wall she slides down, until she is above `leg.aboveY`.
bool RouteWalker::climb(const RouteLeg& leg) {
    int direction = leg.x > heroine().x ? 1 : -1;
    int jumpFrames = 0;
    bool started = false;
    for (int frame = 0; frame < static_cast<int>(leg.limitSec / kFrameSec); ++frame) {
        if (!started && controller().isGrounded) {
            started = true;
            jumpFrames = leg.jumpHoldFrames;
        } else if (started && controller().isWallSliding && jumpFrames == 0) {
            direction = -direction;  // away from the wall she slides on, with the jump: a wall jump
            jumpFrames = leg.jumpHoldFrames;
        }
        key(KeyCode::RightArrow, direction > 0);
        key(KeyCode::LeftArrow, direction < 0);
        key(KeyCode::Space, jumpFrames > 0);
        if (jumpFrames > 0) --jumpFrames;
        step();
        if (leftTheLevel() || heroine().y > *leg.aboveY) return true;
    }
    return false;
}

bool RouteWalker::walk(const RouteLeg& leg) {
    standStill(leg.waitSec);
    if (leg.wallJumps) return climb(leg);
    if (leg.pressUse) {
        key(KeyCode::Z, true);
        step();
        key(KeyCode::Z, false);
    }
    bool jumped = false;
    int jumpFrames = 0;
    key(KeyCode::UpArrow, leg.holdVertical > 0);
    key(KeyCode::DownArrow, leg.holdVertical < 0);
    // The limit covers these frames only, not the wait before them. 8 s gives 479, since the float
    // 1/60 lies just above a sixtieth and the quotient is cut down.
    for (int frame = 0; frame < static_cast<int>(leg.limitSec / kFrameSec); ++frame) {
        const float dx = leg.x - heroine().x;
        key(KeyCode::RightArrow, dx > kArriveSlack);
        key(KeyCode::LeftArrow, dx < -kArriveSlack);
        key(KeyCode::V, leg.attack && frame % kStrikeEveryFrames == 0);
        // The side is judged from the target: with x 12 and jump 9 she has passed at 9 or more,
        // with x 3 and jump 6 at 6 or less. If she passes in the air, the jump waits for ground
        // unless the leg is free.
        const bool passed = leg.jumpFrom && (leg.x >= *leg.jumpFrom ? heroine().x >= *leg.jumpFrom
                                                                     : heroine().x <= *leg.jumpFrom);
        if (passed && !jumped && (controller().isGrounded || leg.free)) {
            jumped = true;
            jumpFrames = leg.jumpHoldFrames;
        }
        key(KeyCode::Space, jumpFrames > 0);  // held through the rise for the full height
        // The hold counts down from jumpHoldFrames: with 24 and dash 10, X goes down when 14 are
        // left, ten frames after the jump key.
        if (jumped && leg.dashAfter) key(KeyCode::X, leg.jumpHoldFrames - jumpFrames == *leg.dashAfter);
        if (jumpFrames > 0) --jumpFrames;
        step();
        if (leftTheLevel()) return true;  // an exit that opens the next scene at once (level 30's)
        if (leg.aboveY && heroine().y > *leg.aboveY) return true;
        if (leg.belowY && heroine().y < *leg.belowY) return true;
        const bool standing = controller().isGrounded || leg.free;
        // Passing x in mid-air does not end a leg unless it is free.
        const bool arrived = std::fabs(leg.x - heroine().x) < kArriveSlack && standing && jumpFrames == 0;
        if (arrived && !leg.untilHeight) return true;
    }
    return false;
}

void RouteWalker::standStill(float seconds) {
    // Without a wait the keys stay down, so she runs on from one leg into the next. For 1 s,
    // release() runs one frame and the loop 59.
    if (seconds <= 0.0f) return;
    release();
    for (int i = 0; i < static_cast<int>(seconds / kFrameSec); ++i) step();
}

void RouteWalker::release() {
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Space,
                       KeyCode::Z, KeyCode::X, KeyCode::V}) {
        key(k, false);
    }
    step();
}

}  // namespace deeplight::test
