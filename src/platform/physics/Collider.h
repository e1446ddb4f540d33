#pragma once
// The base of every 2D collider: a shape on its object that touches others.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Pose2D.h"

class b2Body;
class b2Fixture;

namespace deeplight {

template <class C>
class TypeBuilder;
class PhysicsBody;
class PhysicsWorld;

/// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 min{0.0f, 0.0f};  ///< lower-left corner, world units
    Vec2 max{0.0f, 0.0f};  ///< upper-right corner, world units
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

/// A collider attaches to the PhysicsBody on its object or on the nearest
/// ancestor; without one it gets a static body of its own that follows its
/// object. Its shapes are given in the object's local space and follow the
/// object's scale and mirroring (a half turn about y mirrors the offset).
///
/// Switching it off (its enabled switch, or its object going inactive)
/// removes it from the world: what it touched gets exit events. A trigger
/// senses overlaps and does not push. Shape changes (size, radius, points,
/// trigger flag, offset) take effect before the next step or query.
class Collider : public Component {
public:
    ~Collider() override;

    /// Trigger colliders give trigger events and are not solid.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    /// Shift of the shape from the object's origin, local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    /// Coulomb friction (0 slides, 1 grips).
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Restitution (0 stops, 1 bounces back fully).
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    /// The PhysicsBody it moves with, or nullptr for a collider on its own static body.
    PhysicsBody* attachedBody() const;
    /// World box around its shapes as the physics sees them (after the last step).
    Bounds2D bounds() const;
    /// Whether a world point lies inside one of its shapes.
    bool overlapPoint(Vec2 worldPoint) const;
    /// The convex pieces, local space, offset included (what the world builds from).
    void shapes(std::vector<ColliderShape>& out) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    /// Appends the shapes in the object's local space, without the offset.
    virtual void buildShapes(std::vector<ColliderShape>& out) const = 0;
    /// Tells the world the shapes changed (subclasses' setters call it).
    void shapeChanged();

    /// Declares the fields every collider shares ("isTrigger", "offset",
    /// "friction", "bounciness"); subclasses call it from their describe().
    template <class C>
    static void describeCommon(TypeBuilder<C>& t) {
        t.field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger_))
            .field("offset", static_cast<Vec2 C::*>(&Collider::offset_))
            .field("friction", static_cast<float C::*>(&Collider::friction_))
            .field("bounciness", static_cast<float C::*>(&Collider::bounciness_));
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    Vec2 offset_{0.0f, 0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    Ref<PhysicsBody> host_;                 // the body it is attached to, if any
    b2Body* hostBody_ = nullptr;            // that body's Box2D body, or its own static one
    bool ownsBody_ = false;                 // hostBody_ is its own static body
    std::vector<b2Fixture*> fixtures_;
    bool everBuilt_ = false;  // its first fixtures finish its arrival in the world
    Affine2D builtMap_;                     // object-to-host map the fixtures were built with
    std::uint64_t syncedStamp_ = 0;         // transform stamp the fixtures last agreed with
    int builtLayer_ = -1;
    bool dirty_ = true;                     // fixtures must be (re)built
    bool registered_ = false;
};

}  // namespace deeplight
