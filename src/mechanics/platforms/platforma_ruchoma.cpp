/*
 * Moves an object between two fixed points on a private clock and carries riders by parenting them
 * to the carrier. Each physics step either holds still or advances movementTime, places the object
 * and derives velocity_ from the distance covered. Contact events drive the riding side: an enter
 * attaches the riders, and an exit or a disable detaches them and hands velocity_ to the heroine's
 * body. start() has to run first to capture the path ends.
 */
#include "mechanics/platforms/platforma_ruchoma.h"
#include "platform/ComponentRegistry.h"

#include <cmath>

#include "mechanics/PathEasing.h"
#include "platform/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

namespace {

/// The platform's wave rises over one length and falls over the next.
constexpr float kWaveLength = 1.0f;

void unparent(const ObjectRef& ref) {
    if (SceneObject* o = ref.get(); o && o->parent()) o->setParent(nullptr, true);
}

Vec2 flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

bool platforma_ruchoma::inHaltZone(Vec2 platform, Vec2 heroine, float halfWidth, float height) {
    // Positive when the heroine is lower than the platform. With half-width 0.4 and height 0.1, a
    // platform at y 2.0 halts for her at y 1.95 and 0.3 to the side, but not at y 2.0, where this
    // is 0.
    const float below = platform.y - heroine.y;
    return std::fabs(platform.x - heroine.x) < halfWidth && below > 0.0f && below < height;
}

bool platforma_ruchoma::heroineInHaltZone() const {
    const SceneObject* her = bohaterka.get();
    return her && inHaltZone(flat(transform().position()), flat(her->transform().position()),
                             distanceToOperateHorizontally, distanceToOperateVertically);
}

Vec3 platforma_ruchoma::positionAt(double clockSec) const {
    const float s = path::easedFraction(path::cyclesOf(clockSec, secondsForOneLength), kWaveLength);
    return path::lerp(frometh, untoeth, s);
}

void platforma_ruchoma::start() {
    unparent(bohaterka);
    unparent(kamerka);
    frometh = transform().position();
    untoeth = farEnd ? farEnd->transform().position() : frometh;
    // Replaces any value set through describe(); starting from game time means the first step may
    // place the platform partway along the path.
    movementTime = engine().clock().time();
    // Its two riders join the carrier in play: room for them now.
    if (SceneObject* carrier = platforma.get()) carrier->reserveChildren(carrier->children().size() + 2);
}

void platforma_ruchoma::physicsStep() {
    // Cleared before the early return, so a halted platform passes no velocity on to a heroine
    // leaving it.
    velocity_ = {0, 0};
    if (heroineInHaltZone()) return;
    const float dt = engine().clock().deltaTime();
    movementTime += dt;
    const Vec3 before = transform().position();
    // Placing the object (not a body's move): the world puts its riders,
    // children of `platforma`, where they stand on it before it steps.
    const Vec3 now = positionAt(movementTime);
    transform().setPosition(now);
    // Inside a physics step deltaTime() is the fixed 0.02 s, so the divisor is not zero; 0.03
    // units covered gives 1.5 units/s.
    velocity_ = flat(now - before) / dt;
}

bool platforma_ruchoma::isHeroine(const Contact& contact) const {
    const SceneObject* her = bohaterka.get();
    if (!her) return false;
    // The exit of a collider already gone carries only its name.
    if (!contact.other) return contact.otherName == her->name();
    return contact.other == her || contact.other->isDescendantOf(*her);
}

void platforma_ruchoma::onCollisionEnter(const Contact& contact) {
    if (isHeroine(contact)) takeRiders();
}

void platforma_ruchoma::onCollisionExit(const Contact& contact) {
    if (riding_ && isHeroine(contact)) letRidersGo();
}

void platforma_ruchoma::onDisable() {
    if (riding_) letRidersGo();
}

void platforma_ruchoma::takeRiders() {
    SceneObject* carrier = platforma.get();
    if (!carrier) return;
    for (const ObjectRef* rider : {&bohaterka, &kamerka}) {
        // Skips a rider that is the carrier itself or one of its ancestors, since attaching it
        // would close a loop in the object tree.
        if (SceneObject* o = rider->get(); o && o != carrier && !carrier->isDescendantOf(*o)) o->setParent(carrier, true);
    }
    riding_ = true;
}

void platforma_ruchoma::letRidersGo() {
    riding_ = false;
    SceneObject* her = bohaterka.get();
    // Read before unparent() clears her parent; afterwards she would look uncarried and get no
    // velocity.
    const bool wasCarried = her && her->parent() && her->parent() == platforma.get();
    unparent(bohaterka);
    unparent(kamerka);
    if (!wasCarried) return;  // her death or a respawn took her off already
    if (PhysicsBody* body = her->getComponent<PhysicsBody>()) body->setVelocity(body->velocity() + velocity_);
}

void platforma_ruchoma::describe(TypeBuilder<platforma_ruchoma>& t) {
    using P = platforma_ruchoma;
    t.required("farEnd", &P::farEnd)
        .field("frometh", &P::frometh)
        .field("untoeth", &P::untoeth)
        .field("secondsForOneLength", &P::secondsForOneLength)
        .field("distanceToOperateHorizontally", &P::distanceToOperateHorizontally)
        .field("distanceToOperateVertically", &P::distanceToOperateVertically)
        .field("movementTime", &P::movementTime)
        .required("bohaterka", &P::bohaterka)
        .field("kamerka", &P::kamerka)
        .required("platforma", &P::platforma);
}

}  // namespace deeplight
