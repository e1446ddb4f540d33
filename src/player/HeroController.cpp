/*
 * Drives the heroine from the keys in a fixed order each frame. A stop check comes first and can
 * end the frame; then walking writes the body's velocity, jump and dash react to presses, and
 * crouching resizes the box. A running dash is applied last so that its velocity replaces the
 * walking one. The steps share the ground and water flags, and start must run first, since it
 * fetches the animator and body and records the standing box.
 */
#include "player/HeroController.h"
#include "platform/ComponentRegistry.h"

#include <cmath>
#include <string_view>

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

Ref<HeroController> HeroController::instance;

namespace {
constexpr std::string_view kHorizontal = "Horizontal";
bool downHeld(const Input& in) { return in.getKey(KeyCode::DownArrow) || in.getKey(KeyCode::S); }
bool downReleased(const Input& in) { return in.getKeyUp(KeyCode::DownArrow) || in.getKeyUp(KeyCode::S); }
}  // namespace

void HeroController::start() {
    anim = object().getComponent<Animator>();
    rBody = object().getComponent<PhysicsBody>();
    if (const BoxCollider* box = object().getComponent<BoxCollider>()) {
        // The standing box is recorded before any crouch can shrink it, as standing up restores
        // these values.
        standingSize_ = box->size();
        standingOffset_ = box->offset();
    }
    // The duration must be copied now, because each dash overwrites startDashTime with its own
    // start time.
    dashTime = startDashTime;
    instance = this;
    if (Animator* a = anim.get()) a->setBool("respawn", true);
}

void HeroController::onCollisionEnter(const Contact& contact) {
    // Within this class only a jump press clears the flag again.
    if (contact.otherTag == "ground" || contact.otherTag == "platforma_ruchoma") ground = true;
}

void HeroController::frame() {
    if (!stepStopped()) return;
    footsteps();
    hSpeed = water ? kWaterSpeed : kLandSpeed;
    const float h = engine().input().axisValue(kHorizontal);
    if (!water && ground) {
        if (Animator* a = anim.get()) a->setFloat("horizontalDir", std::fabs(h));
    }
    walkAndFace(h);
    if (!ground && water) {
        if (Animator* a = anim.get()) a->setBool("swimmIdle", true);
    }
    jump();
    dash(h);
    crouch(h);
    applyDash();
}

// Clearing canMove alone holds her still frame by frame, and she moves again once it is set.
// Clearing canMove2 also disables the component, whatever canMove says.
bool HeroController::stepStopped() {
    if (canMove && canMove2) return true;
    if (Animator* a = anim.get()) a->setTrigger(prolog ? "idle" : "wspinanieStay");
    PhysicsBody* body = rBody.get();
    if (body) body->setVelocity({0.0f, 0.0f});
    if (canMove2) return false;
    // Held for good: off until another component switches her on again.
    setEnabled(false);
    if (body) {
        body->setBodyType(BodyType::Dynamic);
        body->setVelocity({0.0f, 0.0f});
    }
    return false;
}

void HeroController::footsteps() {
    AudioSource* steps = object().getComponent<AudioSource>();
    if (!steps) return;
    const Input& in = engine().input();
    // The arrow keys are read directly, so moving by another binding of the axis does not start
    // the footsteps.
    if ((in.getKey(KeyCode::RightArrow) || in.getKey(KeyCode::LeftArrow)) && ground) {
        steps->unPause();
    } else {
        steps->pause();
    }
}

void HeroController::walkAndFace(float h) {
    PhysicsBody* body = rBody.get();
    // The vertical speed is passed through, so that walking does not cancel a jump or a fall.
    if (body) body->setVelocity({h * hSpeed, body->velocity().y});
    if (h == 0.0f) return;
    if (water) {
        if (Animator* a = anim.get()) {
            a->setBool("swimm", true);
            a->setBool("swimmIdle", false);
            a->setBool("swimmUp", false);
        }
    }
    Vec3 scale = transform().localScale();
    // Taking the absolute value first makes the facing depend on the input alone: a scale of -1.5
    // becomes 1.5 when moving right. With no input the method has already returned, and she keeps
    // her facing.
    scale.x = h < 0.0f ? -std::fabs(scale.x) : std::fabs(scale.x);
    transform().setLocalScale(scale);
}

void HeroController::jump() {
    if (water) return;
    const Input& in = engine().input();
    if (!in.getKeyDown(KeyCode::Space) && !in.buttonDown("Fire3")) return;
    // The press clears `ground` even when the jump itself is refused.
    ground = false;
    const float now = float(engine().clock().time());
    // With the default 0.8 s, a jump at 10.0 refuses a press at 10.5 and accepts one at 10.9.
    // lastStep starts at zero, so presses in the first 0.8 s of game time are refused too.
    if (now - lastStep <= timeBetweenSteps) return;
    if (!clip.empty()) engine().audio().playClipAtPoint(clip, transform().position());
    lastStep = now;
    if (Animator* a = anim.get()) a->setTrigger("jump");
    if (PhysicsBody* body = rBody.get()) body->addForce({0.0f, jumpForce}, ForceMode::Force);
}

void HeroController::dash(float h) {
    if (water) return;
    const Input& in = engine().input();
    // X needs a direction held, while Fire1 starts a dash without one.
    if (!(in.getKeyDown(KeyCode::X) && h != 0.0f) && !in.buttonDown("Fire1")) return;
    const float now = float(engine().clock().time());
    if (now - lastStepp <= timeBetweenStepss) return;
    if (Animator* a = anim.get()) a->setTrigger("dash");
    setActive(dashDymek, true);
    setActive(swish, true);
    lastStepp = now;
    // The dash's direction is the input at its start; without one it sets no speed.
    dashDirection_ = in.axisValue(kHorizontal);
    // The name must match the operation declared in describe. The effects stay for 0.45 s, longer
    // than the default dash of 0.2 s.
    schedule("zgasDymek", kSmokeSec);
    startDashTime = now;
    dashing_ = true;
}

// Going low needs movement on the ground, but staying low does not: only releasing Down or S
// restores the standing box.
void HeroController::crouch(float h) {
    const Input& in = engine().input();
    if (downHeld(in) && h != 0.0f && ground) {
        if (Animator* a = anim.get()) a->setBool("kuc", true);
        setBoxStanding(false);
    }
    if (downReleased(in)) {
        if (Animator* a = anim.get()) a->setBool("kuc", false);
        setBoxStanding(true);
    }
}

void HeroController::setBoxStanding(bool standing) {
    BoxCollider* box = object().getComponent<BoxCollider>();
    if (!box) return;
    if (standing) {
        box->setSize(standingSize_);
        box->setOffset(standingOffset_);
        return;
    }
    // The low box keeps her feet where they were, so crouching does not
    // drop her onto the floor.
    const float feet = standingOffset_.y - standingSize_.y * 0.5f;
    box->setSize(kCrouchSize);
    // For a standing box 1 high at offset 0 the feet are at -0.5, so the low box is centred at
    // -0.25 and spans -0.5 to 0.
    box->setOffset({standingOffset_.x, feet + kCrouchSize.y * 0.5f});
}

void HeroController::applyDash() {
    if (!dashing_) return;
    // startDashTime now holds the start: a dash begun at 12.0 with a duration of 0.2 ends at 12.2.
    if (engine().clock().time() >= double(startDashTime) + double(dashTime)) {
        dashing_ = false;
        return;
    }
    PhysicsBody* body = rBody.get();
    if (!body) return;
    // The zero vertical speed keeps the dash level, overriding gravity and any jump while it
    // lasts.
    if (dashDirection_ > 0.0f) body->setVelocity({dashSpeed, 0.0f});
    if (dashDirection_ < 0.0f) body->setVelocity({-dashSpeed, 0.0f});
}

void HeroController::zgasDymek() {
    setActive(swish, false);
    setActive(dashDymek, false);
}

void HeroController::describe(TypeBuilder<HeroController>& t) {
    using H = HeroController;
    t.field("jumpForce", &H::jumpForce)
        .field("dashSpeed", &H::dashSpeed)
        .field("startDashTime", &H::startDashTime)
        .field("timeBetweenSteps", &H::timeBetweenSteps)
        .field("timeBetweenStepss", &H::timeBetweenStepss)
        .field("clip", &H::clip)
        .field("swish", &H::swish)
        .field("dashDymek", &H::dashDymek)
        .field("canMove", &H::canMove)
        .field("canMove2", &H::canMove2)
        .field("prolog", &H::prolog)
        .field("water", &H::water)
        .operation("zgasDymek", &H::zgasDymek);
}

}  // namespace deeplight
