#pragma once
// The moving platform: eases back and forth between where it stands and its
// far end on a clock of its own, which stops while the heroine stands in the
// halt zone just under it (so it never comes down on her) and resumes where
// it stopped. The heroine standing on it rides it with the camera.
//
// It moves in the physics steps, before the world's step, so that a rider
// (a child of `platforma`) is carried in the same step as the platform and
// stands still on it. Riders are the heroine and the camera: they are taken
// on when her collision with the platform begins and let go when her
// collision ends; another body's contacts (a crate landing, a crate leaving)
// do not take her on or let her go. When she leaves it she keeps the
// platform's velocity on top of her own, as a jump off a lift should.
#include "platform/ComponentDecl.h"

namespace deeplight {

struct Contact;

class platforma_ruchoma : public Component {
public:
    ObjectRef farEnd;                          ///< far end of the path
    Vec3 frometh{0, 0, 0};                     ///< path start, captured at start
    Vec3 untoeth{0, 0, 0};                     ///< path end, captured at start
    float secondsForOneLength = 1.5f;          ///< time for one pass along the path, s
    float distanceToOperateHorizontally = 0.4f; ///< half-width of the halt zone under the platform, units
    float distanceToOperateVertically = 0.1f;  ///< height of the halt zone under the platform, units
    double movementTime = 0.0;                 ///< the platform's own clock, s; runs only while it may move
    ObjectRef bohaterka;                       ///< the heroine
    ObjectRef kamerka;                         ///< the camera rig
    ObjectRef platforma;                       ///< what the riders are attached to

    /// The halt rule: the heroine at `heroine` is too close to a platform at
    /// `platform` (strictly inside the zone under its origin).
    static bool inHaltZone(Vec2 platform, Vec2 heroine, float halfWidth, float height);
    /// Whether the heroine now stands in this platform's halt zone.
    bool heroineInHaltZone() const;
    /// Where the platform stands when its clock reads `clockSec`.
    Vec3 positionAt(double clockSec) const;
    /// The platform's velocity over the last physics step, units/s.
    Vec2 velocity() const { return velocity_; }
    /// Whether the heroine rides it now.
    bool carriesHeroine() const { return riding_; }

    void start() override;
    void physicsStep() override;
    void onCollisionEnter(const Contact& contact) override;
    void onCollisionExit(const Contact& contact) override;
    void onDisable() override;
    static void describe(TypeBuilder<platforma_ruchoma>& t);

private:
    bool isHeroine(const Contact& contact) const;
    void takeRiders();
    void letRidersGo();

    Vec2 velocity_{0, 0};
    bool riding_ = false;
};

}  // namespace deeplight
